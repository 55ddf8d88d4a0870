// Fitting the main window to the screen it opens on: never larger than the screen's free
// space (maximised when the preferred size does not fit), and a minimum that fits it too.
#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace tallyforge::app {

struct WindowFit {
    QSize size;     // inside the frame
    QSize minimum;  // inside the frame
    bool maximised = false;
};

// The sizes for a window that prefers `preferred` and asks for at least `minimum`, on a
// screen whose free space (without panels, in device-independent pixels) is `available`,
// framed by the window manager's `frame` (the title bar above).
WindowFit fit_window(QSize preferred, QSize minimum, QSize available, QMargins frame);

// Sizes `window` by fit_window for the screen it opens on, before it is first shown; once
// shown, and whenever it moves to another screen, its minimum follows that screen and the
// real frame.
void fit_to_screen(QWidget* window, QSize preferred, QSize minimum);

}  // namespace tallyforge::app
