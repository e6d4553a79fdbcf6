# Financial conventions, loan and annuities: calculations and windows.
tivadex_core_test(test_fin1_calc
  ${CMAKE_CURRENT_LIST_DIR}/conventions_calc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_calc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/financial_calc_test.cpp
)
tivadex_gui_test(test_fin1_forms
  ${CMAKE_CURRENT_LIST_DIR}/conventions_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/financial_form_test.cpp
)
