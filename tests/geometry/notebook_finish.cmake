# How the three notebooks open and read: placement, long results, accessibility.
tivadex_gui_test(test_notebook_finish
  ${CMAKE_CURRENT_LIST_DIR}/notebook_finish_test.cpp
)
