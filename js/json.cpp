/*
 * Writes Value trees as compact JSON, reads them without failing on absent members, and loads and
 * stores them as files. dump walks the tree recursively, appending to a single string. The read
 * operators return a shared null for whatever is missing, so callers can chain look-ups and test
 * only the end result.
 */
#include "js/json.h"

#include <cmath>
#include <limits>

#include "js/number.h"
#include "platform/fs.h"

namespace js {

namespace {

// Returned by reference from both operators, so it has to outlive the calls and stay null.
const Value kNull;

void dumpString(const std::string& s, std::string& out) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        // Where char is signed, bytes of UTF-8 text from 0x80 up would be negative and fall under
        // the control character test below.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// Calls itself for each nested array or object, so the stack used grows with the depth of the
// value.
void dumpValue(const Value& v, std::string& out) {
    switch (v.type) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
            out += v.b ? "true" : "false";
            break;
        case Type::Number:
            // JSON has no form for NaN or infinity; written as text they would make the whole
            // document unreadable.
            out += std::isfinite(v.num) ? formatNumber(v.num) : std::string("null");
            break;
        case Type::String:
            dumpString(v.str, out);
            break;
        case Type::Array: {
            out += '[';
            bool first = true;
            for (const auto& e : v.arr) {
                if (!first) out += ',';
                first = false;
                dumpValue(e, out);
            }
            out += ']';
            break;
        }
        case Type::Object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : v.obj) {
                if (!first) out += ',';
                first = false;
                dumpString(key, out);
                out += ':';
                dumpValue(member, out);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

Value::Value(Value&& other) noexcept
    : type(other.type),
      b(other.b),
      num(other.num),
      str(std::move(other.str)),
      arr(std::move(other.arr)),
      obj(std::move(other.obj)) {
    // The source becomes a plain null; keeping its type would leave, say, a string whose text has
    // been moved away.
    other.type = Type::Null;
    other.b = false;
    other.num = 0.0;
    other.str.clear();
}

Value& Value::operator=(Value&& other) noexcept {
    // Without this, assigning a value to itself would end with the resets below wiping it.
    if (this == &other) return *this;
    type = other.type;
    b = other.b;
    num = other.num;
    str = std::move(other.str);
    arr = std::move(other.arr);
    obj = std::move(other.obj);
    other.type = Type::Null;
    other.b = false;
    other.num = 0.0;
    other.str.clear();
    other.arr.clear();
    other.obj.clear();
    return *this;
}

const Value& Value::operator[](const std::string& key) const {
    if (type != Type::Object) return kNull;
    auto it = obj.find(key);
    return it == obj.end() ? kNull : it->second;
}

// An index past the end gives null, as does any value that is not an array.
const Value& Value::operator[](size_t index) const {
    if (type != Type::Array || index >= arr.size()) return kNull;
    return arr[index];
}

bool Value::has(const std::string& key) const {
    return type == Type::Object && obj.count(key) != 0;
}

size_t Value::size() const {
    if (type == Type::Array) return arr.size();
    if (type == Type::Object) return obj.size();
    return 0;
}

int Value::asInt(int def) const {
    // NaN has to be caught here: it would fail both range tests below and reach the cast.
    if (type != Type::Number || std::isnan(num)) return def;
    // Rounds to the nearest whole number, halves upward: 2.5 gives 3 and -2.5 gives -2.
    double r = std::floor(num + 0.5);
    // Converting an out-of-range double to int is undefined; clamp instead.
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

std::string Value::dump() const {
    std::string out;
    dumpValue(*this, out);
    return out;
}

bool parseFile(const std::string& path, Value* out) {
    std::string text;
    if (platform::fs::readRegularFile(path, kMaxFileBytes, &text) != platform::fs::ReadResult::Read)
        return false;
    Value v = parse(text);
    // A null result counts as failure, so a file holding only null is refused as well. On every
    // failure out keeps its former value.
    if (v.type == Type::Null) return false;
    *out = std::move(v);
    return true;
}

// The whole text is built in memory before the file system is called, and the temporary name lies
// in the target's own directory.
bool writeFileAtomic(const std::string& path, const Value& value) {
    return platform::fs::writeDurably(path, path + ".tmp", value.dump());
}

}  // namespace js
