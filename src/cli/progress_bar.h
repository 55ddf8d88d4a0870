// A one-line progress bar for a terminal: redrawn in place, at most a few times a second.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>

namespace tallyforge::cli {

class ProgressBar {
public:
    // Draws nothing at all unless `enabled` (standard error is a terminal).
    ProgressBar(std::ostream& out, std::size_t total, bool enabled);
    // Shows `done` of the total; skipped when the last drawing is very recent.
    void update(std::size_t done);
    // Clears the line, so that what is printed next starts at its beginning.
    void finish();

private:
    void draw(std::size_t done);

    std::ostream& out_;
    std::size_t total_;
    bool enabled_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// A count with comma thousands separators: 10000 as "10,000".
std::string grouped_count(std::size_t count);

}  // namespace tallyforge::cli
