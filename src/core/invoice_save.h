// Saving an invoice whole: its row, its lines, its e-invoice details and its VAT data in one
// transaction, so that a refusal or a failure of any part leaves the stored invoice as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "database.h"
#include "einvoice_data.h"
#include "records.h"
#include "vat_lines.h"

namespace tallyforge::database {

// The data kept beside the invoice's row; a part left out stays as it is stored.
struct InvoiceAttachments {
    std::optional<EinvoiceDetails> einvoice;
    std::optional<InvoiceVat> vat;
};

// save_invoice, then save_invoice_einvoice and save_invoice_vat for the parts given, with
// their refusals, as one transaction: either all of it is stored or none of it. `saved` is
// written only when everything was.
std::int64_t save_invoice_whole(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                const InvoiceAttachments& attachments,
                                std::optional<std::int64_t> invoice_id = std::nullopt,
                                const InvoiceReading& read = {}, InvoiceReading* saved = nullptr);

}  // namespace tallyforge::database
