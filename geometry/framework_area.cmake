# The solver page framework and the area notebook.
target_sources(tivadex_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/solver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/areapages.cpp
)
target_sources(tivadex_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/notebookform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notebookpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/areaform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/area.qrc
)
