// The companion's credit notes: making one for an issued invoice, and the list's document type.
#pragma once

#include <ostream>
#include <vector>

#include "arguments.h"
#include "core/credit_notes.h"
#include "core/records.h"
#include "exporters/einvoice_document.h"

namespace tallyforge::cli {

// credit ID [--line POSITION=QUANTITY]... [--issue]: prints the credit note's id, and with
// --issue its number after it. A refusal throws UserError with the sentence (exit 1); with
// --issue, a credit note whose issue is refused stays as a draft, named in the sentence.
void credit(const Invocation& inv, std::ostream& out);

// The invoice that the stored invoice `invoice_id` corrects, when it is a credit note: what its
// e-invoice refers to.
std::optional<exporters::CorrectedInvoice> corrected_invoice(std::int64_t invoice_id);
std::optional<exporters::CorrectedInvoice> corrected_invoice(
    const std::optional<database::CreditLink>& link);

// Keeps the rows of `--type` (all when it was not given).
void keep_type(const Invocation& inv, std::vector<InvoiceSummary>& rows);

}  // namespace tallyforge::cli
