# Tests of the volume and surface area notebooks.
tivadex_core_test(test_volume_surface_pages
  ${CMAKE_CURRENT_LIST_DIR}/volume_pages_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surface_pages_test.cpp
)
tivadex_gui_test(test_volume_surface_windows
  ${CMAKE_CURRENT_LIST_DIR}/volume_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surface_window_test.cpp
)
