/*
 * Checks the JSON value type: its text form, lookups, conversion to int, and copying and moving. A
 * value is a type tag with separate fields for the kinds of content, and the tag tells which field
 * counts. Two helpers fill in tag and field by hand, so the dump and conversion tests do not
 * depend on the parser. Lookup and move tests start from parsed text because nested values are
 * shorter to write that way.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "js/json.h"

using js::Type;

namespace {

js::Value number(double d) {
    js::Value v;
    // A fresh value is Null, so without the tag the number would be ignored.
    v.type = Type::Number;
    v.num = d;
    return v;
}

js::Value string(const std::string& s) {
    js::Value v;
    v.type = Type::String;
    v.str = s;
    return v;
}

}  // namespace

TEST(Dump, Numbers) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Whole numbers are written without point or exponent on both sides of 1e15 and at 1e16,
    // though 1e300 gets an exponent. Other numbers get up to 17 significant digits, enough to read
    // back the same double, which is why 0.35 becomes 0.34999999999999998. Negative zero loses its
    // sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3"},
        {0.35, "0.34999999999999998"},
        {1e15, "1000000000000000"},
        {999999999999999.0, "999999999999999"},
        {-999999999999999.0, "-999999999999999"},
        {-1e15, "-1000000000000000"},
        {1e16, "10000000000000000"},
        {-2.5, "-2.5"},
        {-0.0, "0"},
        {0.1, "0.10000000000000001"},
        {1e300, "1.0000000000000001e+300"},
        // JSON has no form for these; the reader would reject the whole document.
        {inf, "null"},
        {-inf, "null"},
        {nan, "null"},
        {-nan, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(number(c.value).dump(), c.text);
    }
}

TEST(Dump, StringBytes) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {std::string("\0\x1f", 2), R"("\u0000\u001f")"},
        {"\b\f\x01", R"("\u0008\u000c\u0001")"},
        {"\"\\\n\r\t", R"("\"\\\n\r\t")"},
        {"/\xC3\x7F", "\"/\xC3\x7F\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(string(c.in).dump(), c.out);
    }
}

TEST(Dump, ContainersAndKeyOrder) {
    js::Value obj;
    obj.type = Type::Object;
    obj.obj["b"] = number(1);
    obj.obj["a"] = string("x");
    obj.obj["B"] = js::Value();
    obj.obj["\xC3\xA9"] = number(2);  // bytes above 0x7F sort after ASCII
    js::Value arr;
    arr.type = Type::Array;
    arr.arr.push_back(number(1));
    arr.arr.push_back(js::Value());
    js::Value t;
    t.type = Type::Bool;
    t.b = true;
    arr.arr.push_back(t);
    obj.obj["a"] = arr;  // replaces the earlier member
    // Members come out in byte order of their keys, not in order of insertion: B is 0x42, a is
    // 0x61, b is 0x62.
    EXPECT_EQ(obj.dump(), "{\"B\":null,\"a\":[1,null,true],\"b\":1,\"\xC3\xA9\":2}");
}

TEST(Value, LookupsNeverFail) {
    js::Value doc = js::parse(R"({"a":{"b":[10,20]},"s":"x"})");
    EXPECT_EQ(doc["a"]["b"][1].num, 20);
    // A miss yields a Null value that can be looked up again, so callers may chain without
    // checking each step.
    EXPECT_EQ(doc["missing"]["deeper"][3].type, Type::Null);
    EXPECT_EQ(doc["a"]["b"][2].type, Type::Null);
    EXPECT_EQ(doc["a"]["b"]["0"].type, Type::Null);  // key on an array
    EXPECT_EQ(doc[size_t{0}].type, Type::Null);      // index on an object
    EXPECT_EQ(doc["s"]["x"].type, Type::Null);
    EXPECT_TRUE(doc.has("a"));
    EXPECT_FALSE(doc.has("b"));
    EXPECT_FALSE(doc["a"]["b"].has("0"));
    EXPECT_EQ(doc.size(), 2u);
    EXPECT_EQ(doc["a"]["b"].size(), 2u);
    EXPECT_EQ(doc["s"].size(), 0u);
    EXPECT_EQ(doc.obj.size(), 2u) << "a lookup must not insert";
}

TEST(Value, AsInt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Halves round up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2. Results outside
    // the int range, infinities included, stop at INT_MAX or INT_MIN, since converting such a
    // double directly is undefined in C++.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -2},
        {2.4999, 2},
        {-0.5, 0},
        {-0.51, -1},
        {1e10, INT_MAX},
        {-1e10, INT_MIN},
        {inf, INT_MAX},
        {-inf, INT_MIN},
        {2147483647.0, INT_MAX},
        {2147483646.6, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483647.2, -2147483647},
        {nan, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The argument is the fallback for NaN and for values that are not numbers; 7 is no row's
        // rounded result, so it cannot appear by chance.
        EXPECT_EQ(number(c.value).asInt(7), c.expected);
    }
    EXPECT_EQ(string("3").asInt(7), 7);
    EXPECT_EQ(js::Value().asInt(-1), -1);
}

TEST(Value, MoveLeavesSourceNull) {
    js::Value src = js::parse(R"({"a":[1,2]})");
    js::Value dst(std::move(src));
    EXPECT_EQ(dst.dump(), "{\"a\":[1,2]}");
    // Reading a moved-from value is deliberate. A default move would merely copy the type tag and
    // leave the source claiming to be an object.
    EXPECT_EQ(src.type, Type::Null);
    EXPECT_EQ(src.size(), 0u);

    js::Value s = string("text");
    js::Value t;
    t = std::move(s);
    EXPECT_EQ(t.str, "text");
    EXPECT_EQ(s.type, Type::Null);
    EXPECT_TRUE(s.str.empty());

    js::Value copy = dst;
    copy.obj["a"].arr.clear();
    EXPECT_EQ(dst["a"].size(), 2u) << "copies are deep";
}
