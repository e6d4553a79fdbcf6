# The finish of the seven module windows: accessibility, long results, layout.
tivadex_gui_test(test_fin_module_finish
  ${CMAKE_CURRENT_LIST_DIR}/module_finish_test.cpp
)
