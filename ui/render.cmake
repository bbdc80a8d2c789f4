# Rendering: the GPU layer with its texture cache, vector drawing and text, board and piece
# imagery.
add_library(ui_render STATIC
  ${CMAKE_CURRENT_LIST_DIR}/gpu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profiler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/imagery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/still_compositor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/atlas_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/piece_atlas.cpp
)
target_include_directories(ui_render PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_render PUBLIC ui_base ui_pictures core platform paths i18n PkgConfig::SDL2 PkgConfig::CAIRO
  PkgConfig::PANGOCAIRO PkgConfig::FONTCONFIG)
