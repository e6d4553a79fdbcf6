# Investment, interest, currency, pricing and dividend: calculations and windows.
tivadex_core_test(test_fin2_calc
  ${CMAKE_CURRENT_LIST_DIR}/invest_calc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interest_calc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/currency_calc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pricing_calc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dividend_calc_test.cpp
)
tivadex_gui_test(test_fin2_forms
  ${CMAKE_CURRENT_LIST_DIR}/invest_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invest_accessnames_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invest_mainwindow_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interest_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/currency_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pricing_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dividend_form_test.cpp
)
