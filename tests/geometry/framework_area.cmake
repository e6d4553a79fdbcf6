# Tests of the solver page framework and the area notebook.
tivadex_core_test(test_geometry_area
  ${CMAKE_CURRENT_LIST_DIR}/area_pages_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framework_solve_test.cpp
)
tivadex_gui_test(test_geometry_areaform
  ${CMAKE_CURRENT_LIST_DIR}/area_form_test.cpp
)
