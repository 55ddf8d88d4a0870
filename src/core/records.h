// The records in which an invoice, its lines, the settings and the list rows travel
// between the window, the store, the writers and the command-line companion.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/window_word.h"

namespace tallyforge {

// A total or balance due. When the clamp to zero applies it holds the whole number 0,
// which the CSV and JSON files write as "0" where a double zero is "0.0".
class ClampedAmount {
public:
    constexpr ClampedAmount() = default;
    constexpr ClampedAmount(double value) : value_(value) {}  // NOLINT: a plain double converts
    static constexpr ClampedAmount whole_zero() {
        ClampedAmount a;
        a.whole_zero_ = true;
        return a;
    }
    constexpr double value() const { return value_; }
    constexpr bool is_whole_zero() const { return whole_zero_; }
    constexpr operator double() const { return value_; }  // NOLINT
    constexpr bool operator==(const ClampedAmount&) const = default;

private:
    double value_ = 0.0;
    bool whole_zero_ = false;
};

// The languages documents can be written in; English is the default and writes every
// document exactly as before languages came.
inline constexpr std::string_view DEFAULT_DOCUMENT_LANGUAGE = "en";
inline constexpr std::array<std::string_view, 3> DOCUMENT_LANGUAGES = {"en", "de", "fr"};

inline bool is_document_language(std::string_view language) {
    for (std::string_view known : DOCUMENT_LANGUAGES)
        if (language == known) return true;
    return false;
}

// One invoice as collected from the form; field order is the record's key order.
struct InvoiceRecord {
    std::string invoice_number;
    std::string invoice_date;
    std::string due_date;
    std::string business_name;
    std::string business_address;
    std::string business_phone;
    std::string business_email;
    std::string business_website;
    std::string logo_path;
    std::string customer_name;
    std::string customer_address;
    std::string customer_phone;
    std::string customer_email;
    std::string currency_symbol = "$";
    double subtotal = 0.0;
    double tax_rate = 0.0;
    double tax_amount = 0.0;
    double discount = 0.0;
    ClampedAmount total;
    double amount_paid = 0.0;
    ClampedAmount balance_due;
    std::string status = "Unpaid";
    std::string notes;
    std::string payment_terms;
    // The language its documents are written in (one of DOCUMENT_LANGUAGES). It is not a
    // column of the invoice row: it is kept in a table of its own and written to the JSON
    // file only when it is not English.
    std::string document_language = std::string(DEFAULT_DOCUMENT_LANGUAGE);

    bool operator==(const InvoiceRecord&) const = default;
};

struct LineItem {
    std::string description;
    double unit_price = 0.0;
    double quantity = 0.0;
    double line_total = 0.0;
    std::string receipt_number;

    bool operator==(const LineItem&) const = default;
};

// An invoice as the store returns it: the row's id and time stamps around the record, and
// its revision (counted up by every write of the invoice; 0 before the first counted one).
struct StoredInvoice {
    std::int64_t id = 0;
    InvoiceRecord record;
    std::string created_at;
    std::string updated_at;
    std::int64_t revision = 0;
};

struct StoredInvoiceWithItems {
    StoredInvoice invoice;
    std::vector<LineItem> items;
};

// The business profile row (settings row 1).
struct SettingsRecord {
    std::int64_t id = 1;
    std::string business_name;
    std::string business_address;
    std::string business_phone;
    std::string business_email;
    std::string website;
    std::string logo_path;
    double default_tax_rate = 0.0;
    std::int64_t default_due_days = 30;
    std::string currency_symbol = "$";
    std::string payment_terms;
    std::string theme = "system";

    bool operator==(const SettingsRecord&) const = default;
};

// The settings' currency symbol, or "$" when there is no settings row or no symbol in it.
inline std::string currency_symbol_of(const std::optional<SettingsRecord>& settings) {
    return settings && !settings->currency_symbol.empty() ? settings->currency_symbol : "$";
}

// One row of an invoice list. The short form of the recent list has no due date,
// amount paid or update time stamp.
struct InvoiceSummary {
    std::int64_t id = 0;
    std::string invoice_number;
    std::string invoice_date;
    std::optional<std::string> due_date;
    std::string customer_name;
    double total = 0.0;
    std::optional<double> amount_paid;
    double balance_due = 0.0;
    std::string status;
    std::optional<std::string> updated_at;
};

struct CustomerRecord {
    std::int64_t id = 0;
    std::string name;
    std::string address;
    std::string phone;
    std::string email;
    // The language of the customer's documents, proposed for each new invoice to them.
    std::string document_language = std::string(DEFAULT_DOCUMENT_LANGUAGE);
};

struct DashboardMetrics {
    std::int64_t invoice_count = 0;
    double total_invoiced = 0.0;
    double total_received = 0.0;
    double outstanding = 0.0;
};

// The six status words, in the order in which they are always listed. The book keeps them in
// English; the window shows them in its language.
inline constexpr std::array<std::string_view, 6> STATUS_WORDS = {
    WINDOW_WORD("Words", "Draft", "status"),   WINDOW_WORD("Words", "Unpaid", "status"),
    WINDOW_WORD("Words", "Partial", "status"), WINDOW_WORD("Words", "Paid", "status"),
    WINDOW_WORD("Words", "Overdue", "status"), WINDOW_WORD("Words", "Void", "status")};

}  // namespace tallyforge
