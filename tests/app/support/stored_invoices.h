// Invoices put into the store the quick way for the list, dashboard, history and settings
// tests, and a scope in which the store points at another file (to make it fail).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"

namespace tallyforge::testing {

struct InvoiceSpec {
    std::string number;
    std::string date = "2025-03-01";
    std::string customer = "Acme Ltd";
    double total = 100.0;
    double paid = 0.0;
    std::string status = "Unpaid";
    double tax_rate = 0.0;
    double discount = 0.0;
    std::vector<LineItem> items = {};
};

// The full record that `spec` describes, with a business name, notes and terms filled in.
InvoiceRecord record_of(const InvoiceSpec& spec);
// Stores the invoice through the store's own save (creating the schema first); gives its id.
std::int64_t store_invoice(const InvoiceSpec& spec);
// Stores `count` plain invoices in one statement ("BULK-00001", ...), all "Unpaid".
void store_bulk_invoices(int count, double total_each);

// While it lives, the store uses `path` (a file that is no database makes every call fail).
class StoreRedirect {
public:
    explicit StoreRedirect(const std::filesystem::path& path);
    ~StoreRedirect();
    StoreRedirect(const StoreRedirect&) = delete;
    StoreRedirect& operator=(const StoreRedirect&) = delete;
};

// Writes a file that the engine refuses as "file is not a database".
std::filesystem::path write_not_a_database(const std::filesystem::path& path);
// The store's sentence for the book at `path` when it holds no database.
std::string not_a_database_text(const std::filesystem::path& path);

}  // namespace tallyforge::testing
