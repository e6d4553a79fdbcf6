# Shared conventions of the financial windows, the loan window and the
# financial (annuities and compound interest) window.
target_sources(tivadex_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/conventions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loancalc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/financialcalc.cpp
)
target_sources(tivadex_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/radiogroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moduleform.cpp
)
target_sources(tivadex_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/loanform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/financialform.cpp
)
