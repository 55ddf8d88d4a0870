// The main window's size and minimum from the screen it is on.
#include "app/screen_fit.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tallyforge::app {
namespace {

// Before the window is shown its frame is unknown: room is kept for a usual title bar and
// border, and the minimum is corrected once the window manager has framed the window.
constexpr QMargins ASSUMED_FRAME{4, 36, 4, 4};

QMargins frame_of(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (!handle || !window->isVisible()) return ASSUMED_FRAME;
    return handle->frameMargins();
}

QSize available_for(const QWidget* window) {
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry().size() : QSize();
}

// Keeps the minimum of a shown window in step with its screen and frame.
class MinimumFollowsScreen : public QObject {
public:
    MinimumFollowsScreen(QWidget* window, QSize minimum)
        : QObject(window), window_(window), minimum_(minimum) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !watching_) {
            watching_ = true;
            connect(window_->windowHandle(), &QWindow::screenChanged, this, [this] { refit(); });
            // The frame is known once the window manager has placed the window.
            QTimer::singleShot(0, this, [this] { refit(); });
        }
        return false;
    }

private:
    void refit() {
        const QSize available = available_for(window_);
        if (available.isEmpty()) return;
        window_->setMinimumSize(
            fit_window(minimum_, minimum_, available, frame_of(window_)).minimum);
    }

    QWidget* window_;
    QSize minimum_;
    bool watching_ = false;
};

}  // namespace

WindowFit fit_window(QSize preferred, QSize minimum, QSize available, QMargins frame) {
    const QSize room = available.shrunkBy(frame).expandedTo({1, 1});
    WindowFit fit;
    fit.maximised = preferred.width() > room.width() || preferred.height() > room.height();
    fit.size = preferred.boundedTo(room);
    fit.minimum = minimum.boundedTo(room);
    return fit;
}

void fit_to_screen(QWidget* window, QSize preferred, QSize minimum) {
    const QSize available = available_for(window);
    const WindowFit fit = available.isEmpty()
                              ? WindowFit{preferred, minimum, false}
                              : fit_window(preferred, minimum, available, frame_of(window));
    window->setMinimumSize(fit.minimum);
    window->resize(fit.size);
    if (fit.maximised) window->setWindowState(window->windowState() | Qt::WindowMaximized);
    new MinimumFollowsScreen(window, minimum);
}

}  // namespace tallyforge::app
