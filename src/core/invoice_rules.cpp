// Amount parsing, invoice arithmetic, the status rule and number texts.
#include "invoice_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "errors.h"

namespace tallyforge::invoice_rules {
namespace {

// Length of the UTF-8 white-space character at the start of `s`, or 0.
std::size_t leading_space_len(std::string_view s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) return 1;
    if (c == 0xC2 && s.size() >= 2) {
        const auto d = static_cast<unsigned char>(s[1]);
        return (d == 0x85 || d == 0xA0) ? 2 : 0;
    }
    if (s.size() < 3) return 0;
    const auto d = static_cast<unsigned char>(s[1]);
    const auto e = static_cast<unsigned char>(s[2]);
    if (c == 0xE1 && d == 0x9A && e == 0x80) return 3;  // U+1680
    if (c == 0xE2 && d == 0x80 && (e <= 0x8A || e == 0xA8 || e == 0xA9 || e == 0xAF)) return 3;
    if (c == 0xE2 && d == 0x81 && e == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && d == 0x80 && e == 0x80) return 3;  // U+3000
    return 0;
}

// Length of the UTF-8 white-space character that ends `s`, or 0.
std::size_t trailing_space_len(std::string_view s) {
    for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n) {
        const auto c = static_cast<unsigned char>(s[s.size() - n]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: the character starts earlier
        return leading_space_len(s.substr(s.size() - n)) == n ? n : 0;
    }
    return 0;
}

// For a number out of a double's range: true when it is too small (it reads as zero), false
// when it is too large.
bool underflows(std::string_view s) {
    const std::size_t e = s.find_first_of("eE");
    if (e != std::string_view::npos) return e + 1 < s.size() && s[e + 1] == '-';
    for (char c : s.substr(0, s.find('.')))
        if (c >= '1' && c <= '9') return false;
    return true;
}

// Strict decimal syntax: optional sign, digits with an optional point, optional exponent.
bool is_decimal_syntax(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == s.size();
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when every comma of `s` separates groups of thousands: it stands between a digit and
// exactly three digits, before any decimal point or exponent ("1,250.00", "1,250,000").
bool commas_group_thousands(std::string_view s) {
    const std::size_t fraction = s.find_first_of(".eE");
    for (std::size_t i = s.find(','); i != std::string_view::npos; i = s.find(',', i + 1)) {
        if (fraction != std::string_view::npos && i > fraction) return false;
        if (i == 0 || !is_digit(s[i - 1])) return false;
        std::size_t digits = 0;
        while (i + 1 + digits < s.size() && is_digit(s[i + 1 + digits])) ++digits;
        if (digits != 3) return false;
    }
    return true;
}

// printf-style fixed or general text that ignores the process locale (Qt adopts the user's
// locale at start-up, and a decimal comma must never reach an amount).
std::string format(double value, std::chars_format fmt, int precision) {
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, fmt, precision);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

// The amount as money shows it: rounded to the cent from its exact binary value.
double to_cents_value(double amount) {
    const std::string text = format(amount, std::chars_format::fixed, 2);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::string trim(std::string_view text) {
    while (std::size_t n = leading_space_len(text)) text.remove_prefix(n);
    while (std::size_t n = trailing_space_len(text)) text.remove_suffix(n);
    return std::string(text);
}

bool is_blank(std::string_view text) { return trim(text).empty(); }

double parse_number(std::string_view text, std::string_view field) {
    const std::string trimmed = trim(text);
    std::string without_dollar;
    without_dollar.reserve(trimmed.size());
    for (char ch : trimmed)
        if (ch != '$') without_dollar += ch;
    const auto invalid = [&] {
        return UserError(std::string(field) + " must contain a valid number.");
    };
    // "12,50" typed for twelve and a half must not become 1250: only a comma that groups
    // thousands is dropped, any other makes the text no number.
    if (!commas_group_thousands(without_dollar)) throw invalid();
    std::string cleaned;
    cleaned.reserve(without_dollar.size());
    for (char ch : without_dollar)
        if (ch != ',') cleaned += ch;
    if (cleaned.empty()) return 0.0;
    // The decimal conversion itself tolerates blanks around the number ("$ 5").
    const std::string number = trim(cleaned);
    if (!is_decimal_syntax(number)) throw invalid();
    std::string_view digits = number;
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no usable amount.
        if (!underflows(digits)) throw invalid();
        value = 0.0;
    } else if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        throw invalid();
    }
    if (negative) value = -value;
    if (value < 0.0) throw UserError(std::string(field) + " cannot be negative.");
    return value;
}

double line_total(double unit_price, double quantity) { return unit_price * quantity; }

InvoiceTotals compute_totals(const std::vector<double>& line_totals, double tax_rate,
                             double discount, double amount_paid) {
    InvoiceTotals t;
    for (double lt : line_totals) t.subtotal += lt;
    t.tax = (t.subtotal * tax_rate) / 100.0;
    const double total = (t.subtotal + t.tax) - discount;
    t.total = total <= 0.0 ? ClampedAmount::whole_zero() : ClampedAmount(total);
    const double balance = t.total.value() - amount_paid;
    t.balance = balance <= 0.0 ? ClampedAmount::whole_zero() : ClampedAmount(balance);
    return t;
}

bool is_chosen_status(std::string_view status) {
    return status == "Void" || status == "Draft" || status == "Overdue";
}

std::string status_rule(std::string_view current, double total, double amount_paid) {
    if (is_chosen_status(current)) return std::string(current);
    return derived_status(total, amount_paid);
}

std::string derived_status(double total, double amount_paid) {
    // Decided on the figures the user sees: the balance is taken unrounded, as the summary
    // computes it, and only then shown to the cent, so the word never contradicts it.
    const double balance = std::max(total - amount_paid, 0.0);
    if (to_cents_value(total) > 0.0 && to_cents_value(balance) == 0.0) return "Paid";
    if (to_cents_value(amount_paid) > 0.0) return "Partial";
    return "Unpaid";
}

std::string money_text(std::string_view symbol, double amount) {
    const std::string fixed = format(amount, std::chars_format::fixed, 2);
    std::string_view body = fixed;
    std::string out(symbol);
    if (!body.empty() && body.front() == '-') {
        out += '-';
        body.remove_prefix(1);
    }
    const std::size_t point = body.find('.');
    const std::size_t int_len = point == std::string_view::npos ? body.size() : point;
    for (std::size_t i = 0; i < int_len; ++i) {
        if (i > 0 && (int_len - i) % 3 == 0) out += ',';
        out += body[i];
    }
    out += body.substr(int_len);
    return out;
}

std::string two_decimal_text(double value) {
    return format(value, std::chars_format::fixed, 2);
}

std::string general_number_text(double value) {
    return format(value, std::chars_format::general, 6);
}

void require_finite(const InvoiceTotals& totals) {
    if (!std::isfinite(totals.subtotal) || !std::isfinite(totals.tax) ||
        !std::isfinite(totals.total.value()) || !std::isfinite(totals.balance.value()))
        throw UserError(AMOUNTS_TOO_LARGE);
}

}  // namespace tallyforge::invoice_rules
