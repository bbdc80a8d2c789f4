/*
 * Converts Settings to a JSON object and back. Reading takes each key by itself, so one bad value
 * does not spoil the others, and brings numbers into the range the program expects. Enums and the
 * difficulty travel as texts, colours as "#rrggbb". The keys in both directions must stay the
 * same.
 */
#include "store/settings_json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/catalog.h"
#include "core/photo_grid.h"
#include "store/json_build.h"
#include "store/mode_text.h"

namespace store {
namespace {

OptColor colorFromJson(const js::Value& v) {
    OptColor c;
    if (v.type != js::Type::String || v.str.size() != 7 || v.str[0] != '#') return c;
    const char* digits = v.str.c_str() + 1;
    char* end = nullptr;
    const unsigned long n = std::strtoul(digits, &end, 16);
    // All six characters must have been consumed: "#12g456" stops after two digits and counts as
    // no colour, while "#ff8000" gives 0xFF8000.
    if (end != digits + 6) return c;
    c.has = true;
    c.rgb = static_cast<uint32_t>(n & 0xFFFFFFu);
    return c;
}

js::Value colorToJson(const OptColor& c) {
    if (!c.has) return js::Value();
    char buf[16];
    // Padding to six digits matters because colorFromJson() insists on seven characters: 0x0000FF
    // becomes "#0000ff", not "#ff".
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c.rgb & 0xFFFFFFu));
    return jsonString(buf);
}

int difficultyFromId(const std::string& id) {
    for (const core::DifficultyDef& d : core::difficulties())
        if (id == d.id) return d.index;
    // An unknown id falls back to 1, the same default that Settings starts with.
    return 1;
}

// An index the program never holds is written as the default difficulty.
const char* difficultyId(int index) {
    const auto& table = core::difficulties();
    if (index < 0 || index >= static_cast<int>(table.size())) index = 1;
    // Writing picks the entry by position, while difficultyFromId() returns d.index; a saved
    // difficulty comes back unchanged only while the two agree.
    return table[index].id;
}

void copyBool(const js::Value& v, bool& field) {
    if (v.type == js::Type::Bool) field = v.b;
}

// NaN has no place between 0 and 1 and would reach the mixer as garbage, so it is ignored like
// a value of the wrong type.
void copyVolume(const js::Value& v, double& field) {
    if (v.type != js::Type::Number || std::isnan(v.num)) return;
    // Out-of-range volumes move to the nearer end: 1.7 becomes 1.0 and -0.2 becomes 0.0. Infinity
    // passes the NaN test and ends at 1.0.
    field = std::clamp(v.num, 0.0, 1.0);
}

void copyInt(const js::Value& v, int& field, int minimum) {
    // Values below the minimum are raised to it, so a stored width of 300 becomes 640; there is no
    // upper limit here.
    if (v.type == js::Type::Number) field = std::max(v.asInt(0), minimum);
}

}  // namespace

void applySettingsJson(const js::Value& doc, Settings& s) {
    // As a minimum this changes nothing, which lets window positions be negative, including the -1
    // that leaves placement to the system.
    constexpr int kNoLimit = std::numeric_limits<int>::min();
    if (doc["language"].type == js::Type::String) s.language = doc["language"].str;
    copyBool(doc["soundOn"], s.soundOn);
    if (doc["difficulty"].type == js::Type::String)
        s.difficulty = difficultyFromId(doc["difficulty"].str);
    // A count the game no longer offers becomes the nearest one it does.
    if (doc["photoPieces"].type == js::Type::Number)
        s.photoPieces = core::nearestPhotoCount(doc["photoPieces"].asInt(0));
    copyVolume(doc["musicVolume"], s.musicVolume);
    copyVolume(doc["sfxVolume"], s.sfxVolume);
    if (doc["boardLayout"].type == js::Type::String)
        s.boardLayout = layoutFromText(doc["boardLayout"].str);
    if (doc["boardZoomMode"].type == js::Type::String)
        s.boardZoomMode = zoomFromText(doc["boardZoomMode"].str);
    if (doc["rotationMode"].type == js::Type::String)
        s.rotationMode = rotationFromText(doc["rotationMode"].str);
    copyBool(doc["showSecondRow"], s.showSecondRow);
    // Unlike the other fields, the five colours are assigned unconditionally: a missing or
    // malformed one resets the field to the built-in colour instead of keeping what `s` held.
    s.bgColor = colorFromJson(doc["bgColor"]);
    s.boardColor = colorFromJson(doc["boardColor"]);
    s.trayBgColor = colorFromJson(doc["trayBgColor"]);
    s.trayBorderColor = colorFromJson(doc["trayBorderColor"]);
    s.gridColor = colorFromJson(doc["gridColor"]);
    copyBool(doc["hideConnectedBorder"], s.hideConnectedBorder);
    copyBool(doc["ghostImage"], s.ghostImage);
    if (doc["interfaceSize"].type == js::Type::String)
        s.interfaceSize = interfaceSizeFromText(doc["interfaceSize"].str);
    copyBool(doc["joinPieces"], s.joinPieces);
    copyInt(doc["windowW"], s.windowW, 640);
    copyInt(doc["windowH"], s.windowH, 480);
    copyInt(doc["windowX"], s.windowX, kNoLimit);
    copyInt(doc["windowY"], s.windowY, kNoLimit);
    copyBool(doc["maximized"], s.maximized);
    copyBool(doc["fullscreen"], s.fullscreen);
}

// Writes every field, defaults included. A new setting needs a line here and one in
// applySettingsJson(), or it is lost at the next start.
js::Value settingsToJson(const Settings& s) {
    js::Value o = jsonObject();
    o.obj["language"] = jsonString(s.language);
    o.obj["soundOn"] = jsonBool(s.soundOn);
    o.obj["difficulty"] = jsonString(difficultyId(s.difficulty));
    // Rounded on writing as well as on reading, so the file holds an offered count even when the
    // field does not.
    o.obj["photoPieces"] = jsonNumber(core::nearestPhotoCount(s.photoPieces));
    o.obj["musicVolume"] = jsonNumber(s.musicVolume);
    o.obj["sfxVolume"] = jsonNumber(s.sfxVolume);
    o.obj["boardLayout"] = jsonString(layoutText(s.boardLayout));
    o.obj["boardZoomMode"] = jsonString(zoomText(s.boardZoomMode));
    o.obj["rotationMode"] = jsonString(rotationText(s.rotationMode));
    o.obj["showSecondRow"] = jsonBool(s.showSecondRow);
    o.obj["bgColor"] = colorToJson(s.bgColor);
    o.obj["boardColor"] = colorToJson(s.boardColor);
    o.obj["trayBgColor"] = colorToJson(s.trayBgColor);
    o.obj["trayBorderColor"] = colorToJson(s.trayBorderColor);
    o.obj["gridColor"] = colorToJson(s.gridColor);
    o.obj["hideConnectedBorder"] = jsonBool(s.hideConnectedBorder);
    o.obj["ghostImage"] = jsonBool(s.ghostImage);
    o.obj["interfaceSize"] = jsonString(interfaceSizeText(s.interfaceSize));
    o.obj["joinPieces"] = jsonBool(s.joinPieces);
    o.obj["windowW"] = jsonNumber(s.windowW);
    o.obj["windowH"] = jsonNumber(s.windowH);
    o.obj["windowX"] = jsonNumber(s.windowX);
    o.obj["windowY"] = jsonNumber(s.windowY);
    o.obj["maximized"] = jsonBool(s.maximized);
    o.obj["fullscreen"] = jsonBool(s.fullscreen);
    return o;
}

}  // namespace store
