/*
 * Reads and writes the imported photos as a JSON array. Reading takes each entry through type
 * checks and then the same ownPhotoFault rules that apply when a photo is added, and drops the
 * failing ones one by one. Writing keeps the list's order, which reading restores, so newest first
 * survives a round trip.
 */
#include "store/own_photos_json.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/outside_text.h"
#include "store/json_build.h"
#include "store/own_photo_rules.h"

namespace store {
namespace {

// An absolute path of a bounded length without a NUL.
bool isSourcePath(const std::string& path) {
    constexpr size_t kMaxPathBytes = 4096;
    return !path.empty() && path[0] == '/' && path.size() <= kMaxPathBytes &&
           path.find('\0') == std::string::npos;
}

// Nanoseconds are written in digits: a JSON number would lose the last of them.
int64_t mtimeOf(const js::Value& v) {
    // Today's times are near 1.7e18, far past 2^53 (about 9.0e15), where doubles lie 256 apart. In
    // the text, strtoll stops at the first character that is no digit, gives 0 when there are none
    // and clamps a number out of range.
    if (v.type != js::Type::String) return 0;
    return std::strtoll(v.str.c_str(), nullptr, 10);
}

// Empty when `v` is an entry the game can have written (then in `p`), else why not.
std::string ownPhotoFromJson(const js::Value& v, OwnPhoto& p) {
    if (v.type != js::Type::Object) return "kein JSON-Objekt";
    if (v["id"].type != js::Type::String) return "keine Kennung angegeben";
    if (v["name"].type != js::Type::String) return "kein Name angegeben";
    p.id = v["id"].str;
    p.name = v["name"].str;
    p.width = v["width"].asInt(0);
    p.height = v["height"].asInt(0);
    p.importedAt = int64Of(v["importedAt"]);
    // Older entries know no source; one that cannot be a file's is left unknown.
    const js::Value& source = v["source"];
    if (source["path"].type == js::Type::String && isSourcePath(source["path"].str)) {
        p.source.path = source["path"].str;
        p.source.size = int64Of(source["size"]);
        p.source.mtime = mtimeOf(source["mtime"]);
    }
    // Unlike addOwnPhoto, this does not repair the name: an empty, overlong or ill-formed one
    // costs the entry its place.
    return ownPhotoFault(p);
}

bool knownId(const std::vector<OwnPhoto>& photos, const std::string& id) {
    return std::any_of(photos.begin(), photos.end(), [&](const OwnPhoto& p) { return p.id == id; });
}

}  // namespace

void applyOwnPhotosJson(const js::Value& doc, std::vector<OwnPhoto>& photos) {
    const js::Value& list = doc["own_photos"];
    // A missing or mistyped list leaves the photos as they are.
    if (list.type != js::Type::Array) return;
    size_t overCap = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        OwnPhoto p;
        std::string fault = ownPhotoFromJson(list[i], p);
        // Compared with the photos already accepted, so the first of two equal ids stays. A faulty
        // entry does not reserve its id.
        if (fault.empty() && knownId(photos, p.id))
            fault = platform::consoleText(p.id) + " ist doppelt gespeichert";
        if (!fault.empty()) {
            std::fprintf(stderr, "[storage] eigenes Foto verworfen: %s\n", fault.c_str());
        } else if (photos.size() >= kMaxOwnPhotos) {
            // Only counted, so a long surplus gives one console line in all. As the file lists the
            // newest first, the oldest are the ones left out.
            ++overCap;
        } else {
            photos.push_back(std::move(p));
        }
    }
    if (overCap > 0) {
        std::fprintf(stderr, "[storage] eigene Fotos über %zu hinaus verworfen: %zu\n",
                     kMaxOwnPhotos, overCap);
    }
}

js::Value ownPhotosToJson(const std::vector<OwnPhoto>& photos) {
    js::Value list = jsonArray();
    for (const OwnPhoto& p : photos) {
        js::Value o = jsonObject();
        o.obj["id"] = jsonString(p.id);
        o.obj["name"] = jsonString(p.name);
        o.obj["width"] = jsonNumber(p.width);
        o.obj["height"] = jsonNumber(p.height);
        // A double holds whole numbers exactly up to 2^53, which is ample for a time in
        // milliseconds.
        o.obj["importedAt"] = jsonNumber(static_cast<double>(p.importedAt));
        // Without a path the size and time are left out too, and the source reads back as unknown.
        if (!p.source.path.empty()) {
            js::Value source = jsonObject();
            source.obj["path"] = jsonString(p.source.path);
            source.obj["size"] = jsonNumber(static_cast<double>(p.source.size));
            source.obj["mtime"] = jsonString(std::to_string(p.source.mtime));
            o.obj["source"] = std::move(source);
        }
        list.arr.push_back(std::move(o));
    }
    return list;
}

}  // namespace store
