#include "store/saves_json.h"

#include "store/json_build.h"
#include "store/mode_text.h"

namespace store {
namespace {

SavedPiece pieceFromJson(const js::Value& v) {
    SavedPiece p;
    p.id = stringOr(v["id"]);
    p.x = numberOr(v["x"], 0);
    p.y = numberOr(v["y"], 0);
    p.placed = boolOr(v["placed"], false);
    p.rotation = v["rotation"].asInt(0);
    p.inTray = boolOr(v["inTray"], false);
    return p;
}

// False when the stored game lacks rows, columns or pieces with an id.
bool puzzleFromJson(const js::Value& v, SavedPuzzle& p) {
    p.imageId = v["imageId"].str;
    p.rows = v["rows"].asInt(0);
    p.cols = v["cols"].asInt(0);
    p.boardW = numberOr(v["boardW"], 0);
    p.boardH = numberOr(v["boardH"], 0);
    p.boardX = numberOr(v["boardX"], 0);
    p.boardY = numberOr(v["boardY"], 0);
    p.landscape = stringOr(v["orientation"]) != "portrait";
    p.elapsedMs = int64Of(v["elapsedMs"]);
    p.savedAt = int64Of(v["savedAt"]);
    p.rotationMode = rotationFromText(stringOr(v["rotationMode"]));
    const js::Value& pieces = v["pieces"];
    for (size_t i = 0; i < pieces.size(); ++i) {
        SavedPiece piece = pieceFromJson(pieces[i]);
        if (!piece.id.empty()) p.pieces.push_back(std::move(piece));
    }
    return p.rows > 0 && p.cols > 0 && !p.pieces.empty();
}

js::Value pieceToJson(const SavedPiece& p) {
    js::Value o = jsonObject();
    o.obj["id"] = jsonString(p.id);
    o.obj["x"] = jsonNumber(p.x);
    o.obj["y"] = jsonNumber(p.y);
    o.obj["placed"] = jsonBool(p.placed);
    o.obj["rotation"] = jsonNumber(p.rotation);
    o.obj["inTray"] = jsonBool(p.inTray);
    return o;
}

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
    js::Value pieces = jsonArray();
    for (const SavedPiece& piece : p.pieces) pieces.arr.push_back(pieceToJson(piece));
    o.obj["pieces"] = std::move(pieces);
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

void applySavesJson(const js::Value& doc, SavedPuzzle& current, std::vector<SolveEntry>& solves) {
    const js::Value& cur = doc["current_puzzle"];
    if (cur.type == js::Type::Object && cur["imageId"].type == js::Type::String) {
        SavedPuzzle p;
        if (puzzleFromJson(cur, p)) {
            p.valid = true;
            current = std::move(p);
        }
    }
    const js::Value& list = doc["solves_list"];
    for (size_t i = 0; i < list.size(); ++i) {
        const js::Value& v = list[i];
        SolveEntry e;
        e.id = stringOr(v["id"]);
        e.imageId = stringOr(v["imageId"]);
        e.rows = v["rows"].asInt(0);
        e.cols = v["cols"].asInt(0);
        e.elapsedMs = int64Of(v["elapsedMs"]);
        e.solvedAt = int64Of(v["solvedAt"]);
        if (!e.imageId.empty()) solves.push_back(std::move(e));
    }
}

js::Value savesToJson(const SavedPuzzle& current, const std::vector<SolveEntry>& solves) {
    js::Value o = jsonObject();
    if (current.valid) o.obj["current_puzzle"] = puzzleToJson(current);
    js::Value list = jsonArray();
    for (const SolveEntry& e : solves) list.arr.push_back(solveToJson(e));
    o.obj["solves_list"] = std::move(list);
    return o;
}

}  // namespace store
