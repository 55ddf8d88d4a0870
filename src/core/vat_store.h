// The store of an invoice's VAT data: line rates, categories and units, allowances and
// charges, the display choice, and the breakdown as computed when they were saved. Like every
// store function, each works inside one transaction on the books in use (either engine).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vat_lines.h"

namespace tallyforge::database {

// The invoice's VAT data; empty (no line data, no entries) for an invoice that has none,
// also in a book made before these tables.
InvoiceVat load_invoice_vat(std::int64_t invoice_id);

// The VAT data of several invoices through one connection, in the order of the ids (empty for
// an id that no invoice has): for bulk work.
std::vector<InvoiceVat> load_invoices_vat(const std::vector<std::int64_t>& invoice_ids);

// Replaces the VAT data of a saved invoice: call it after save_invoice (and after
// save_invoice_einvoice, whose category the breakdown reads for lines at a rate of 0). The
// breakdown is reckoned from the stored lines and kept beside the data. Data without anything
// new stores nothing, so the invoice stays as one of before. Throws UserError "Invoice not
// found." for an unknown id, and tax::check_vat's sentence for bad data; nothing is stored
// then. Saving what is stored already writes nothing (an issued invoice refuses any write).
void save_invoice_vat(std::int64_t invoice_id, const InvoiceVat& vat);

// One row of the breakdown as it was computed at the last save_invoice_vat.
struct StoredVatGroup {
    std::string vat_category;
    double tax_rate = 0.0;
    double taxable = 0.0;
    double tax = 0.0;
    std::string exemption_reason;

    bool operator==(const StoredVatGroup&) const = default;
};

// Empty for an invoice without VAT data.
std::vector<StoredVatGroup> load_invoice_vat_breakdown(std::int64_t invoice_id);

}  // namespace tallyforge::database
