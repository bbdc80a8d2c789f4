#pragma once

#include <pango/pango.h>

#include <map>
#include <string>

#include "ui/types.h"

namespace ui {

// What the widgets keep from frame to frame.
struct WidgetsState {
    // One character of the wavy title, laid out once per character, style and display scale.
    struct Stamp {
        PangoLayout* layout = nullptr;
        PangoRectangle logical{};
    };

    WidgetsState() = default;
    WidgetsState(const WidgetsState&) = delete;
    WidgetsState& operator=(const WidgetsState&) = delete;
    ~WidgetsState();

    // The title has a handful of distinct characters, so none is ever dropped.
    std::map<std::string, Stamp> stamps;
    // One pointer rests on one control at a time, so one remembered anchor serves every
    // tooltip.
    Rect rested;
    double restedSince = 0;
};

}  // namespace ui
