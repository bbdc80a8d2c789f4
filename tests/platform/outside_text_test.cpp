#include <gtest/gtest.h>

#include <string>

#include "platform/outside_text.h"

namespace {

struct NameCase {
    const char* raw;
    const char* shown;
};

// A right-to-left override would show "gpj.cod" as "doc.jpg"; a line break would split a title.
TEST(ShownName, DropsReorderingControlsAndTurnsBreaksIntoOneSpace) {
    const NameCase cases[] = {
        {"Urlaub", "Urlaub"},
        {"Rechnung\u202Egpj.exe", "Rechnunggpj.exe"},
        {"\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\u200E\u200F\u061Cab", "ab"},
        {"Strand\nam\r\nMeer", "Strand am Meer"},
        {"a\tb\x1b[31mc\x7f", "a b [31mc"},
        {"a\u0085b\u009Fc", "a b c"},
        {"a\u2028b\u2029c", "a b c"},
        {"\n\n Strand \n", " Strand "},
        {"\n\u2029", ""},
        // Letters written right to left keep their own order; only the controls go.
        {"\u05E9\u05DC\u05D5\u05DD", "\u05E9\u05DC\u05D5\u05DD"},
        {"caf\u00E9 \u6771\u4EAC \U0001F3D6", "caf\u00E9 \u6771\u4EAC \U0001F3D6"},
        // Bytes that are no UTF-8 stay for the text layer to show as U+FFFD.
        {"a\xff\xe2\x80", "a\xff\xe2\x80"},
        // An overlong form of U+202E is no control.
        {"a\xf0\x82\x80\xae"
         "b",
         "a\xf0\x82\x80\xae"
         "b"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(platform::shownName(c.raw), c.shown) << c.raw;
}

TEST(ConsoleText, KeepsShortTextsAndCutsLongOnesAtACharacterStart) {
    EXPECT_EQ(platform::consoleText("photo-00c0ffee00c0ffee"), "photo-00c0ffee00c0ffee");
    EXPECT_EQ(platform::consoleText("eine\nDatei"), "eine Datei");

    const std::string exact(platform::kConsoleTextBytes, 'x');
    EXPECT_EQ(platform::consoleText(exact), exact);

    const std::string bogus(1 << 20, 'x');
    const std::string cut = platform::consoleText(bogus);
    EXPECT_EQ(cut.size(), platform::kConsoleTextBytes);
    EXPECT_EQ(cut, std::string(platform::kConsoleTextBytes - 3, 'x') + "\u2026");

    // Two-byte letters after two ASCII ones: the cut would fall inside a letter, which is left
    // out whole.
    std::string letters = "xx";
    for (int i = 0; i < 200; ++i) letters += "\u00E4";
    const std::string cutLetters = platform::consoleText(letters);
    EXPECT_EQ(cutLetters, letters.substr(0, platform::kConsoleTextBytes - 4) + "\u2026");
}

}  // namespace
