/*
 * Keeps the fixed tables of difficulties and photo levels and answers lookups in them. The level
 * rows are compile-time data, turned into Level objects at the first request. Both tables then
 * stay unchanged until the program ends, so the references and pointers handed out remain valid
 * and callers must not free them.
 */
#include "core/catalog.h"

#include <cstdlib>

#include "paths/paths.h"

namespace core {

namespace {

// Plain pointers and integers, so that the whole table can be a compile-time constant.
struct LevelRow {
    const char* id;
    const char* title;
    int imageW;
    int imageH;
};

// The order here is the order that levels() returns. An id also names the image files and carries
// the level's number, so changing one affects all three uses.
constexpr LevelRow kLevels[] = {
    {"level1", "DSC0250", 2500, 1667},
    {"level2", "IMG 6617", 2500, 1665},
    {"level3", "DSC02768", 2500, 1670},
    {"level4", "DSC02790", 2500, 1670},
    {"level5", "P1010249", 2500, 1669},
    {"level6", "P1000486", 2500, 1669},
    {"level7", "DSC00755 2 2", 2500, 1670},
    {"level8", "IMG 3907", 2500, 1667},
    {"level9", "IMG 3958", 2500, 1667},
    {"level10", "IMG 2235", 2500, 1665},
    {"level11", "Thumb IMG 7988 1024", 1024, 683},
    {"level12", "IMG 0605", 2500, 1875},
    {"level13", "P1002190", 2500, 1877},
    {"level14", "P1001921", 2500, 1877},
    {"level15", "Thumb IMG 2844 1024", 1024, 683},
    {"level16", "DSC7974", 2500, 1670},
    {"level17", "Thumb IMG 2997 1024", 1024, 683},
    {"level18", "Thumb IMG 2848 1024", 1024, 683},
    {"level19", "IMG 9701", 2500, 1667},
    {"level20", "IMG 9611", 2500, 1665},
    {"level21", "P1001726", 2500, 1877},
    {"level22", "DSC00504", 2500, 1731},
    {"level23", "P1001511", 2500, 1877},
    {"level24", "DSC7937 Verbessert RR", 2500, 1663},
    {"level25", "Sonnenblume", 2000, 2500},
    {"level26", "Thumb P8110623 1024", 1024, 768},
    {"level27", "Thumb IMG 2631 1024", 1024, 683},
    {"level28", "Thumb ND7 1741 1024", 1024, 678},
    {"level29", "Thumb IMG 4554 1024", 1024, 529},
    {"level30", "Thumb DSC 0176 1024", 1024, 678},
    {"level31", "G92 P1002765", 2500, 1877},
    {"level32", "P1010418", 2500, 1667},
    {"level33", "DSC00521", 2500, 1667},
    {"level34", "UNADJUSTEDRAW Thumb 9228", 1086, 724},
    {"level35", "IMG 5064", 2500, 1667},
    {"level36", "IMG 4444", 2500, 1665},
    {"level37", "MasterThumb", 1086, 724},
    {"level38", "MasterThumb (1)", 1089, 722},
    {"level39", "MasterThumb (2)", 1086, 724},
    {"level40", "MasterThumb (4)", 1086, 724},
};

// The number is read from the id and not from the row's position: "level12" skips five characters
// and gives 12. An id with no digits there would give 0.
std::vector<Level> buildLevels() {
    std::vector<Level> out;
    out.reserve(sizeof(kLevels) / sizeof(kLevels[0]));
    for (const LevelRow& row : kLevels) {
        // The number follows the "level" prefix.
        int number = static_cast<int>(std::strtol(row.id + 5, nullptr, 10));
        out.push_back(Level{row.id, row.title, row.imageW, row.imageH, number});
    }
    return out;
}

}  // namespace

const std::vector<DifficultyDef>& difficulties() {
    // Each index equals the row's position, and each grid has one column more than rows, from 30
    // pieces up to 110.
    static const std::vector<DifficultyDef> table = {
        {0, 5, 6, "easy", "difficulty.easy"},
        {1, 6, 7, "medium", "difficulty.medium"},
        {2, 7, 8, "hard", "difficulty.hard"},
        {3, 8, 9, "expert", "difficulty.expert"},
        {4, 9, 10, "master", "difficulty.master"},
        {5, 10, 11, "grandmaster", "difficulty.grandmaster"},
    };
    return table;
}

const std::vector<Level>& levels() {
    // Built once, even if several threads ask first at the same time.
    static const std::vector<Level> table = buildLevels();
    return table;
}

// Compares whole strings, so "level1" does not find "level10".
const Level* levelById(const std::string& id) {
    for (const Level& level : levels()) {
        if (level.id == id) return &level;
    }
    return nullptr;
}

// The id serves as the file name: level7 gives assets/levels/level7.jpg.
std::string levelImagePath(const Level& level) {
    return paths::asset("assets/levels/" + level.id + ".jpg");
}

std::string levelBlurPath(const Level& level) {
    return paths::asset("assets/levels/" + level.id + "_blur.jpg");
}

}  // namespace core
