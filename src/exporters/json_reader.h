// A strict reader of JSON text (RFC 8259) into a small value tree that keeps each number's
// text as written, so that a reader can tell the whole number 0 from 0.0.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallyforge::exporters {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    // A string's decoded text (UTF-8), or a number's text exactly as written.
    std::string text;
    std::vector<JsonValue> elements;
    // In document order. A member holds a value, so it is declared after this struct: a
    // pair of a value inside the value itself would need the type complete too early.
    std::vector<JsonMember> members;

    // The last member named `key` (a later duplicate wins), or nullptr.
    const JsonValue* find(std::string_view key) const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Text that is not one well-formed JSON value; what() says what and where
// ("unexpected character at line 3, column 14").
class JsonSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one JSON value with optional white space around it. Strings must be valid UTF-8;
// nesting deeper than 256 levels is refused. Throws JsonSyntaxError.
JsonValue parse_json(std::string_view text);

}  // namespace tallyforge::exporters
