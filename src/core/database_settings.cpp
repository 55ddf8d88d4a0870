// Which file the store uses, the schema script, start-up initialisation and the settings row.
#include <charconv>
#include <cmath>
#include <ctime>

#include "app_paths.h"
#include "database.h"
#include "errors.h"
#include "invoice_rules.h"
#include "server_store.h"
#include "store_common.h"
#include "store_location.h"

namespace fs = std::filesystem;

namespace tallyforge::database {
namespace {

fs::path& path_override() {
    static fs::path path;
    return path;
}

// Statements in creation order. Nothing existing is altered, so a second start changes nothing.
constexpr const char* SCHEMA_SCRIPT = R"sql(
CREATE TABLE IF NOT EXISTS settings (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    business_name TEXT NOT NULL DEFAULT '',
    business_address TEXT NOT NULL DEFAULT '',
    business_phone TEXT NOT NULL DEFAULT '',
    business_email TEXT NOT NULL DEFAULT '',
    website TEXT NOT NULL DEFAULT '',
    logo_path TEXT NOT NULL DEFAULT '',
    default_tax_rate REAL NOT NULL DEFAULT 0,
    default_due_days INTEGER NOT NULL DEFAULT 30,
    currency_symbol TEXT NOT NULL DEFAULT '$',
    payment_terms TEXT NOT NULL DEFAULT 'Thank you for your business.',
    theme TEXT NOT NULL DEFAULT 'system'
);
INSERT OR IGNORE INTO settings (id) VALUES (1);
CREATE TABLE IF NOT EXISTS customers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    address TEXT NOT NULL DEFAULT '',
    phone TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_customers_name ON customers(name);
CREATE INDEX IF NOT EXISTS idx_customers_email ON customers(email);
CREATE TABLE IF NOT EXISTS invoices (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    invoice_number TEXT NOT NULL UNIQUE,
    invoice_date TEXT NOT NULL,
    due_date TEXT NOT NULL DEFAULT '',
    business_name TEXT NOT NULL DEFAULT '',
    business_address TEXT NOT NULL DEFAULT '',
    business_phone TEXT NOT NULL DEFAULT '',
    business_email TEXT NOT NULL DEFAULT '',
    business_website TEXT NOT NULL DEFAULT '',
    logo_path TEXT NOT NULL DEFAULT '',
    customer_name TEXT NOT NULL DEFAULT '',
    customer_address TEXT NOT NULL DEFAULT '',
    customer_phone TEXT NOT NULL DEFAULT '',
    customer_email TEXT NOT NULL DEFAULT '',
    currency_symbol TEXT NOT NULL DEFAULT '$',
    subtotal REAL NOT NULL DEFAULT 0,
    tax_rate REAL NOT NULL DEFAULT 0,
    tax_amount REAL NOT NULL DEFAULT 0,
    discount REAL NOT NULL DEFAULT 0,
    total REAL NOT NULL DEFAULT 0,
    amount_paid REAL NOT NULL DEFAULT 0,
    balance_due REAL NOT NULL DEFAULT 0,
    status TEXT NOT NULL DEFAULT 'Unpaid',
    notes TEXT NOT NULL DEFAULT '',
    payment_terms TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS invoice_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    invoice_id INTEGER NOT NULL REFERENCES invoices(id) ON DELETE CASCADE,
    description TEXT NOT NULL,
    unit_price REAL NOT NULL DEFAULT 0,
    quantity REAL NOT NULL DEFAULT 0,
    line_total REAL NOT NULL DEFAULT 0,
    receipt_number TEXT NOT NULL DEFAULT '',
    position INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS idx_invoices_number ON invoices(invoice_number);
CREATE INDEX IF NOT EXISTS idx_invoices_customer ON invoices(customer_name);
CREATE INDEX IF NOT EXISTS idx_invoices_status ON invoices(status);
CREATE INDEX IF NOT EXISTS idx_items_invoice ON invoice_items(invoice_id);
)sql";

// Indexes that only speed up the window's lists on large books: idx_invoices_list covers the
// history list in its order (no table read, no sort), idx_invoices_updated finds the recent
// invoices without a scan, idx_invoices_totals covers the dashboard sums. A database made by
// another program may lack their columns; it then simply goes without them.
constexpr const char* SPEED_INDEXES[] = {
    "CREATE INDEX IF NOT EXISTS idx_invoices_list ON invoices(invoice_date, id, invoice_number, "
    "customer_name, status, due_date, total, amount_paid, balance_due, updated_at)",
    "CREATE INDEX IF NOT EXISTS idx_invoices_updated ON invoices(updated_at)",
    "CREATE INDEX IF NOT EXISTS idx_invoices_totals ON invoices(status, total, amount_paid, "
    "balance_due)",
};

bool is_falsy(const SettingValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return true;
    if (const auto* s = std::get_if<std::string>(&v)) return s->empty();
    if (const auto* d = std::get_if<double>(&v)) return *d == 0.0;
    return std::get<std::int64_t>(v) == 0;
}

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

std::string text_or(const SettingsInput& in, const char* key, const char* missing) {
    const SettingValue* v = find(in, key);
    return v ? as_text(*v) : std::string(missing);
}

// A number's text, trimmed, without the one plus sign that may lead it ("+7.5"); the
// conversions below take a minus sign but no plus sign, and "+-5" must stay refused.
std::string number_text(const std::string& value) {
    std::string text = invoice_rules::trim(value);
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') text.erase(0, 1);
    return text;
}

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
        if (!std::isfinite(*d) || std::fabs(*d) >= 9.2e18)
            throw UserError("Default due days must be a whole number.");
        return static_cast<std::int64_t>(std::trunc(*d));
    }
    const std::string text = number_text(std::get<std::string>(*v));
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw UserError("Default due days must be a whole number.");
    return value;
}

}  // namespace

void set_database_path(const fs::path& path) {
    clear_server_location();
    path_override() = path;
}

fs::path database_path() {
    return path_override().empty() ? app_paths::db_path() : path_override();
}

Connection open_live() { return Connection(database_path()); }

void run_schema_script(Connection& conn) {
    conn.exec(SCHEMA_SCRIPT);
    for (const char* sql : SPEED_INDEXES) sqlite3_exec(conn.handle(), sql, nullptr, nullptr, nullptr);
}

std::string local_timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

void initialize_database() {
    if (const std::string* server = server_location()) return server::initialize(*server);
    Connection conn = open_live();
    run_schema_script(conn);
}

std::optional<SettingsRecord> load_settings() {
    if (const std::string* server = server_location()) return server::load_settings(*server);
    Connection conn = open_live();
    Statement st = conn.prepare(
        "SELECT id, business_name, business_address, business_phone, business_email, website, "
        "logo_path, default_tax_rate, default_due_days, currency_symbol, payment_terms, theme "
        "FROM settings WHERE id = 1");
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
    // Every value is derived before the connection opens, so a bad number writes nothing.
    const double tax_rate = tax_rate_value(in);
    const std::int64_t due_days = due_days_value(in);
    std::string currency = text_or(in, "currency_symbol", "$");
    if (currency.empty()) currency = "$";
    std::string theme = trim(text_or(in, "theme", "system"));
    if (theme.empty()) theme = "system";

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
        return server::write_settings(*server, s);
    }
    Connection conn = open_live();
    Transaction tx(conn);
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
    tx.commit();
}

}  // namespace tallyforge::database
