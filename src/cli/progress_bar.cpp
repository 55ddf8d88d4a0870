// Progress on standard error while a long command works through its list.
#include "progress_bar.h"

#include <string>

namespace tallyforge::cli {
namespace {

constexpr int BAR_WIDTH = 30;
constexpr auto REDRAW_EVERY = std::chrono::milliseconds(100);

}  // namespace

std::string grouped_count(std::size_t count) {
    std::string digits = std::to_string(count);
    // Commas go in from the right, so positions still to be used don't shift. "1234567" gets one
    // at 4 and then one at 1, giving "1,234,567".
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
    return digits;
}

ProgressBar::ProgressBar(std::ostream& out, std::size_t total, bool enabled)
    : out_(out), total_(total), enabled_(enabled && total > 0) {}

void ProgressBar::update(std::size_t done) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first drawing and the one where done reaches the total always happen. Between them, the
    // bar is redrawn at most once every 100 ms.
    if (drawn_ && now - last_ < REDRAW_EVERY && done < total_) return;
    last_ = now;
    draw(done);
}

void ProgressBar::draw(std::size_t done) {
    // total_ is above zero here, because the constructor disables an empty bar. For example, 50 of
    // 200 fills 1500 / 200 = 7 cells.
    const int filled = static_cast<int>(done * BAR_WIDTH / total_);
    out_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(BAR_WIDTH - filled), '-') << "] "
         << grouped_count(done) << " / " << grouped_count(total_) << std::flush;
    drawn_ = true;
}

void ProgressBar::finish() {
    if (!drawn_) return;
    // The carriage return and the erase-to-end-of-line escape wipe the bar from the line.
    out_ << "\r\033[K" << std::flush;
    drawn_ = false;
}

}  // namespace tallyforge::cli
