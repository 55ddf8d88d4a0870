// Following the book for the dashboard and the history.
#include "app/live_lists.h"

#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#include "app/dashboard_page.h"
#include "app/history_page.h"
#include "app/tallyforge.h"
#include "core/change_listener.h"
#include "core/database.h"

namespace tallyforge::app {
namespace {

// How often a connection to the server is moved on while there is no socket to watch.
constexpr int RETRY_TICK_MS = 200;

}  // namespace

LiveLists::LiveLists(Tallyforge& window) : QObject(&window), window_(window) {
    settle_.setSingleShot(true);
    settle_.setInterval(SETTLE_MS);
    connect(&settle_, &QTimer::timeout, this, &LiveLists::refresh);
    retry_.setInterval(RETRY_TICK_MS);
    connect(&retry_, &QTimer::timeout, this, &LiveLists::listen);
    window_.installEventFilter(this);
    follow_book();
}

LiveLists::~LiveLists() = default;

void LiveLists::follow_book() {
    notifier_.reset();
    listener_.reset();
    file_watcher_.reset();
    retry_.stop();
    listener_ = database::listen_for_changes();
    if (listener_)
        listen();
    else
        watch_file();
}

void LiveLists::listen() {
    const bool changed = listener_->take_changes();
    const int fd = listener_->socket();
    if (fd < 0) {
        // Lost or not made yet: the listener closed its socket, so stop watching it at once.
        notifier_.reset();
        if (!retry_.isActive()) retry_.start();
    } else {
        retry_.stop();
        if (!notifier_ || notifier_->socket() != fd) {
            notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            connect(notifier_.get(), &QSocketNotifier::activated, this, &LiveLists::listen);
        }
    }
    if (changed) this->changed();
}

void LiveLists::watch_file() {
    // The local store keeps no connection between calls, so the file itself is watched:
    // every change writes it, and the journal beside it comes and goes in its folder. A
    // restore puts a new file in its place, which a watch on the old one would miss; the
    // folder's watch sees that, and each event sets the file's watch on what is there now.
    const QString file = QString::fromStdString(database::database_path().string());
    const QString folder = QFileInfo(file).absolutePath();
    file_watcher_ = std::make_unique<QFileSystemWatcher>();
    const auto rewatch = [this, file] {
        file_watcher_->removePath(file);
        if (QFileInfo::exists(file)) file_watcher_->addPath(file);
        changed();
    };
    connect(file_watcher_.get(), &QFileSystemWatcher::fileChanged, this, rewatch);
    connect(file_watcher_.get(), &QFileSystemWatcher::directoryChanged, this, rewatch);
    if (QFileInfo::exists(folder)) file_watcher_->addPath(folder);
    if (QFileInfo::exists(file)) file_watcher_->addPath(file);
}

void LiveLists::changed() {
    if (!settle_.isActive()) settle_.start();
}

void LiveLists::refresh() {
    if (!window_.isVisible() || window_.isMinimized()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    // Only the page on show is found: a page switched away from has already left the window.
    // The workspace and the settings are built afresh whenever they are shown, and what is
    // typed on them is never touched from here.
    if (auto* page = window_.findChild<DashboardPage*>()) page->refresh_dashboard();
    if (auto* page = window_.findChild<HistoryPage*>()) page->refresh_live();
}

bool LiveLists::eventFilter(QObject* watched, QEvent* event) {
    if (stale_ && (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange))
        changed();  // once the window is back in sight
    return QObject::eventFilter(watched, event);
}

}  // namespace tallyforge::app
