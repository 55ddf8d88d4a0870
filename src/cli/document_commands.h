// The companion's commands for invoices as documents: issuing drafts and reading the trail.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "arguments.h"
#include "exporters/json_writer.h"

namespace tallyforge::cli {

// issue ID...: issues the drafts in order, one line "ID NUMBER" each; an invoice that fails
// its checks is named on `err` with the sentence, the others are still issued. Returns 1 when
// any failed.
int issue(const Invocation& inv, std::ostream& out, std::ostream& err);

// audit verify: "The trail of N events is intact." (0), or the first event or invoice that does
// not match (1). audit list [--invoice ID]: the events as JSON.
int audit(const Invocation& inv, std::ostream& out, std::ostream& err);

// The kind of kept file that an export of `inv` writes again for an issued invoice (the PDF,
// an e-invoice), or nothing for a kind an issue never keeps.
std::optional<std::string> kept_kind_of(const Invocation& inv);

// show's "document" member for an invoice that is not a draft, or for a credit note (draft or
// not); nothing for a draft invoice.
void write_document_member(exporters::JsonWriter& json, std::int64_t invoice_id);

}  // namespace tallyforge::cli
