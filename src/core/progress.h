// Progress of long work, reported to whoever waits for it: the window's progress dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace tallyforge {

// Called now and then with how much of the work is done; `total` may change as the work
// learns its size. It may throw Cancelled to stop the work, which then leaves what it was
// writing as it was before it began.
using ProgressCallback = std::function<void(std::int64_t done, std::int64_t total)>;

// Work stopped at the user's request.
class Cancelled : public std::runtime_error {
public:
    Cancelled() : std::runtime_error("Cancelled.") {}
};

}  // namespace tallyforge
