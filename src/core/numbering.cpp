/*
 * Checks invoice number patterns and makes numbers from them. A pattern is literal text with brace
 * tokens for date parts and exactly one counter {SEQ:n}. tokens_of splits a pattern into tokens;
 * pattern_fault uses them to judge the pattern, and for_day to fill in a day's date and split the
 * text around the counter. In the book, take_number counts up a counter row keyed by the day's
 * scope and pads its value to n digits. The pattern itself lives in the single row of
 * numbering_settings. for_day expects a pattern that passed pattern_fault and a valid YYYY-MM-DD
 * date.
 */
#include "numbering.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "audit_trail.h"
#include "errors.h"

namespace tallyforge::numbering {
namespace {

// The limit is counted in bytes, so a non-ASCII character uses several of the 60.
constexpr std::size_t MAX_PATTERN = 60;

// at is the index of the opening brace, and length includes both braces.
struct Token {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string name;  // between the braces
};

// The pattern's {…} tokens in order; nothing when a brace stands alone.
std::optional<std::vector<Token>> tokens_of(std::string_view pattern) {
    std::vector<Token> out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // After a token, i jumps to its closing brace, so any '}' met here closes nothing.
        // "A}{SEQ:3}" is refused.
        if (pattern[i] == '}') return std::nullopt;
        if (pattern[i] != '{') continue;
        const std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view name = pattern.substr(i + 1, close - i - 1);
        // A second '{' before the closing brace, as in "{A{B}", is refused rather than read as a
        // nested token.
        if (name.find('{') != std::string_view::npos) return std::nullopt;
        out.push_back({i, close - i + 1, std::string(name)});
        i = close;
    }
    return out;
}

std::optional<int> sequence_width(std::string_view name) {
    // Only "SEQ:" and one digit from 1 to 9 count. "SEQ:0" and "SEQ:10" give nothing and so fail
    // later as unknown tokens.
    if (name.size() != 5 || name.substr(0, 4) != "SEQ:") return std::nullopt;
    const char digit = name[4];
    if (digit < '1' || digit > '9') return std::nullopt;
    return digit - '0';
}

}  // namespace

std::optional<std::string> pattern_fault(std::string_view pattern) {
    const std::string shown = "The numbering pattern \"" + std::string(pattern) + "\" ";
    if (pattern.size() > MAX_PATTERN)
        return shown + "is longer than " + std::to_string(MAX_PATTERN) + " characters.";
    // Bytes are tested as unsigned, so bytes of 0x80 and above, such as UTF-8 letters, pass.
    if (std::any_of(pattern.begin(), pattern.end(),
                    [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return "The numbering pattern holds a control character; use letters, digits and marks.";
    const auto tokens = tokens_of(pattern);
    if (!tokens)
        return shown +
               "has a brace that opens or closes nothing; the parts in braces are {YYYY}, "
               "{YY}, {MM}, {DD}, {YYYYMMDD} and {SEQ:n}.";
    int sequences = 0;
    for (const Token& t : *tokens) {
        if (sequence_width(t.name)) {
            ++sequences;
        } else if (t.name != "YYYY" && t.name != "YY" && t.name != "MM" && t.name != "DD" &&
                   t.name != "YYYYMMDD") {
            return shown + "holds {" + t.name +
                   "}, which is none of {YYYY}, {YY}, {MM}, {DD}, {YYYYMMDD} and {SEQ:n} (n "
                   "from 1 to 9).";
        }
    }
    // No counter and two counters are both refused: "RE-{YYYY}" fails here, and so does
    // "{SEQ:2}{SEQ:3}".
    if (sequences != 1)
        return shown +
               "must hold the counter {SEQ:n} exactly once (n digits, from 1 to 9), as "
               "in RE-{YYYY}-{SEQ:5}.";
    return std::nullopt;
}

bool is_iso_date(std::string_view date) {
    // The shape and the digits are checked first, so stoi below only ever sees digits.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return false;
    const int y = std::stoi(std::string(date.substr(0, 4)));
    const int m = std::stoi(std::string(date.substr(5, 2)));
    const int d = std::stoi(std::string(date.substr(8, 2)));
    static constexpr std::array<int, 12> DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The Gregorian rule applies: 2000 is a leap year and 1900 is not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // Year 0000, month 00 or 13 and day 00 are refused before the month table is indexed.
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    return d <= DAYS[static_cast<std::size_t>(m - 1)] + (m == 2 && leap ? 1 : 0);
}

// Literal text between tokens goes to the current side (before, then after once the counter is
// passed) and always into scope. Date tokens put their value into both, while the counter keeps
// its token text in scope. "RE-{YYYY}-{SEQ:5}" for a day in 2030 gives before "RE-2030-", after
// "", scope "RE-2030-{SEQ:5}" and width 5.
DayPattern for_day(std::string_view pattern, std::string_view date) {
    DayPattern out;
    std::string* side = &out.before;
    std::size_t from = 0;
    // A pattern that does not parse gives no tokens, so all of it lands in before and in scope,
    // with width 0.
    const std::vector<Token> tokens = tokens_of(pattern).value_or(std::vector<Token>{});
    for (const Token& t : tokens) {
        *side += pattern.substr(from, t.at - from);
        out.scope += pattern.substr(from, t.at - from);
        from = t.at + t.length;
        std::string value;
        if (t.name == "YYYY")
            value = date.substr(0, 4);
        else if (t.name == "YY")
            value = date.substr(2, 2);
        else if (t.name == "MM")
            value = date.substr(5, 2);
        else if (t.name == "DD")
            value = date.substr(8, 2);
        else if (t.name == "YYYYMMDD")
            value = std::string(date.substr(0, 4)) + std::string(date.substr(5, 2)) +
                    std::string(date.substr(8, 2));
        // The counter token has no value; continue keeps it out of the sides and switches all
        // later text to after.
        if (const auto width = sequence_width(t.name)) {
            out.width = *width;
            out.scope += "{" + t.name + "}";
            side = &out.after;
            continue;
        }
        *side += value;
        out.scope += value;
    }
    *side += pattern.substr(from);
    out.scope += pattern.substr(from);
    return out;
}

}  // namespace tallyforge::numbering

namespace tallyforge::database {

std::string number_pattern(BookSql& sql) {
    const auto rows = sql.query("SELECT number_pattern FROM numbering_settings WHERE id = 1");
    // A missing row, a NULL value and an empty value all fall back to the default pattern.
    if (rows.empty() || !rows[0][0] || rows[0][0]->empty()) return numbering::DEFAULT_PATTERN;
    return *rows[0][0];
}

std::string take_number(BookSql& sql, const std::string& pattern, const std::string& date) {
    const numbering::DayPattern day = numbering::for_day(pattern, date);
    // The counter's row is locked by the upsert until the commit: another desk issuing with
    // the same scope waits here and then counts on from this one's number; a rollback gives
    // the number back.
    const auto rows = sql.query(
        "INSERT INTO number_counters (scope, last_value) VALUES ($1, 1) ON CONFLICT (scope) DO "
        "UPDATE SET last_value = number_counters.last_value + 1 RETURNING last_value",
        {day.scope});
    // The upsert starts a new scope at 1 and otherwise adds 1; RETURNING gives the value just
    // taken.
    const std::int64_t value = std::stoll(*rows.at(0).at(0));
    // limit is 10 to the power of the width: width 5 gives 100000, so 99999 is the last number.
    // Width 0 gives 1, and every value then throws.
    std::int64_t limit = 1;
    for (int i = 0; i < day.width; ++i) limit *= 10;
    if (value >= limit)
        throw UserError("The numbering pattern \"" + pattern + "\" has no number left for " +
                        day.before + "…" + day.after + ": its counter has reached " +
                        std::to_string(limit - 1) +
                        ". Give the counter more digits in the settings (Numbering).");
    std::string digits = std::to_string(value);
    // The value is left-padded with zeros to the width: 42 with width 5 gives "00042", which makes
    // "RE-2030-00042".
    if (digits.size() < static_cast<std::size_t>(day.width))
        digits.insert(0, static_cast<std::size_t>(day.width) - digits.size(), '0');
    return day.before + digits + day.after;
}

std::string load_number_pattern() {
    std::string pattern = numbering::DEFAULT_PATTERN;
    // Without the numbering_settings table the default pattern stays.
    run_book_work(false, [&pattern](BookSql& sql) {
        if (sql.has_table("numbering_settings")) pattern = number_pattern(sql);
    });
    return pattern;
}

void save_number_pattern(const std::string& typed) {
    // An empty entry means the default. The pattern is checked before any book work, so a faulty
    // one writes nothing.
    const std::string pattern = typed.empty() ? numbering::DEFAULT_PATTERN : typed;
    if (const auto fault = numbering::pattern_fault(pattern)) throw UserError(*fault);
    run_book_work(true, [&pattern](BookSql& sql) {
        // An unchanged pattern returns early, so a save that changes nothing adds no trail event.
        if (number_pattern(sql) == pattern) return;
        sql.query(
            "INSERT INTO numbering_settings (id, number_pattern) VALUES (1, $1) ON CONFLICT (id) "
            "DO UPDATE SET number_pattern = EXCLUDED.number_pattern",
            {pattern});
        // The trail event is written in the same book work as the upsert.
        audit_trail::append_event(sql, "settings", std::nullopt, {}, "number_pattern=" + pattern);
    });
}

}  // namespace tallyforge::database
