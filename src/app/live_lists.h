// Lists that follow the book: when another desk or program changes it, the dashboard and the
// history on show are refreshed in place, keeping what the user typed, picked and scrolled to.
// Shared books are heard from the server's notices; the local file is watched on disk.
#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

class QFileSystemWatcher;
class QSocketNotifier;

namespace tallyforge::database {
class ChangeListener;
}

namespace tallyforge::app {

class Tallyforge;

class LiveLists : public QObject {
    Q_OBJECT
public:
    // Bursts of changes are taken together: at most one refresh per this many milliseconds.
    static constexpr int SETTLE_MS = 300;

    explicit LiveLists(Tallyforge& window);
    ~LiveLists() override;

    // Starts following the book in use, forgetting the one followed before: for a window
    // whose store was pointed at another location.
    void follow_book();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The book may have changed: one refresh after the settling time.
    void changed();
    // Refreshes the dashboard or history on show; a window out of sight waits until shown.
    void refresh();
    // Reads the listener and keeps the socket watch and the retry ticks in step with it.
    void listen();
    void watch_file();

    Tallyforge& window_;
    QTimer settle_;
    bool stale_ = false;  // a change came while the window was out of sight
    // Shared books.
    std::unique_ptr<database::ChangeListener> listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer retry_;  // moves a connection on while there is no socket to watch
    // The local file.
    std::unique_ptr<QFileSystemWatcher> file_watcher_;
};

}  // namespace tallyforge::app
