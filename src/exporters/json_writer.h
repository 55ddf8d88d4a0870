// A streaming writer of pretty JSON text: two-space indent, members and elements one per
// line, non-ASCII written as itself, only the escapes JSON requires. Members appear in the
// order in which they are written, which is how the records keep their key order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tallyforge::exporters {

// The host system's text line end.
#ifdef _WIN32
inline constexpr std::string_view JSON_LINE_END = "\r\n";
#else
inline constexpr std::string_view JSON_LINE_END = "\n";
#endif

class JsonWriter {
public:
    // Appends to `out`. `indent_level` starts the text that deep, for a value placed inside
    // a document written by someone else.
    explicit JsonWriter(std::string& out, int indent_level = 0);

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();

    // The key of the next member; the value follows with one of the calls below.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    // Plain number text: "150.0", "8.25", "1e-05"; infinity and not-a-number as null.
    void value(double number);
    void value(ClampedAmount amount);   // the clamped whole-number zero as "0"
    void value(std::int64_t number);    // digits alone
    void value(bool flag);
    void null();

    template <typename T>
    void member(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

private:
    void before_value();
    void open(char bracket);
    void close(char bracket);
    void new_line(int level);

    std::string& out_;
    int base_level_;
    // One entry per open object or array: whether it has a member or element yet.
    std::vector<bool> has_content_;
    bool after_key_ = false;
};

// `text` as a JSON string, quotes included; malformed UTF-8 is replaced by U+FFFD, since
// JSON text is UTF-8 and a reader refuses the whole file otherwise.
void append_json_string(std::string& out, std::string_view text);

}  // namespace tallyforge::exporters
