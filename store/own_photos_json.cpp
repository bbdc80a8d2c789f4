#include "store/own_photos_json.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/outside_text.h"
#include "store/json_build.h"
#include "store/own_photo_rules.h"

namespace store {
namespace {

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
    return ownPhotoFault(p);
}

bool knownId(const std::vector<OwnPhoto>& photos, const std::string& id) {
    return std::any_of(photos.begin(), photos.end(), [&](const OwnPhoto& p) { return p.id == id; });
}

}  // namespace

void applyOwnPhotosJson(const js::Value& doc, std::vector<OwnPhoto>& photos) {
    const js::Value& list = doc["own_photos"];
    if (list.type != js::Type::Array) return;
    size_t overCap = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        OwnPhoto p;
        std::string fault = ownPhotoFromJson(list[i], p);
        if (fault.empty() && knownId(photos, p.id))
            fault = platform::consoleText(p.id) + " ist doppelt gespeichert";
        if (!fault.empty()) {
            std::fprintf(stderr, "[storage] eigenes Foto verworfen: %s\n", fault.c_str());
        } else if (photos.size() >= kMaxOwnPhotos) {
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
        o.obj["importedAt"] = jsonNumber(static_cast<double>(p.importedAt));
        list.arr.push_back(std::move(o));
    }
    return list;
}

}  // namespace store
