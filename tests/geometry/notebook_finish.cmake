# How the three notebooks open and read: placement, long results, accessibility.
tivadex_gui_test(test_notebook_finish
  ${CMAKE_CURRENT_LIST_DIR}/notebook_finish_test.cpp
)

# The page buttons' actions run over the accessibility bus, as a screen reader
# runs them (the bus, Xvfb and Python's AT-SPI bindings as for the financial
# windows' lists).
add_executable(page_action_bus_driver ${CMAKE_CURRENT_LIST_DIR}/page_action_bus_driver.cpp)
target_link_libraries(page_action_bus_driver PRIVATE tivadex_gui Qt6::Test)
add_test(NAME NotebookAccessibilityBus.PageButtonActionsShowTheirPage
         COMMAND ${CMAKE_SOURCE_DIR}/tests/finance/accessibility_bus_test.sh
                 $<TARGET_FILE:page_action_bus_driver>
                 ${CMAKE_CURRENT_LIST_DIR}/page_action_bus_check.py)
set_tests_properties(NotebookAccessibilityBus.PageButtonActionsShowTheirPage PROPERTIES
                     TIMEOUT 120 LABELS gui ENVIRONMENT "${TIVADEX_X11_TEST_ENVIRONMENT}")

# The page buttons' frames on whole device pixels at the usual fractional
# scales and at 200 %.
tivadex_scale_tests(NotebookFinish.PageButtonFramesAt test_notebook_finish "*AtAnyScale*")
