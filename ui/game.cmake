# The screen stack.
add_library(ui_game STATIC ${CMAKE_CURRENT_LIST_DIR}/game.cpp)
target_include_directories(ui_game PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_game PUBLIC ui_base crash)
