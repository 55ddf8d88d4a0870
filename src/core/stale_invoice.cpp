#include "stale_invoice.h"

#include <algorithm>

#include "errors.h"

namespace tallyforge::database {

void refuse_if_changed(const InvoiceReading& read, std::int64_t stored_revision,
                       const std::string& stored_at) {
    const bool same_revision = !read.revision || *read.revision == stored_revision;
    const bool same_stamp = !read.updated_at || *read.updated_at == stored_at;
    if (same_revision && same_stamp) return;
    // The time reads as a date and a clock time, without the stamp's "T".
    std::string when = stored_at;
    std::replace(when.begin(), when.end(), 'T', ' ');
    throw UserError("This invoice was changed elsewhere at " + when +
                    ". Reopen it to see the changes, or save it as a new invoice.");
}

}  // namespace tallyforge::database
