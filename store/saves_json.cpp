#include "store/saves_json.h"

#include <cstdio>
#include <map>
#include <string>

#include "core/catalog.h"
#include "core/clock.h"
#include "core/photo_grid.h"
#include "core/puzzle.h"
#include "platform/outside_text.h"
#include "store/json_build.h"
#include "store/mode_text.h"
#include "store/own_photos_json.h"

namespace store {
namespace {

// Above any count of groups a game of the largest grid can make.
constexpr int kMaxGroupId = 1 << 20;

// Only the difficulties' grids and those a photo is cut into: any other builds a puzzle the
// game never offers, up to sizes that stall every frame or exhaust memory.
bool isOfferedGrid(int rows, int cols) {
    for (const core::DifficultyDef& d : core::difficulties()) {
        if (d.rows == rows && d.cols == cols) return true;
    }
    return core::isPhotoGrid(rows, cols);
}

// A clock reading the game can have written, truncated to whole milliseconds; false for any
// other value, null and other types included.
bool elapsedFromJson(const js::Value& v, int64_t& ms) {
    const double limit = static_cast<double>(core::kMaxElapsedMs);
    if (v.type != js::Type::Number || !(v.num >= 0 && v.num <= limit)) return false;
    ms = static_cast<int64_t>(v.num);
    return true;
}

std::string gridText(int rows, int cols) {
    return std::to_string(rows) + " × " + std::to_string(cols);
}

SavedPiece pieceFromJson(const js::Value& v) {
    SavedPiece p;
    p.id = stringOr(v["id"]);
    p.x = numberOr(v["x"], 0);
    p.y = numberOr(v["y"], 0);
    p.placed = boolOr(v["placed"], false);
    p.rotation = core::savedRotation(numberOr(v["rotation"], 0));
    p.inTray = boolOr(v["inTray"], false);
    // Group ids are small counts; anything else was never written by the game.
    const int group = v["group"].asInt(0);
    p.group = group > 0 && group <= kMaxGroupId ? group : 0;
    return p;
}

// Empty when `list` holds every piece of the grid exactly once (then in `out`), else why not.
// With as many entries as the grid has pieces, an unknown or a repeated id is the only way for
// one to be missing.
std::string piecesFromJson(const js::Value& list, int rows, int cols,
                           std::vector<SavedPiece>& out) {
    const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    if (list.type != js::Type::Array || list.size() != count) {
        return "das Raster " + gridText(rows, cols) + " hat " + std::to_string(count) +
               " Teile, gespeichert sind " + std::to_string(list.size());
    }
    std::map<std::string, bool> seen;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) seen[core::pieceId(r, c)] = false;
    }
    for (size_t i = 0; i < count; ++i) {
        SavedPiece piece = pieceFromJson(list[i]);
        const auto it = seen.find(piece.id);
        if (it == seen.end()) return "ein Teil gehört nicht zum Raster " + gridText(rows, cols);
        if (it->second)
            return "Teil " + platform::consoleText(piece.id) + " ist doppelt gespeichert";
        it->second = true;
        out.push_back(std::move(piece));
    }
    return {};
}

// Empty when `v` is a game the game itself can have written (then in `p`), else why not.
std::string puzzleFromJson(const js::Value& v, SavedPuzzle& p) {
    if (v.type != js::Type::Object) return "kein JSON-Objekt";
    if (v["imageId"].type != js::Type::String) return "kein Bild angegeben";
    p.imageId = v["imageId"].str;
    p.rows = v["rows"].asInt(0);
    p.cols = v["cols"].asInt(0);
    if (!isOfferedGrid(p.rows, p.cols)) {
        return "das Raster " + gridText(p.rows, p.cols) + " bietet das Spiel nicht an";
    }
    if (!elapsedFromJson(v["elapsedMs"], p.elapsedMs)) {
        return "die Spielzeit fehlt oder liegt nicht zwischen 0 und " +
               std::to_string(core::kMaxElapsedMs / 3600000) + " Stunden";
    }
    p.boardW = numberOr(v["boardW"], 0);
    p.boardH = numberOr(v["boardH"], 0);
    p.boardX = numberOr(v["boardX"], 0);
    p.boardY = numberOr(v["boardY"], 0);
    p.landscape = stringOr(v["orientation"]) != "portrait";
    p.savedAt = int64Of(v["savedAt"]);
    p.rotationMode = rotationFromText(stringOr(v["rotationMode"]));
    p.edgesOnly = boolOr(v["edgesOnly"], false);
    return piecesFromJson(v["pieces"], p.rows, p.cols, p.pieces);
}

// False for a record without a photo or with numbers the game never writes.
bool solveFromJson(const js::Value& v, SolveEntry& e) {
    e.id = stringOr(v["id"]);
    e.imageId = stringOr(v["imageId"]);
    e.rows = v["rows"].asInt(0);
    e.cols = v["cols"].asInt(0);
    e.solvedAt = int64Of(v["solvedAt"]);
    return !e.imageId.empty() && isOfferedGrid(e.rows, e.cols) &&
           elapsedFromJson(v["elapsedMs"], e.elapsedMs);
}

js::Value pieceToJson(const SavedPiece& p) {
    js::Value o = jsonObject();
    o.obj["id"] = jsonString(p.id);
    o.obj["x"] = jsonNumber(p.x);
    o.obj["y"] = jsonNumber(p.y);
    o.obj["placed"] = jsonBool(p.placed);
    o.obj["rotation"] = jsonNumber(p.rotation);
    o.obj["inTray"] = jsonBool(p.inTray);
    // Left out alone, so a game without groups is written as older builds wrote it.
    if (p.group != 0) o.obj["group"] = jsonNumber(p.group);
    return o;
}

js::Value solveToJson(const SolveEntry& e) {
    js::Value o = jsonObject();
    o.obj["id"] = jsonString(e.id);
    o.obj["imageId"] = jsonString(e.imageId);
    o.obj["rows"] = jsonNumber(e.rows);
    o.obj["cols"] = jsonNumber(e.cols);
    o.obj["elapsedMs"] = jsonNumber(static_cast<double>(e.elapsedMs));
    o.obj["solvedAt"] = jsonNumber(static_cast<double>(e.solvedAt));
    return o;
}

}  // namespace

js::Value puzzleToJson(const SavedPuzzle& p) {
    js::Value o = jsonObject();
    o.obj["imageId"] = jsonString(p.imageId);
    o.obj["rows"] = jsonNumber(p.rows);
    o.obj["cols"] = jsonNumber(p.cols);
    o.obj["boardW"] = jsonNumber(p.boardW);
    o.obj["boardH"] = jsonNumber(p.boardH);
    o.obj["boardX"] = jsonNumber(p.boardX);
    o.obj["boardY"] = jsonNumber(p.boardY);
    o.obj["orientation"] = jsonString(p.landscape ? "landscape" : "portrait");
    o.obj["elapsedMs"] = jsonNumber(static_cast<double>(p.elapsedMs));
    o.obj["savedAt"] = jsonNumber(static_cast<double>(p.savedAt));
    o.obj["rotationMode"] = jsonString(rotationText(p.rotationMode));
    o.obj["edgesOnly"] = jsonBool(p.edgesOnly);
    js::Value pieces = jsonArray();
    for (const SavedPiece& piece : p.pieces) pieces.arr.push_back(pieceToJson(piece));
    o.obj["pieces"] = std::move(pieces);
    return o;
}

bool validPuzzleFromJson(const js::Value& v, SavedPuzzle& out) {
    SavedPuzzle p;
    const std::string fault = puzzleFromJson(v, p);
    if (!fault.empty()) {
        std::fprintf(stderr, "[storage] gespeichertes Spiel verworfen: %s\n", fault.c_str());
        return false;
    }
    p.valid = true;
    out = std::move(p);
    return true;
}

void applySavesJson(const js::Value& doc, SavedPuzzle& current, std::vector<SolveEntry>& solves) {
    if (doc.has("current_puzzle")) validPuzzleFromJson(doc["current_puzzle"], current);
    const js::Value& list = doc["solves_list"];
    size_t dropped = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        SolveEntry e;
        if (solveFromJson(list[i], e)) {
            solves.push_back(std::move(e));
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        std::fprintf(stderr,
                     "[storage] Lösungseinträge verworfen: %zu (ohne Bild, mit unbekanntem "
                     "Raster oder unmöglicher Zeit)\n",
                     dropped);
    }
}

void applyOtherPuzzlesJson(const js::Value& doc, std::vector<SavedPuzzle>& others) {
    const js::Value& list = doc["other_puzzles"];
    if (list.type != js::Type::Array) return;
    for (size_t i = 0; i < list.size(); ++i) {
        SavedPuzzle p;
        validPuzzleFromJson(list[i], p);
        if (p.valid) others.push_back(std::move(p));
    }
}

std::vector<std::string> otherPuzzleFilesFromJson(const js::Value& doc) {
    const js::Value& list = doc["other_puzzle_files"];
    std::vector<std::string> names;
    if (list.type != js::Type::Array) return names;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].type == js::Type::String) names.push_back(list[i].str);
    }
    return names;
}

js::Value savesToJson(const SavedPuzzle& current, const std::vector<SolveEntry>& solves,
                      const std::vector<SavedPuzzle>& others, const std::vector<OwnPhoto>& photos) {
    js::Value o = jsonObject();
    if (current.valid) o.obj["current_puzzle"] = puzzleToJson(current);
    if (!others.empty()) {
        js::Value list = jsonArray();
        for (const SavedPuzzle& p : others) list.arr.push_back(puzzleToJson(p));
        o.obj["other_puzzles"] = std::move(list);
    }
    js::Value list = jsonArray();
    for (const SolveEntry& e : solves) list.arr.push_back(solveToJson(e));
    o.obj["solves_list"] = std::move(list);
    if (!photos.empty()) o.obj["own_photos"] = ownPhotosToJson(photos);
    return o;
}

js::Value savesIndexToJson(const SavedPuzzle& current, const std::vector<SolveEntry>& solves,
                           const std::vector<std::string>& otherFiles,
                           const std::vector<OwnPhoto>& photos) {
    js::Value o = savesToJson(current, solves, {}, photos);
    if (!otherFiles.empty()) {
        js::Value list = jsonArray();
        for (const std::string& name : otherFiles) list.arr.push_back(jsonString(name));
        o.obj["other_puzzle_files"] = std::move(list);
    }
    return o;
}

}  // namespace store
