#include "stale_invoice.h"

#include <algorithm>

#include "errors.h"

namespace tallyforge::database {

void refuse_if_changed(const std::string& read_at, const std::string& stored_at) {
    if (read_at == stored_at) return;
    // The time reads as a date and a clock time, without the stamp's "T".
    std::string when = stored_at;
    std::replace(when.begin(), when.end(), 'T', ' ');
    throw UserError("This invoice was changed elsewhere at " + when +
                    ". Reopen it to see the changes, or save it as a new invoice.");
}

}  // namespace tallyforge::database
