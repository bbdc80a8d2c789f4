# Which picture a puzzle id stands for: a level or an imported photo.
add_library(ui_pictures STATIC ${CMAKE_CURRENT_LIST_DIR}/pictures.cpp)
target_include_directories(ui_pictures PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_pictures PUBLIC core store paths platform)
