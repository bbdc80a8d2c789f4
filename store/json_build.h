#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "js/json.h"

// Small shared helpers for turning store records into JSON values and back.
namespace store {

inline js::Value jsonString(const std::string& s) {
    js::Value v;
    v.type = js::Type::String;
    v.str = s;
    return v;
}

inline js::Value jsonNumber(double d) {
    js::Value v;
    v.type = js::Type::Number;
    v.num = d;
    return v;
}

inline js::Value jsonBool(bool b) {
    js::Value v;
    v.type = js::Type::Bool;
    v.b = b;
    return v;
}

inline js::Value jsonObject() {
    js::Value v;
    v.type = js::Type::Object;
    return v;
}

inline js::Value jsonArray() {
    js::Value v;
    v.type = js::Type::Array;
    return v;
}

// A finite number member, or `def` when it is missing, of another type or not finite (the
// parser reads "-nan" and "1e999" as numbers).
inline double numberOr(const js::Value& v, double def) {
    return v.type == js::Type::Number && std::isfinite(v.num) ? v.num : def;
}

inline std::string stringOr(const js::Value& v) {
    return v.type == js::Type::String ? v.str : std::string();
}

inline bool boolOr(const js::Value& v, bool def) {
    return v.type == js::Type::Bool ? v.b : def;
}

// A number truncated toward zero to 64 bits; 0 for other types and NaN, limits beyond range
// (a plain cast would be undefined there).
inline int64_t int64Of(const js::Value& v) {
    if (v.type != js::Type::Number || std::isnan(v.num)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (v.num >= kLimit) return std::numeric_limits<int64_t>::max();
    if (v.num < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v.num);
}

}  // namespace store
