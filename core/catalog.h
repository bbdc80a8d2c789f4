#pragma once

#include <string>
#include <vector>

namespace core {

// One difficulty: the grid a puzzle is cut into.
struct DifficultyDef {
    int index;
    int rows;
    int cols;
    const char* id;
    const char* key;
};

// One built-in photo level.
struct Level {
    std::string id;
    std::string title;
    int imageW;
    int imageH;
    int number;
};

// The six difficulties, easiest first.
const std::vector<DifficultyDef>& difficulties();

// The forty levels in order of play.
const std::vector<Level>& levels();

// The level with exactly this id, or null.
const Level* levelById(const std::string& id);

// Absolute paths of a level's photo and of its blurred backdrop.
std::string levelImagePath(const Level& level);
std::string levelBlurPath(const Level& level);

}  // namespace core
