# Investment, interest, currency, pricing and dividend windows.
target_sources(tivadex_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/investcalc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interestcalc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/currencytable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/currencycalc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pricingcalc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dividendcalc.cpp
)
target_sources(tivadex_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/investform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interestform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/currencyform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pricingform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dividendform.cpp
)
