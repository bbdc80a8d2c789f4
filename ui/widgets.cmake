# Widgets, icons and the floating pieces behind the menu.
add_library(ui_widgets STATIC
  ${CMAKE_CURRENT_LIST_DIR}/widgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_face.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/floating_pieces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/floating_pieces_model.cpp)
target_include_directories(ui_widgets PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_widgets PUBLIC ui_base ui_render i18n audio core)
