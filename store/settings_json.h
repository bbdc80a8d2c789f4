#pragma once

#include "js/json.h"
#include "store/settings.h"

// The JSON form of the settings as stored in "settings.dat".
namespace store {

// Applies the members of `doc` (an object) to `s` key by key; missing or wrongly typed members
// leave their field unchanged, except the colours, which are always replaced.
void applySettingsJson(const js::Value& doc, Settings& s);

// Every member.
js::Value settingsToJson(const Settings& s);

}  // namespace store
