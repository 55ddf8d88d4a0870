// Which file the store uses, whether this run only reads, and the settings row.
#include <charconv>
#include <cmath>

#include "app_paths.h"
#include "audit_trail.h"
#include "book_sql.h"
#include "book_version.h"
#include "database.h"
#include "errors.h"
#include "invoice_rules.h"
#include "nul_text.h"
#include "server_engine.h"
#include "store_common.h"
#include "store_location.h"

namespace fs = std::filesystem;

namespace tallyforge::database {
namespace {

// Empty means the program's own file (see database_path).
fs::path& path_override() {
    static fs::path path;
    return path;
}

bool& reading_only_flag() {
    static bool reading_only = false;
    return reading_only;
}

// A missing value, an empty text, 0.0 and 0 all count as unset, and the callers then use the
// column's fallback (tax rate 0, due days 30, currency "$", theme "system").
bool is_falsy(const SettingValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return true;
    if (const auto* s = std::get_if<std::string>(&v)) return s->empty();
    if (const auto* d = std::get_if<double>(&v)) return *d == 0.0;
    return std::get<std::int64_t>(v) == 0;
}

// A double is written in its shortest round-trip form. When that form has no '.', 'e', 'n' or 'i',
// ".0" is added, so 19.0 becomes "19.0" rather than "19"; "1e+20", "inf" and "nan" are left as
// they are. A missing value gives an empty text.
std::string as_text(const SettingValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) {
        char buf[64];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        std::string out(buf, end);
        if (out.find_first_of(".eni") == std::string::npos) out += ".0";
        return out;
    }
    return {};
}

const SettingValue* find(const SettingsInput& in, const char* key) {
    const auto it = in.find(key);
    return it == in.end() ? nullptr : &it->second;
}

// The `missing` fallback applies only when the key is absent. A key that is present but holds no
// value yields an empty text.
std::string text_or(const SettingsInput& in, const char* key, const char* missing) {
    const SettingValue* v = find(in, key);
    return v ? as_text(*v) : std::string(missing);
}

// A number's text, trimmed, without the one plus sign that may lead it ("+7.5"); the
// conversions below take a minus sign but no plus sign, and "+-5" must stay refused.
std::string number_text(const std::string& value) {
    std::string text = invoice_rules::trim(value);
    // For example, "+7.5" becomes "7.5". "+-5" and "++5" keep their plus sign, so from_chars
    // refuses them, and a lone "+" is kept and refused as well.
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') text.erase(0, 1);
    return text;
}

// A double or an integer is taken as it is. A text must be a number with nothing after it, so
// "7.5%" is refused because from_chars stops before the '%'.
double tax_rate_value(const SettingsInput& in) {
    const SettingValue* v = find(in, "default_tax_rate");
    if (!v || is_falsy(*v)) return 0.0;
    if (const auto* d = std::get_if<double>(v)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(v)) return static_cast<double>(*i);
    const std::string text = number_text(std::get<std::string>(*v));
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        throw UserError("Default tax rate must contain a valid number.");
    return value;
}

std::int64_t due_days_value(const SettingsInput& in) {
    const SettingValue* v = find(in, "default_due_days");
    if (!v || is_falsy(*v)) return 30;
    if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
    if (const auto* d = std::get_if<double>(v)) {
        // The 9.2e18 bound keeps the double inside the int64 range before the cast. Truncation
        // goes toward zero, so 14.9 gives 14 and -2.5 gives -2.
        if (!std::isfinite(*d) || std::fabs(*d) >= 9.2e18)
            throw UserError("Default due days must be a whole number.");
        return static_cast<std::int64_t>(std::trunc(*d));
    }
    const std::string text = number_text(std::get<std::string>(*v));
    std::int64_t value = 0;
    // An integer parse, so "14.5" is refused: from_chars stops at the '.', short of the text's
    // end.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw UserError("Default due days must be a whole number.");
    return value;
}

}  // namespace

void set_database_path(const fs::path& path) {
    // Clearing the server location makes the file path take effect for later calls.
    clear_server_location();
    path_override() = path;
}

fs::path database_path() {
    return path_override().empty() ? app_paths::db_path() : path_override();
}

void set_reading_only(bool reading_only) { reading_only_flag() = reading_only; }
bool reading_only() { return reading_only_flag(); }

Connection open_live() {
    // Inside a running store transaction, the new Connection reuses that transaction's handle, so
    // these statements join it. Otherwise the file is opened read-only for a reading run.
    if (Connection* held = store_transaction_connection()) return Connection(held->handle());
    return Connection(database_path(), reading_only() ? OpenMode::read_only : OpenMode::read_write);
}

std::optional<SettingsRecord> load_settings() {
    // With shared books, the server engine answers and the local file is never opened.
    if (const std::string* server = server_location()) return server_engine().load_settings(*server);
    Connection conn = open_live();
    Statement st = conn.prepare(
        "SELECT id, business_name, business_address, business_phone, business_email, website, "
        "logo_path, default_tax_rate, default_due_days, currency_symbol, payment_terms, theme "
        "FROM settings WHERE id = 1");
    // A book without settings row 1 yields nothing rather than a record of defaults.
    if (!st.step()) return std::nullopt;
    SettingsRecord s;
    s.id = st.integer(0);
    s.business_name = st.text(1);
    s.business_address = st.text(2);
    s.business_phone = st.text(3);
    s.business_email = st.text(4);
    s.website = st.text(5);
    s.logo_path = st.text(6);
    s.default_tax_rate = st.real(7);
    s.default_due_days = st.integer(8);
    s.currency_symbol = st.text(9);
    s.payment_terms = st.text(10);
    s.theme = st.text(11);
    return s;
}

SettingsInput to_settings_input(const SettingsRecord& s) {
    return {{"business_name", s.business_name},
            {"business_address", s.business_address},
            {"business_phone", s.business_phone},
            {"business_email", s.business_email},
            {"website", s.website},
            {"logo_path", s.logo_path},
            {"default_tax_rate", s.default_tax_rate},
            {"default_due_days", s.default_due_days},
            {"currency_symbol", s.currency_symbol},
            {"payment_terms", s.payment_terms},
            {"theme", s.theme}};
}

void save_settings(const SettingsInput& in) {
    using invoice_rules::trim;
    // The newer-book refusal, the NUL check and the number parsing all happen before any
    // connection opens, so a refused save writes nothing on either engine.
    refuse_if_newer_book();
    for (const auto& [key, value] : in)
        if (const std::string* text = std::get_if<std::string>(&value)) refuse_nul(*text, key);
    // Every value is derived before the connection opens, so a bad number writes nothing.
    const double tax_rate = tax_rate_value(in);
    const std::int64_t due_days = due_days_value(in);
    std::string currency = text_or(in, "currency_symbol", "$");
    // A currency given as empty text (present but blank) also falls back to "$".
    if (currency.empty()) currency = "$";
    std::string theme = trim(text_or(in, "theme", "system"));
    if (theme.empty()) theme = "system";

    // The server receives the same normalised values as a record and writes them itself; this
    // function then returns without a local transaction.
    if (const std::string* server = server_location()) {
        SettingsRecord s;
        s.business_name = trim(text_or(in, "business_name", ""));
        s.business_address = trim(text_or(in, "business_address", ""));
        s.business_phone = trim(text_or(in, "business_phone", ""));
        s.business_email = trim(text_or(in, "business_email", ""));
        s.website = trim(text_or(in, "website", ""));
        s.logo_path = trim(text_or(in, "logo_path", ""));
        s.default_tax_rate = tax_rate;
        s.default_due_days = due_days;
        s.currency_symbol = currency;
        s.payment_terms = trim(text_or(in, "payment_terms", ""));
        s.theme = theme;
        return server_engine().write_settings(*server, s);
    }
    Connection conn = open_live();
    Transaction tx(conn);
    // The statement updates only row 1, which initialize_database creates.
    conn.prepare(
            "UPDATE settings SET business_name = ?1, business_address = ?2, business_phone = ?3, "
            "business_email = ?4, website = ?5, logo_path = ?6, default_tax_rate = ?7, "
            "default_due_days = ?8, currency_symbol = ?9, payment_terms = ?10, theme = ?11 "
            "WHERE id = 1")
        .bind(1, trim(text_or(in, "business_name", "")))
        .bind(2, trim(text_or(in, "business_address", "")))
        .bind(3, trim(text_or(in, "business_phone", "")))
        .bind(4, trim(text_or(in, "business_email", "")))
        .bind(5, trim(text_or(in, "website", "")))
        .bind(6, trim(text_or(in, "logo_path", "")))
        .bind(7, tax_rate)
        .bind(8, due_days)
        .bind(9, currency)
        .bind(10, trim(text_or(in, "payment_terms", "")))
        .bind(11, theme)
        .run();
    // The trail entry is written in the same transaction as the update, so both commit together or
    // neither does.
    audit_trail::record_settings(*book_sql_over(conn));
    tx.commit();
}

}  // namespace tallyforge::database
