#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace js {

enum class Type { Null = 0, Bool = 1, Number = 2, String = 3, Array = 4, Object = 5 };

struct Value {
    Type type = Type::Null;
    bool b = false;
    double num = 0.0;
    std::string str;
    std::vector<Value> arr;
    std::map<std::string, Value> obj;

    Value() = default;
    Value(const Value&) = default;
    Value(Value&& other) noexcept;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&& other) noexcept;

    // Lookups never insert and never fail: a miss yields a shared null value.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](size_t index) const;
    bool has(const std::string& key) const;
    size_t size() const;

    // Rounds halves up; numbers beyond int's range clamp to its limits, NaN and non-numbers
    // give `def`.
    int asInt(int def) const;

    // Compact text without whitespace; numbers always use "." as decimal separator, and a
    // number that is not finite is written as null.
    std::string dump() const;
};

// Documents nested deeper than this are rejected as syntax errors.
constexpr int kMaxDepth = 256;

// Null when the text has a syntax error. Text after the first complete value is ignored.
Value parse(const std::string& text);

// Larger files are not read by parseFile.
constexpr size_t kMaxFileBytes = 4 << 20;

// False (leaving *out untouched) when the file cannot be read (a directory, a device, more than
// kMaxFileBytes), does not parse or is null.
bool parseFile(const std::string& path, Value* out);

// Writes the dump to path + ".tmp", flushes it, and renames it over `path`.
bool writeFileAtomic(const std::string& path, const Value& value);

}  // namespace js
