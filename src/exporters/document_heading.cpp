#include "document_heading.h"

namespace tallyforge::exporters {

DocumentHeading document_heading(const std::optional<database::CreditLink>& credit) {
    if (!credit) return {"INVOICE", "Invoice #", {}};
    return {"CREDIT NOTE", "Credit note #",
            "Corrects invoice " + credit->corrects_number + " of " + credit->corrects_date};
}

}  // namespace tallyforge::exporters
