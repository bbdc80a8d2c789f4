# The owner of every subsystem's record, made once by the program (or per case by a test).
add_library(ui_context STATIC ${CMAKE_CURRENT_LIST_DIR}/app_context.cpp)
target_include_directories(ui_context PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_context PUBLIC ui_game ui_widgets ui_render store audio i18n paths platform
  PkgConfig::SDL2)
