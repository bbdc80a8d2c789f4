/*
 * Checks how the game settings go to and from JSON text and how the settings file behaves on disk.
 * The load cases feed one small object each to applySettingsJson and look at the Settings that
 * come out; the save tests look at what settingsToJson makes of a Settings. The file tests work on
 * the store's own settings in a data directory of their own: they put a file in place or save one,
 * load it, and compare the values and the bytes left behind. Because saving finishes in the
 * background, a file just saved is read only after flush.
 */
#include "store/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "js/json.h"
#include "store/sealed.h"
#include "store/sealed_file.h"
#include "store/settings_json.h"
#include "tests/store/test_util.h"

namespace {

using store::BoardLayout;
using store::BoardZoomMode;
using store::RotationMode;
using store::Settings;

// What saveSettings writes for the defaults: 25 members in key byte order.
const char* const kDefaultText =
    R"({"bgColor":null,"boardColor":null,"boardLayout":"scrollTray",)"
    R"("boardZoomMode":"autoOnPickup","difficulty":"medium","fullscreen":false,)"
    R"("ghostImage":false,"gridColor":null,"hideConnectedBorder":false,"interfaceSize":"auto",)"
    R"("joinPieces":true,"language":"",)"
    R"("maximized":false,)"
    R"("musicVolume":0.55000000000000004,"photoPieces":96,"rotationMode":"off","sfxVolume":0.75,)"
    R"("showSecondRow":true,"soundOn":true,"trayBgColor":null,"trayBorderColor":null,)"
    R"("windowH":800,"windowW":1280,"windowX":-1,"windowY":-1})";

// Spells out the defaults value by value instead of comparing with a fresh Settings, so a changed
// default fails here. Both the load rules and the file tests use it to show that bad input left
// nothing behind.
void expectDefaults(const Settings& s) {
    EXPECT_EQ(s.language, "");
    // Older files, without the key, join pieces.
    EXPECT_TRUE(s.joinPieces);
    EXPECT_TRUE(s.soundOn);
    EXPECT_EQ(s.difficulty, 1);
    EXPECT_EQ(s.photoPieces, 96);
    // Exact comparison is fine: both sides come from the same nearest double, which the saved text
    // spells with 17 digits as 0.55000000000000004.
    EXPECT_EQ(s.musicVolume, 0.55);
    EXPECT_EQ(s.sfxVolume, 0.75);
    EXPECT_EQ(s.boardLayout, BoardLayout::ScrollTray);
    EXPECT_EQ(s.boardZoomMode, BoardZoomMode::AutoOnPickup);
    EXPECT_EQ(s.rotationMode, RotationMode::Off);
    EXPECT_TRUE(s.showSecondRow);
    for (const store::OptColor* c :
         {&s.bgColor, &s.boardColor, &s.trayBgColor, &s.trayBorderColor, &s.gridColor})
        EXPECT_FALSE(c->has);
    EXPECT_FALSE(s.hideConnectedBorder);
    EXPECT_FALSE(s.ghostImage);
    EXPECT_EQ(s.interfaceSize, store::InterfaceSize::Automatic);
    EXPECT_EQ(s.windowW, 1280);
    EXPECT_EQ(s.windowH, 800);
    EXPECT_EQ(s.windowX, -1);
    EXPECT_EQ(s.windowY, -1);
    EXPECT_FALSE(s.maximized);
    EXPECT_FALSE(s.fullscreen);
}

// One load: before prepares a fresh Settings, json is applied to it, and check looks at the
// result. A starting value that differs from the default tells a key that was ignored from one
// that was reset.
struct LoadCase {
    const char* json;
    std::function<void(Settings&)> before;  // state the load starts from
    std::function<void(const Settings&)> check;
};

// For cases that start from the defaults as constructed.
void noChange(Settings&) {}

// The pattern for most keys: a value of the wrong type leaves the setting as it was, while a text
// that names no choice sets a fixed fallback. So "nonsense" turns difficulty 4 into 1, but the
// number 3 leaves it at 4. Colours differ, as they are unset in both cases.
TEST(SettingsLoad, RulesPerKey) {
    const LoadCase cases[] = {
        {R"({"windowW":320,"windowH":100})", noChange,
         [](const Settings& s) {
             // Sizes below the minimum are raised to it, each side on its own: 320 becomes 640 and
             // 100 becomes 480.
             EXPECT_EQ(s.windowW, 640);
             EXPECT_EQ(s.windowH, 480);
         }},
        {R"({"windowW":1000.5,"windowH":"900"})", noChange,
         [](const Settings& s) {
             // A fraction is rounded, not cut off: 1000.5 gives 1001. The height is a string, so
             // it keeps 800 even though its digits would be a valid size.
             EXPECT_EQ(s.windowW, 1001);
             EXPECT_EQ(s.windowH, 800);
         }},
        {R"({"windowX":-50,"windowY":1e12})", noChange,
         [](const Settings& s) {
             // Positions have no lower limit at zero, so -50 survives. 1e12 does not fit an int
             // and must be capped before the conversion, which would otherwise be undefined.
             EXPECT_EQ(s.windowX, -50);
             EXPECT_EQ(s.windowY, INT_MAX);
         }},
        {R"({"musicVolume":1.5,"sfxVolume":-3})", noChange,
         [](const Settings& s) {
             // Volumes are clamped to 0 through 1: 1.5 gives 1 and -3 gives 0.
             EXPECT_EQ(s.musicVolume, 1.0);
             EXPECT_EQ(s.sfxVolume, 0.0);
         }},
        {R"({"musicVolume":false,"sfxVolume":0.5})", noChange,
         [](const Settings& s) {
             // A bad value spoils only its own key; the valid volume beside it is still taken.
             EXPECT_EQ(s.musicVolume, 0.55);
             EXPECT_EQ(s.sfxVolume, 0.5);
         }},
        {R"({"musicVolume":NaN})", noChange,
         [](const Settings& s) { EXPECT_EQ(s.musicVolume, 0.55); }},
        {R"({"difficulty":"nonsense"})", [](Settings& s) { s.difficulty = 4; },
         [](const Settings& s) { EXPECT_EQ(s.difficulty, 1); }},
        {R"({"difficulty":3})", [](Settings& s) { s.difficulty = 4; },
         [](const Settings& s) { EXPECT_EQ(s.difficulty, 4); }},
        {R"({"difficulty":"grandmaster"})", noChange,
         [](const Settings& s) { EXPECT_EQ(s.difficulty, 5); }},
        {R"({"difficulty":"easy"})", noChange,
         [](const Settings& s) { EXPECT_EQ(s.difficulty, 0); }},
        {R"({"photoPieces":500})", noChange,
         [](const Settings& s) { EXPECT_EQ(s.photoPieces, 500); }},
        // A count no longer offered becomes the nearest one; another type changes nothing.
        {R"({"photoPieces":1014})", noChange,
         [](const Settings& s) { EXPECT_EQ(s.photoPieces, 1000); }},
        {R"({"photoPieces":"many"})", [](Settings& s) { s.photoPieces = 300; },
         [](const Settings& s) { EXPECT_EQ(s.photoPieces, 300); }},
        {R"({"boardLayout":"TRAY"})", [](Settings& s) { s.boardLayout = BoardLayout::Scatter; },
         [](const Settings& s) { EXPECT_EQ(s.boardLayout, BoardLayout::ScrollTray); }},
        {R"({"boardLayout":"tray","boardZoomMode":"pinch","rotationMode":"180"})", noChange,
         [](const Settings& s) {
             EXPECT_EQ(s.boardLayout, BoardLayout::Tray);
             EXPECT_EQ(s.boardZoomMode, BoardZoomMode::Pinch);
             EXPECT_EQ(s.rotationMode, RotationMode::Deg180);
         }},
        {R"({"boardLayout":"scatter","boardZoomMode":"zoom","rotationMode":"90"})", noChange,
         [](const Settings& s) {
             EXPECT_EQ(s.boardLayout, BoardLayout::Scatter);
             // An unknown zoom text means Off, not the default AutoOnPickup; a value of another
             // type, as in the next case, keeps what was set.
             EXPECT_EQ(s.boardZoomMode, BoardZoomMode::Off);
             EXPECT_EQ(s.rotationMode, RotationMode::Deg90);
         }},
        {R"({"rotationMode":"45","boardZoomMode":2})",
         [](Settings& s) { s.rotationMode = RotationMode::Deg90; },
         [](const Settings& s) {
             EXPECT_EQ(s.rotationMode, RotationMode::Off);
             EXPECT_EQ(s.boardZoomMode, BoardZoomMode::AutoOnPickup);
         }},
        {R"({"rotationMode":90})", [](Settings& s) { s.rotationMode = RotationMode::Deg180; },
         [](const Settings& s) { EXPECT_EQ(s.rotationMode, RotationMode::Deg180); }},
        {R"({"interfaceSize":"150"})", noChange,
         [](const Settings& s) { EXPECT_EQ(s.interfaceSize, store::InterfaceSize::Percent150); }},
        {R"({"interfaceSize":"200"})", noChange,
         [](const Settings& s) { EXPECT_EQ(s.interfaceSize, store::InterfaceSize::Percent200); }},
        // A size this game does not offer, or another type, falls back to or keeps Automatic.
        {R"({"interfaceSize":"175"})",
         [](Settings& s) { s.interfaceSize = store::InterfaceSize::Percent125; },
         [](const Settings& s) { EXPECT_EQ(s.interfaceSize, store::InterfaceSize::Automatic); }},
        {R"({"interfaceSize":150})",
         [](Settings& s) { s.interfaceSize = store::InterfaceSize::Percent125; },
         [](const Settings& s) { EXPECT_EQ(s.interfaceSize, store::InterfaceSize::Percent125); }},
        {R"({"bgColor":"#FF8800","gridColor":"#0a0B0c"})", noChange,
         [](const Settings& s) {
             EXPECT_TRUE(s.bgColor.has);
             // Hex digits are read in either case, though saving writes them in lower case.
             EXPECT_EQ(s.bgColor.rgb, 0xFF8800u);
             EXPECT_TRUE(s.gridColor.has);
             EXPECT_EQ(s.gridColor.rgb, 0x0A0B0Cu);
         }},
        {R"({"bgColor":"#FF88","boardColor":"FF8800","trayBgColor":16746496,)"
         R"("trayBorderColor":"#FF880G"})",
         [](Settings& s) {
             // All five colours start out set, so a colour the load merely skipped would still
             // hold 0x123456 and fail the check.
             for (store::OptColor* c :
                  {&s.bgColor, &s.boardColor, &s.trayBgColor, &s.trayBorderColor, &s.gridColor})
                 *c = {true, 0x123456};
         },
         [](const Settings& s) {
             // Invalid texts, other types and the missing gridColor all unset the colour.
             for (const store::OptColor* c :
                  {&s.bgColor, &s.boardColor, &s.trayBgColor, &s.trayBorderColor, &s.gridColor}) {
                 EXPECT_FALSE(c->has);
                 // Unsetting also clears the value, so no old colour stays behind the flag.
                 EXPECT_EQ(c->rgb, 0u);
             }
         }},
        {R"({"language":"de","soundOn":false,"showSecondRow":false,)"
         R"("hideConnectedBorder":true,"ghostImage":true,"maximized":true,"fullscreen":true,)"
         R"("joinPieces":false})",
         noChange,
         [](const Settings& s) {
             EXPECT_FALSE(s.joinPieces);
             EXPECT_EQ(s.language, "de");
             EXPECT_FALSE(s.soundOn);
             EXPECT_FALSE(s.showSecondRow);
             EXPECT_TRUE(s.hideConnectedBorder);
             EXPECT_TRUE(s.ghostImage);
             EXPECT_TRUE(s.maximized);
             EXPECT_TRUE(s.fullscreen);
         }},
        {R"({"language":5,"soundOn":"false","fullscreen":1,"unknown":true})", noChange,
         [](const Settings& s) { expectDefaults(s); }},
    };
    for (const LoadCase& c : cases) {
        // The checks sit in lambdas far from this loop; the trace names the JSON of the case that
        // failed.
        SCOPED_TRACE(c.json);
        const js::Value doc = js::parse(c.json);
        // Every text, the one with NaN included, has to parse as an object, or the load rules
        // would not be tested at all. A failure here ends the test and skips the remaining cases.
        ASSERT_EQ(doc.type, js::Type::Object);
        Settings s;
        c.before(s);
        store::applySettingsJson(doc, s);
        c.check(s);
    }
}

// Compares the whole text, so key order, number format and the set of keys are all pinned; a new
// setting needs its entry in kDefaultText.
TEST(SettingsSave, DefaultsGiveTheCanonicalText) {
    EXPECT_EQ(store::settingsToJson(Settings()).dump(), kDefaultText);
}

TEST(SettingsSave, ColoursAndEnumsAsText) {
    Settings s;
    s.bgColor = {true, 0xFF8800};
    s.gridColor = {true, 0xAB000001};  // only the low 24 bits count
    // Numbers outside the enum still have to give a text that loads. 7 and -1 are written as
    // "scrollTray" and "off", the same choices that loading falls back to for unknown texts.
    s.boardLayout = static_cast<BoardLayout>(7);
    s.boardZoomMode = static_cast<BoardZoomMode>(-1);
    s.rotationMode = RotationMode::Deg90;
    s.interfaceSize = store::InterfaceSize::Percent125;
    const js::Value v = store::settingsToJson(s);
    EXPECT_EQ(v["bgColor"].str, "#ff8800");
    // 0xAB000001 without its top byte is 1, padded with zeros to the six digits that loading
    // demands.
    EXPECT_EQ(v["gridColor"].str, "#000001");
    EXPECT_EQ(v["boardLayout"].str, "scrollTray");
    EXPECT_EQ(v["boardZoomMode"].str, "off");
    EXPECT_EQ(v["rotationMode"].str, "90");
    EXPECT_EQ(v["interfaceSize"].str, "125");
}

class SettingsFile : public store_test::DataDir {
  protected:
    // Built on each call because data_ is filled only in SetUp.
    std::string path() const { return data_ + "/settings.dat"; }
};

TEST_F(SettingsFile, NoFileGivesDefaults) {
    store::init();
    expectDefaults(store::settings());
    // Starting the game alone writes nothing; the file first appears with a save.
    EXPECT_FALSE(std::filesystem::exists(path()));
}

// Every member except four of the colours is moved off its default, so a key lost in saving or
// loading changes the text and fails the comparison.
TEST_F(SettingsFile, LoadSaveRoundTripKeepsTheText) {
    Settings s;
    s.language = "pt-BR";
    s.soundOn = false;
    s.difficulty = 5;
    s.photoPieces = 750;
    // 0.1 has no exact binary form, so the text stays the same only if writing and parsing keep
    // every bit.
    s.musicVolume = 0.1;
    s.sfxVolume = 1;
    s.boardLayout = BoardLayout::Tray;
    s.boardZoomMode = BoardZoomMode::Pinch;
    s.rotationMode = RotationMode::Deg180;
    s.showSecondRow = false;
    s.trayBorderColor = {true, 0x00FF7F};
    s.hideConnectedBorder = true;
    s.ghostImage = true;
    s.interfaceSize = store::InterfaceSize::Percent200;
    s.joinPieces = false;
    s.windowW = 1920;
    s.windowH = 1080;
    s.windowX = -300;
    s.windowY = 25;
    s.maximized = true;
    s.fullscreen = true;
    const std::string text = store::settingsToJson(s).dump();
    // Puts the file there without saveSettings, so that init has to read these values from disk.
    store::writeSealed(path(), text);
    const std::string sealedBefore = store_test::readFile(path());

    store::init();
    EXPECT_EQ(store::settings().language, "pt-BR");
    EXPECT_EQ(store::settings().windowX, -300);
    EXPECT_EQ(store::settings().trayBorderColor.rgb, 0x00FF7Fu);
    EXPECT_EQ(store::settings().interfaceSize, store::InterfaceSize::Percent200);
    store::saveSettings();
    store::flush();

    EXPECT_EQ(store::readSealed(path()).text, text);
    EXPECT_EQ(js::parse(text).size(), 25u);
    // Sealing the same text again gives different bytes, which also proves that the save really
    // rewrote the file.
    EXPECT_NE(store_test::readFile(path()), sealedBefore);
}

TEST_F(SettingsFile, SavedDefaultsReadBackAsDefaults) {
    store::saveSettings();
    store::flush();
    EXPECT_EQ(store::readSealed(path()).text, kDefaultText);
    // Changed in memory only. Loading has to replace it with the 1280 from the file just saved.
    store::settings().windowW = 999;
    store::loadSettings();
    expectDefaults(store::settings());
}

// A text that opens but is no object is set aside like a damaged file, so the next save does
// not replace it; an empty text holds nothing and stays.
TEST_F(SettingsFile, UnusableFilesKeepDefaults) {
    const struct {
        const char* name;
        std::string bytes;
        bool setAside;
    } cases[] = {
        {"array", platform::saveEncrypt("[1,2]"), true},
        {"syntax error", platform::saveEncrypt(R"({"windowW":700,)"), true},
        {"empty text", platform::saveEncrypt(""), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy set aside by the case before must not pass for this one's.
        std::filesystem::remove(path() + ".manipuliert");
        store_test::writeFile(path(), c.bytes);
        store::loadSettings();
        // The text with the syntax error holds a readable windowW of 700 before it breaks off;
        // nothing of it may be applied.
        expectDefaults(store::settings());
        EXPECT_EQ(std::filesystem::exists(path()), !c.setAside);
        // The bytes must be unchanged wherever the file ended up: it is moved, not written anew.
        EXPECT_EQ(store_test::readFile(c.setAside ? path() + ".manipuliert" : path()), c.bytes);
    }
}

// The file holds plain JSON that was never sealed. Its 700 is a valid width, so finding 1280 shows
// that the content was not used.
TEST_F(SettingsFile, DamagedFileIsMovedAsideAndDefaultsStay) {
    store_test::writeFile(path(), R"({"windowW":700})");
    testing::internal::CaptureStderr();
    store::init();
    const std::string err = testing::internal::GetCapturedStderr();
    // Checks only the start of the message, the tag and the path, so its wording may change.
    EXPECT_NE(err.find("[storage] " + path()), std::string::npos);
    expectDefaults(store::settings());
    EXPECT_TRUE(std::filesystem::exists(path() + ".manipuliert"));
}

}  // namespace
