// An invoice left unsaved when the desktop session ended: kept as a file in the data folder,
// never in the books, and offered when the program starts next.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/invoice_form.h"
#include "core/database.h"
#include "core/einvoice_data.h"

namespace tallyforge::app {

class InvoicePage;

struct InvoiceDraft {
    FormValues values;
    std::vector<LineTexts> lines;
    EinvoiceDetails details;
    InvoiceVat vat;  // the lines' rates and units, discounts and charges before tax
    // The stored invoice it edits and its revision and time stamp when that was read, or
    // nothing for a new invoice.
    std::optional<std::int64_t> invoice_id;
    database::InvoiceReading read;
    // The shared books' name it belongs to; empty for this computer's own file.
    std::string books;
};

// "unsaved-invoice.json" in the data folder.
std::filesystem::path draft_path();

// Replaces any earlier draft; throws std::runtime_error when the file cannot be written.
void write_draft(const InvoiceDraft& draft);
// Nothing when there is no draft or it cannot be read as one.
std::optional<InvoiceDraft> read_draft();
void remove_draft();

// The workspace's form as a draft, and a draft put back into a (freshly built) workspace,
// every text as it was typed; the page then counts as having unsaved changes.
InvoiceDraft draft_of(const InvoicePage& page);
void open_draft(InvoicePage& page, const InvoiceDraft& draft);

}  // namespace tallyforge::app
