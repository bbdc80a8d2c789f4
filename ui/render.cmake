# Rendering: the GPU layer with its texture cache, vector drawing and text, board and piece
# imagery.
add_library(ui_render STATIC
  ${CMAKE_CURRENT_LIST_DIR}/gpu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profiler.cpp
)
target_include_directories(ui_render PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_render PUBLIC PkgConfig::SDL2 PkgConfig::CAIRO)
