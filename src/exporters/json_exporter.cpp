// The JSON invoice file.
#include "json_exporter.h"

#include "common.h"
#include "core/database.h"
#include "output_file.h"
#include "record_json.h"
#include "vat_json.h"

namespace tallyforge::exporters {

// Delegates with no credit link, so the file is written as a plain invoice.
void export_invoice_json(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                         const std::filesystem::path& output_path) {
    export_invoice_json(invoice, items, output_path, std::nullopt);
}

// A default-constructed InvoiceVat passes no VAT data, so no VAT keys, allowances or charges are
// written.
void export_invoice_json(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                         const std::filesystem::path& output_path,
                         const std::optional<database::CreditLink>& credit) {
    export_invoice_json(invoice, items, InvoiceVat{}, output_path, credit);
}

void export_invoice_json(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                         const InvoiceVat& vat, const std::filesystem::path& output_path,
                         const std::optional<database::CreditLink>& credit) {
    // Runs first, before the output path is touched at all.
    require_finite_amounts(invoice, items);
    // The local clock is read once, to the second, with no zone.
    const std::string generated_at = database::local_timestamp();
    // The whole text is built in memory and written in one call. write_output_file creates missing
    // parent folders and truncates an existing file.
    write_output_file(output_path, invoice_file_json(invoice, items, vat, generated_at, credit));
}

}  // namespace tallyforge::exporters
