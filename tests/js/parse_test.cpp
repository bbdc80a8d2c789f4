/*
 * Feeds text to the JSON parser and checks the resulting value, mostly through tables of cases.
 * The parser has no separate error result: a Null value stands for failure, and the tests look for
 * that. It is lenient in places, ignoring text after the first complete value and taking numbers
 * the way the C library does, but strict about commas, colons, quotes and escapes. Nesting is
 * limited, so that hostile depth ends in Null instead of exhausting the stack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "js/json.h"

using js::Type;

namespace {

struct ParseCase {
    const char* name;
    // A std::string because one row holds a NUL byte; built from a plain literal, "[\0]" would end
    // after the bracket.
    std::string text;
    bool ok;
    std::string dump;  // of the result when ok
};

}  // namespace

TEST(Parse, Documents) {
    const ParseCase cases[] = {
        {"empty", "", false, ""},
        {"only blanks", " \t\r\n", false, ""},
        {"trailing text ignored", "{\"a\":1} xyz", true, "{\"a\":1}"},
        {"trailing bracket ignored", "[1]]", true, "[1]"},
        {"trailing letters after literal", "truex", true, "true"},
        {"last repeated key wins", "{\"a\":1,\"a\":2}", true, "{\"a\":2}"},
        {"blank array", "[ \n ]", true, "[]"},
        {"blank object", "{ \t }", true, "{}"},
        {"blanks everywhere", " [ 1 ,\t2 , { \"k\" : null } ] ", true, "[1,2,{\"k\":null}]"},
        {"nested", "{\"a\":{\"b\":[{\"c\":false}]}}", true, "{\"a\":{\"b\":[{\"c\":false}]}}"},
        {"comma before bracket", "[1,]", false, ""},
        {"comma before brace", "{\"a\":1,}", false, ""},
        {"missing comma", "[1 2]", false, ""},
        {"missing colon", "{\"a\" 1}", false, ""},
        {"unquoted key", "{a:1}", false, ""},
        {"unclosed array", "[1,2", false, ""},
        {"unclosed object", "{\"a\":1", false, ""},
        {"bad separator", "[1;2]", false, ""},
        {"short true", "tru", false, ""},
        {"short null", "nul", false, ""},
        {"lower-case nan", "nan", false, ""},
        {"control character", "\x01", false, ""},
        {"vertical tab as value", "[\v]", false, ""},
        {"lone minus", "-", false, ""},
        {"lone letter", "x", false, ""},
        {"NUL byte", std::string("[\0]", 3), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        js::Value v = js::parse(c.text);
        if (c.ok) {
            // Comparing the dump checks the whole tree at once, including nested members and which
            // repeated key was kept.
            EXPECT_EQ(v.dump(), c.dump);
        } else {
            // A document of just null would look the same as a failure, so no accepted row is one.
            EXPECT_EQ(v.type, Type::Null);
        }
    }
}

struct NumberCase {
    const char* text;
    double value;
};

TEST(Parse, NumbersAsTheCLibraryReadsThem) {
    // Several of these are not JSON but are accepted: a plus sign, hexadecimal, leading zeros, a
    // bare point. "\v7" works because the C library skips the vertical tab before a number, while
    // "[\v]" above fails with no number after it.
    const NumberCase cases[] = {
        {"0", 0.0},          {"-12", -12.0}, {"2.5", 2.5},   {"1e3", 1000.0},
        {"-1.5E-2", -0.015}, {"+5", 5.0},    {"0x10", 16.0}, {"\v7", 7.0},
        {"\f8", 8.0},        {"007", 7.0},   {"1.", 1.0},    {".5", 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        js::Value v = js::parse(c.text);
        ASSERT_EQ(v.type, Type::Number);
        EXPECT_DOUBLE_EQ(v.num, c.value);
    }
    EXPECT_TRUE(std::isinf(js::parse("Infinity").num));
    EXPECT_TRUE(std::isinf(js::parse("-inf").num));
    EXPECT_TRUE(std::isnan(js::parse("NaN").num));
    // Beyond the range of a double, which ends near 1.8e308, a number turns into infinity and is
    // not an error.
    EXPECT_TRUE(std::isinf(js::parse("1e400").num));
}

struct StringCase {
    const char* name;
    std::string text;
    // Expected UTF-8. Some literals are split because a hex escape runs on through following hex
    // digits: "\xBDabc" would be read as a single escape.
    std::string bytes;
};

TEST(Parse, StringEscapes) {
    const StringCase cases[] = {
        {"simple escapes", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {"two-byte", R"("\u00e9")", "\xC3\xA9"},
        {"upper-case hex", R"("\u00E9")", "\xC3\xA9"},
        {"one-byte", R"("\u0041")", "A"},
        {"largest two-byte", R"("\u07ff")", "\xDF\xBF"},
        {"three-byte", R"("\u20ac")", "\xE2\x82\xAC"},
        {"surrogate pair", R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {"lone high surrogate", R"("\ud83dabc")",
         "\xED\xA0\xBD"
         "abc"},
        {"high before non-low", R"("\ud83d\u0041")",
         "\xED\xA0\xBD"
         "A"},
        {"lone low surrogate", R"("\udc00")", "\xED\xB0\x80"},
        {"non-hex digit counts as zero", R"("\u12G4")", "\xE1\x88\x84"},
        {"escaped NUL", R"("a\u0000b")", std::string("a\0b", 3)},
        {"raw tab and line feed", "\"a\tb\nc\"", "a\tb\nc"},
        {"raw high bytes", "\"\xC3\xA9\xFF\"", "\xC3\xA9\xFF"},
        {"raw NUL", std::string("\"a\0b\"", 5), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        js::Value v = js::parse(c.text);
        ASSERT_EQ(v.type, Type::String);
        EXPECT_EQ(v.str, c.bytes);
    }
}

TEST(Parse, BrokenStrings) {
    // One bad string spoils the whole document, also when it is an object key, as in the last row.
    const char* cases[] = {
        R"("abc)",    // no closing quote
        R"("abc\)",   // backslash at the end
        R"("\x")",    // unknown escape
        R"("\u12")",  // fewer than four characters after \u before the end
        R"("\u12)",  R"(["a" "b"])", R"({"a\q":1})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(js::parse(text).type, Type::Null);
    }
}

TEST(Parse, NestingDepthIsBounded) {
    // Repeats the opening text depth times, puts a 0 in the middle and closes as often, so the
    // text is well formed and depth is the one reason left to refuse it.
    auto nested = [](int depth, const char* open, const char* close) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += open;
        s += "0";
        for (int i = 0; i < depth; ++i) s += close;
        return s;
    };
    EXPECT_EQ(js::parse(nested(js::kMaxDepth, "[", "]")).type, Type::Array);
    EXPECT_EQ(js::parse(nested(js::kMaxDepth + 1, "[", "]")).type, Type::Null);
    EXPECT_EQ(js::parse(nested(js::kMaxDepth, "{\"a\":", "}")).type, Type::Object);
    EXPECT_EQ(js::parse(nested(js::kMaxDepth + 1, "{\"a\":", "}")).type, Type::Null);
    // Far beyond the stack a naive descent would need; unclosed as well.
    EXPECT_EQ(js::parse(std::string(1000000, '[')).type, Type::Null);
    // Each repeat opens an array and an object, which makes a million levels.
    EXPECT_EQ(js::parse(nested(500000, "[{\"k\":", "}]")).type, Type::Null);
}

TEST(Parse, RoundTripOfDump) {
    js::Value doc = js::parse(
        R"({"name":"\u00e9t\u00e9 \"q\"","list":[1,-2.5,0.1,true,null,{}],"z":{"y":[[]]}})");
    ASSERT_EQ(doc.type, Type::Object);
    // The escaped é is dumped as raw bytes and 0.1 as 0.10000000000000001, so the second text
    // differs from the source; what must hold is that dumping and parsing again changes nothing
    // more.
    js::Value again = js::parse(doc.dump());
    EXPECT_EQ(again.dump(), doc.dump());
    EXPECT_EQ(again["name"].str, "\xC3\xA9t\xC3\xA9 \"q\"");
    EXPECT_DOUBLE_EQ(again["list"][2].num, 0.1);
}
