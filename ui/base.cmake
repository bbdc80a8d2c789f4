# Frame types shared by every screen and widget.
add_library(ui_base STATIC
  ${CMAKE_CURRENT_LIST_DIR}/camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/claim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/focus.cpp)
target_include_directories(ui_base PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_base PUBLIC PkgConfig::CAIRO)
