/*
 * Reads JSON text into a Value tree by recursive descent. parseValue looks at the first character
 * and hands over to the string, object, array, literal or number branch, while parseArray and
 * parseObject call back into it for their members. The methods share the cursor pos and the flag
 * ok. Once ok is false it stays false: the containers test it after each nested parse and unwind,
 * and parse then drops whatever was built.
 */
#include <cstdint>

#include "js/json.h"
#include "js/number.h"

namespace js {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;  // tolerated: a stray character counts as zero
}

// Picks one to four bytes by the size of cp. For 0x20AC the three-byte branch gives E2 82 AC: the
// top 4 bits, then two groups of 6 bits, each behind its marker.
void appendUtf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Keeps a reference to the text, which must outlive the parser. pos is the index of the next
// unread byte.
struct Parser {
    const std::string& text;
    size_t pos = 0;
    bool ok = true;
    int depth = 0;

    explicit Parser(const std::string& t) : text(t) {}

    bool atEnd() const { return pos >= text.size(); }
    // Has no bounds check of its own, so test atEnd() first.
    char peek() const { return text[pos]; }

    void skipWs() {
        while (!atEnd()) {
            char c = peek();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos;
        }
    }

    // Returns a null value only so that callers can write "return fail()"; the error itself is
    // carried by ok.
    Value fail() {
        ok = false;
        return Value();
    }

    // Value of the four characters after "\u" at `at`; the caller checks they are present.
    uint32_t unit(size_t at) const {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 4) | hexValue(text[at + i]);
        return v;
    }

    Value literal(const char* word, Value v) {
        std::string w(word);
        // compare stops at the end of the text, so a cut-off "tru" is a mismatch and not a read
        // past the end. pos moves only on a match.
        if (text.compare(pos, w.size(), w) != 0) return fail();
        pos += w.size();
        return v;
    }

    Value parseValue() {
        skipWs();
        if (atEnd()) return fail();
        char c = peek();
        if (c == '"') return parseString();
        if (c == '{' || c == '[') {
            // Bounded so that a hostile document cannot exhaust the stack.
            if (depth >= kMaxDepth) return fail();
            // Counts the containers now open: the 256th nested one still gets in, the 257th is
            // refused above.
            ++depth;
            Value v = c == '{' ? parseObject() : parseArray();
            --depth;
            return v;
        }
        if (c == 't' || c == 'f') {
            Value v;
            v.type = Type::Bool;
            v.b = c == 't';
            const char* word = v.b ? "true" : "false";
            return literal(word, std::move(v));
        }
        if (c == 'n') return literal("null", Value());
        Value v;
        // Whatever matched no branch above is tried as a number. Zero bytes used is therefore also
        // how a stray character is caught, such as the "]" in "[1,]".
        size_t used = scanNumber(text, pos, &v.num);
        if (used == 0) return fail();
        pos += used;
        v.type = Type::Number;
        return v;
    }

    Value parseArray() {
        Value v;
        v.type = Type::Array;
        ++pos;
        skipWs();
        // The empty array needs its own exit because the loop below demands a value first.
        if (!atEnd() && peek() == ']') {
            ++pos;
            return v;
        }
        while (true) {
            v.arr.push_back(parseValue());
            if (!ok) return v;
            skipWs();
            if (atEnd()) break;
            char c = peek();
            ++pos;
            if (c == ']') return v;
            if (c != ',') break;
        }
        // Reached when the text ends inside the array or an element is followed by neither "," nor
        // "]".
        ok = false;
        return v;
    }

    Value parseObject() {
        Value v;
        v.type = Type::Object;
        ++pos;
        skipWs();
        if (!atEnd() && peek() == '}') {
            ++pos;
            return v;
        }
        while (true) {
            // parseString skips leading whitespace and insists on a quote, so a comma before the
            // closing brace is a syntax error.
            Value key = parseString();
            if (!ok) return v;
            skipWs();
            if (atEnd() || peek() != ':') break;
            ++pos;
            // A repeated key overwrites the earlier entry: {"a":1,"a":2} yields 2.
            v.obj[key.str] = parseValue();
            if (!ok) return v;
            skipWs();
            if (atEnd()) break;
            char c = peek();
            ++pos;
            if (c == '}') return v;
            if (c != ',') break;
        }
        ok = false;
        return v;
    }

    Value parseString() {
        skipWs();
        if (atEnd() || peek() != '"') return fail();
        ++pos;
        Value v;
        v.type = Type::String;
        std::string& out = v.str;
        while (true) {
            if (atEnd()) return fail();
            char c = text[pos++];
            if (c == '"') return v;
            if (c != '\\') {
                // Bytes other than quote and backslash are copied as they are, so UTF-8 in the
                // text passes through unchanged.
                out += c;
                continue;
            }
            if (atEnd()) return fail();
            char e = text[pos++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    // pos never exceeds text.size() here, so the unsigned subtraction cannot wrap.
                    if (text.size() - pos < 4) return fail();
                    uint32_t cp = unit(pos);
                    pos += 4;
                    if (cp >= 0xD800 && cp <= 0xDBFF && text.size() - pos >= 6 &&
                        text[pos] == '\\' && text[pos + 1] == 'u') {
                        uint32_t low = unit(pos + 2);
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600. pos moves past
                            // the second escape only when it is a low surrogate; otherwise the
                            // next turn of the loop reads it by itself.
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                            pos += 6;
                        }
                    }
                    appendUtf8(cp, out);
                    break;
                }
                default:
                    return fail();
            }
        }
    }
};

}  // namespace

Value parse(const std::string& text) {
    Parser p(text);
    Value v = p.parseValue();
    // The containers return half-filled values on an error, so ok decides and not the value.
    return p.ok ? v : Value();
}

}  // namespace js
