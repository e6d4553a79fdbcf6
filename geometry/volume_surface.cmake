# The volume and surface area notebooks: page tables in the core, windows and
# pictures in the calculator's widgets.
target_sources(tivadex_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/volumepages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surfacepages.cpp
)
target_sources(tivadex_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/volumeform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surfaceareaform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/volume_surface.qrc
)
