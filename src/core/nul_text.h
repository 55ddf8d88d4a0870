// Texts the books refuse: a NUL character (U+0000). The local file would keep it and the
// server cannot, so two texts that differ only after a NUL would be one text on a server
// (two invoice numbers that clash when the book is moved there). Refused on both engines
// alike, before anything is written.
#pragma once

#include <string_view>
#include <vector>

#include "einvoice_data.h"
#include "records.h"

namespace tallyforge::database {

// Throws UserError "The {label} holds a NUL character (\u0000), ..." when `text` holds one;
// `key` is the field's key ("customer_name"), read with blanks for underscores.
void refuse_nul(std::string_view text, std::string_view key);

// Every text of the invoice and of each line.
void refuse_nul(const InvoiceRecord& invoice, const std::vector<LineItem>& items);
void refuse_nul(const EinvoiceSettings& settings);
void refuse_nul(const EinvoiceDetails& details);

}  // namespace tallyforge::database
