// Small builders for invoices used across the store tests.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "core/records.h"

namespace tallyforge::testing {

inline InvoiceRecord make_invoice(const std::string& number, const std::string& customer = "Acme",
                                  double total = 100.0, const std::string& date = "2025-03-01") {
    InvoiceRecord r;
    r.invoice_number = number;
    r.invoice_date = date;
    r.due_date = "2025-03-31";
    r.business_name = "Zed Works";
    r.customer_name = customer;
    r.subtotal = total;
    r.total = total;
    r.balance_due = total;
    return r;
}

inline LineItem make_item(const std::string& description, double price = 10.0, double qty = 1.0) {
    return {description, price, qty, price * qty, ""};
}

inline std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs one statement on a file with a connection of its own, outside the store.
inline void raw_exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(message);
}

}  // namespace tallyforge::testing
