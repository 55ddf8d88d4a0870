// The rule that keeps two desks (or the window and the companion) from overwriting each
// other: a save names the revision and update time stamp it read, and a stored invoice that
// changed since refuses the save.
#pragma once

#include <cstdint>
#include <string>

#include "database.h"

namespace tallyforge::database {

// Throws UserError "This invoice was changed elsewhere at {time}. ..." when the stored
// revision or updated_at differs from what `read` holds of it (what it lacks is not compared).
void refuse_if_changed(const InvoiceReading& read, std::int64_t stored_revision,
                       const std::string& stored_at);

}  // namespace tallyforge::database
