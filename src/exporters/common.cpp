// Money text in the invoice's currency, the business logo lookup, plain number text and
// the repair of malformed UTF-8.
#include "common.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <system_error>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include "core/errors.h"
#include "core/invoice_rules.h"
#include "exporters/document_formats.h"

namespace tallyforge::exporters {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Optional sign, digits with an optional point (at least one digit), optional exponent.
bool is_decimal_syntax(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < s.size() && is_digit(s[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == s.size();
}

// The "C" locale, so that the decimal point is a point whatever locale the program runs in.
locale_t c_locale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

std::string currency_symbol(const InvoiceRecord& invoice) {
    return invoice.currency_symbol.empty() ? std::string("$") : invoice.currency_symbol;
}

std::string currency(const InvoiceRecord& invoice, double value) {
    std::string text = document_money(invoice.document_language, currency_symbol(invoice), value);
    // French groups thousands with a narrow no-break space, which the PDF's standard fonts
    // (WinAnsi) do not have: the plain no-break space stands in for it.
    constexpr std::string_view NARROW = "\u202F", PLAIN = "\u00A0";
    for (std::size_t at = text.find(NARROW); at != std::string::npos; at = text.find(NARROW, at))
        text.replace(at, NARROW.size(), PLAIN);
    return text;
}

std::string currency(const InvoiceRecord& invoice, std::string_view value) {
    return currency(invoice, read_decimal(value).value_or(0.0));
}

std::optional<std::filesystem::path> resolve_logo(const InvoiceRecord& invoice) {
    const std::string text = invoice_rules::trim(invoice.logo_path);
    if (text.empty()) return std::nullopt;
    std::filesystem::path path(text);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    return path;
}

std::string plain_number_text(double value) {
    std::array<char, 64> buf{};
    const double magnitude = std::fabs(value);
    const bool positional = value == 0.0 || (magnitude >= 1e-4 && magnitude < 1e16);
    const auto format = positional ? std::chars_format::fixed : std::chars_format::scientific;
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value, format);
    std::string text(buf.data(), result.ptr);
    if (positional && std::isfinite(value) && text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string plain_number_text(ClampedAmount value) {
    return value.is_whole_zero() ? std::string("0") : plain_number_text(value.value());
}

std::string valid_utf8(std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return std::string(text);
    // The decoder replaces what is malformed, a sequence cut off at the end included (it is
    // stateless, so it keeps nothing back for more input); a leading byte-order mark is kept.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    const QByteArray encoded = decoded.toUtf8();
    return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

std::optional<double> read_decimal(std::string_view text) {
    const std::string trimmed = invoice_rules::trim(text);
    if (!is_decimal_syntax(trimmed)) return std::nullopt;
    const double value = strtod_l(trimmed.c_str(), nullptr, c_locale());
    if (!std::isfinite(value)) return std::nullopt;  // beyond the range of a double
    return value;
}

void require_finite_amounts(const InvoiceRecord& inv, const std::vector<LineItem>& items) {
    std::vector<double> line_totals;
    line_totals.reserve(items.size());
    bool finite = std::isfinite(inv.subtotal) && std::isfinite(inv.tax_rate) &&
                  std::isfinite(inv.tax_amount) && std::isfinite(inv.discount) &&
                  std::isfinite(inv.total.value()) && std::isfinite(inv.amount_paid) &&
                  std::isfinite(inv.balance_due.value());
    for (const LineItem& item : items) {
        finite = finite && std::isfinite(item.unit_price) && std::isfinite(item.quantity) &&
                 std::isfinite(item.line_total);
        line_totals.push_back(invoice_rules::line_total(item.unit_price, item.quantity));
    }
    if (!finite) throw UserError(invoice_rules::AMOUNTS_TOO_LARGE);
    invoice_rules::require_finite(
        invoice_rules::compute_totals(line_totals, inv.tax_rate, inv.discount, inv.amount_paid));
}

void require_finite_amounts(const std::vector<InvoiceSummary>& invoices) {
    for (const InvoiceSummary& s : invoices) {
        if (!std::isfinite(s.total) || !std::isfinite(s.amount_paid.value_or(0.0)) ||
            !std::isfinite(s.balance_due))
            throw UserError(invoice_rules::AMOUNTS_TOO_LARGE);
    }
}

}  // namespace tallyforge::exporters
