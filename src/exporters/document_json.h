// The members that tell an invoice from a credit note in JSON ("type", and a credit note's
// "corrects"): show's "document" object and the JSON export's write them alike.
#pragma once

#include <optional>

#include "core/credit_notes.h"
#include "json_writer.h"

namespace tallyforge::exporters {

// "type": "invoice" or "credit_note", and for a credit note "corrects": {"id",
// "invoice_number", "invoice_date"}, into the object being written.
void write_document_type(JsonWriter& json, const std::optional<database::CreditLink>& link);

}  // namespace tallyforge::exporters
