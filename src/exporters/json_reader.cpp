// Recursive-descent JSON reader.
#include "json_reader.h"

#include <cstdint>

namespace tallyforge::exporters {
namespace {

// The deepest nesting allowed. value() recurses once per level, so this bounds how much of the
// call stack a deeply nested text can use.
constexpr int MAX_DEPTH = 256;

// Reads the text in one pass with the single cursor pos_. Each reading method starts on the first
// character of its token and leaves pos_ just past it, throwing JsonSyntaxError at the first
// error.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    JsonValue document() {
        skip_space();
        JsonValue v = value(0);
        skip_space();
        // Anything other than white space after the top value is refused, so "1 2" and "{}x" both
        // fail here.
        if (pos_ != s_.size()) fail("unexpected text after the end of the document");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        // Position is worked out only when an error is raised, by rescanning up to pos_. UTF-8
        // continuation bytes are not counted, so a character such as é is one column.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < pos_ && i < s_.size(); ++i) {
            if (s_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(s_[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        throw JsonSyntaxError(what + " at line " + std::to_string(line) + ", column " +
                              std::to_string(column));
    }

    bool at_end() const { return pos_ >= s_.size(); }
    // Returns '\0' at the end so callers need no bounds check; no token starts with it, so a
    // missing token still fails.
    char peek() const { return at_end() ? '\0' : s_[pos_]; }

    // Skips only the four JSON white-space characters; a form feed or a non-breaking space is not
    // skipped.
    void skip_space() {
        while (!at_end() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }

    void expect(char c, const char* what) {
        if (peek() != c) fail(what);
        ++pos_;
    }

    void literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal and fails
        // instead of reading past the end.
        if (s_.substr(pos_, word.size()) != word) fail("unexpected character");
        pos_ += word.size();
    }

    JsonValue value(int depth) {
        if (depth > MAX_DEPTH) fail("nesting too deep");
        // Checked here so that an empty text or a missing value gets its own message rather than a
        // number error.
        if (at_end()) fail("a value is missing");
        JsonValue v;
        // The first character chooses the kind; anything not listed goes to number(), which is
        // where stray characters are refused.
        switch (peek()) {
            case '{': object(v, depth); break;
            case '[': array(v, depth); break;
            case '"':
                v.kind = JsonValue::Kind::String;
                v.text = string();
                break;
            case 't': literal("true"), v.kind = JsonValue::Kind::Boolean, v.boolean = true; break;
            // Only the kind is set: boolean keeps its default false.
            case 'f': literal("false"), v.kind = JsonValue::Kind::Boolean; break;
            // A null keeps every default of v, whose kind starts as Null.
            case 'n': literal("null"); break;
            default:
                v.kind = JsonValue::Kind::Number;
                v.text = number();
        }
        return v;
    }

    void object(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::Object;
        // Steps over the '{' that value() dispatched on.
        ++pos_;
        skip_space();
        if (peek() == '}') {
            ++pos_;
            return;
        }
        for (;;) {
            skip_space();
            if (peek() != '"') fail("a member name in double quotes is missing");
            std::string key = string();
            skip_space();
            expect(':', "a colon is missing after the member name");
            skip_space();
            // Duplicate names are all kept in document order; find() settles them by taking the
            // last one.
            v.members.push_back({std::move(key), value(depth + 1)});
            skip_space();
            // A comma must be followed by another member, so a trailing comma, as in {"a":1,},
            // fails at the quote check.
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect('}', "a comma or closing brace is missing");
            return;
        }
    }

    void array(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::Array;
        ++pos_;
        skip_space();
        if (peek() == ']') {
            ++pos_;
            return;
        }
        for (;;) {
            skip_space();
            // After a trailing comma, value() meets ']' and fails in number() with "unexpected
            // character".
            v.elements.push_back(value(depth + 1));
            skip_space();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect(']', "a comma or closing bracket is missing");
            return;
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // Follows JSON's number grammar: no leading '+', and a digit must follow '.' and the exponent
    // mark. "01" stops after the 0, so the caller fails on the 1. The text is returned as written,
    // so "1.50" stays "1.50".
    std::string number() {
        const std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        if (peek() == '0') {
            ++pos_;
        } else if (digit(peek())) {
            while (digit(peek())) ++pos_;
        } else {
            fail("unexpected character");
        }
        if (peek() == '.') {
            ++pos_;
            if (!digit(peek())) fail("a digit is missing after the decimal point");
            while (digit(peek())) ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!digit(peek())) fail("a digit is missing in the exponent");
            while (digit(peek())) ++pos_;
        }
        return std::string(s_.substr(start, pos_ - start));
    }

    // Consumes exactly four hex digits, shifting four bits at a time; "00e9" gives 0xE9.
    unsigned hex4() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i, ++pos_) {
            const char c = peek();
            code <<= 4;
            if (digit(c)) code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
            else fail("a \\u escape needs four hex digits");
        }
        return code;
    }

    // Encodes one code point as 1 to 4 bytes. For example, 0xE9 becomes 0xC3 0xA9 (0xC0|0x03 and
    // 0x80|0x29). escape() never yields more than 0x10FFFF.
    static void append_utf8(std::string& out, std::uint32_t cp) {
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

    // Entered with pos_ just past the backslash; returns the code point the escape stands for.
    std::uint32_t escape() {
        const char c = peek();
        ++pos_;
        switch (c) {
            case '"': return '"';
            case '\\': return '\\';
            case '/': return '/';
            case 'b': return '\b';
            case 'f': return '\f';
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            case 'u': break;
            // Steps back so that the error position points at the unknown escape letter.
            default: --pos_, fail("unknown escape sequence");
        }
        std::uint32_t cp = hex4();
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (s_.substr(pos_, 2) != "\\u") fail("a high surrogate must be followed by a low one");
            pos_ += 2;
            const std::uint32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate must be followed by a low one");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            // With lone low surrogates refused, no surrogate value reaches append_utf8.
            fail("a low surrogate stands alone");
        }
        return cp;
    }

    // Length of the well-formed UTF-8 sequence at pos_, or 0.
    std::size_t utf8_length() const {
        // Returns 0 past the end of the text, which is no continuation byte, so a sequence cut off
        // by the end gives 0.
        const auto b = [&](std::size_t i) {
            return pos_ + i < s_.size() ? static_cast<unsigned char>(s_[pos_ + i]) : 0u;
        };
        const unsigned c = b(0);
        const auto cont = [&](std::size_t i) { return (b(i) & 0xC0) == 0x80; };
        // Lead bytes 0xC0, 0xC1 and 0xF5 and above, and bare continuation bytes, all fall through
        // to 0.
        if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            // The narrowed second-byte ranges refuse overlong forms (after 0xE0 and 0xF0), encoded
            // surrogates (after 0xED) and code points above U+10FFFF (after 0xF4).
            const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            return (b(1) >= lo && b(1) <= hi && cont(2)) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            return (b(1) >= lo && b(1) <= hi && cont(2) && cont(3)) ? 4 : 0;
        }
        return 0;
    }

    // Entered with pos_ on the opening quote; returns the decoded text and leaves pos_ past the
    // closing quote.
    std::string string() {
        ++pos_;  // opening quote
        std::string out;
        for (;;) {
            if (at_end()) fail("a string is not closed");
            const auto c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c == '\\') {
                ++pos_;
                append_utf8(out, escape());
            } else if (c < 0x20) {
                // Raw bytes below 0x20, such as a newline, are refused; they must be written as
                // escapes.
                fail("a control character must be escaped inside a string");
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos_;
            } else {
                const std::size_t n = utf8_length();
                if (n == 0) fail("invalid UTF-8 in a string");
                // A well-formed multi-byte character is copied byte for byte.
                out.append(s_.substr(pos_, n));
                pos_ += n;
            }
        }
    }

    // A view of the caller's text, which must stay alive while the Parser reads it.
    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

// Searches from the back so that a later duplicate wins. The search is linear in the number of
// members.
const JsonValue* JsonValue::find(std::string_view key) const {
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->name == key) return &it->value;
    return nullptr;
}

// The Parser is a temporary, so the text only has to live for this one call.
JsonValue parse_json(std::string_view text) { return Parser(text).document(); }

}  // namespace tallyforge::exporters
