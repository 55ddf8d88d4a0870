// The rule that keeps two desks (or the window and the companion) from overwriting each
// other: a save names the update time stamp it read, and a stored invoice that changed since
// refuses the save.
#pragma once

#include <string>

namespace tallyforge::database {

// Throws UserError "This invoice was changed elsewhere at {time}. ..." when `stored_at`
// differs from `read_at`.
void refuse_if_changed(const std::string& read_at, const std::string& stored_at);

}  // namespace tallyforge::database
