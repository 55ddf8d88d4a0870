// The members that tell an invoice from a credit note in JSON ("type", and a credit note's
// "corrects"): show's "document" object and the JSON export's write them alike, and an
// invoice file read back keeps what they say.
#pragma once

#include <optional>

#include "core/credit_notes.h"
#include "json_reader.h"
#include "json_writer.h"

namespace tallyforge::exporters {

// "type": "invoice" or "credit_note", and for a credit note "corrects": {"id",
// "invoice_number", "invoice_date"}, into the object being written.
void write_document_type(JsonWriter& json, const std::optional<database::CreditLink>& link);

// What the "document" member of an invoice file (`root`) says: nothing for an invoice (no
// member, no "type", or "invoice"), the corrected invoice for a credit note. A member of
// another form throws UserError with a sentence that says what is wrong.
std::optional<database::CreditLink> read_document_type(const JsonValue& root);

}  // namespace tallyforge::exporters
