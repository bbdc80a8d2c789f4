// The settings screen, shared by its files: the column, its colour preview and the three
// overlays (colour picker, language list, reset confirmation).
#pragma once

#include <string>

#include "store/settings.h"
#include "ui/claim.h"
#include "ui/screens/settings_screen_rules.h"
#include "ui/types.h"

namespace ui {

// The miniature board and tray of the preview box at (x, y).
void drawSettingsPreview(Ctx& ctx, double x, double y, double width, const store::Settings& s);

class SettingsScreen : public Screen {
  public:
    void update(Ctx& ctx) override;

  private:
    // Returns the y of the next row.
    double colorRow(Ctx& ctx, const SettingsColumn& col, double y, bool blocked, int target,
                    const std::string& label, store::OptColor& color, const unsigned* palette,
                    int count);
    void drawColumn(Ctx& ctx, double hh, bool blocked, store::Settings& s);
    void drawPicker(Ctx& ctx, store::Settings& s);
    void drawLanguageList(Ctx& ctx, store::Settings& s);

    double scroll = 0;
    double contentHeight = 2000;
    int pickerTarget = -1;  // 0 background, 1 board, 2 tray background, 3 tray border, 4 grid
    double pickerHue = 210;
    double pickerLight = 0.5;
    bool languageListOpen = false;
    double languageScroll = 0;
    bool resetConfirmOpen = false;
};

}  // namespace ui
