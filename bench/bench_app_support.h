// Pieces the window benchmarks share: dialogs that never block, and driving the event loop
// and the keyboard the way a user's session would.
#pragma once

#include <QApplication>
#include <QKeyEvent>

#include <stdexcept>

#include "app/dialogs.h"

namespace tallyforge::bench {

// No box is expected while measuring: an error box fails the run, the rest answer "no"
// (or "Discard").
class SilentDialogs : public app::Dialogs {
public:
    void information(QWidget*, const QString&, const QString&) override {}
    void error(QWidget*, const QString&, const QString& text) override {
        throw std::runtime_error(text.toStdString());
    }
    bool question(QWidget*, const QString&, const QString&) override { return false; }
    // Leaving typed work goes on without saving it, as a page switch measures.
    app::SaveChoice save_question(QWidget*, const QString&, const QString&) override {
        return app::SaveChoice::discard;
    }
    app::CreatedChoice file_created(QWidget*, const QString&, const QString&) override {
        return app::CreatedChoice::ok;
    }
    std::optional<QString> password(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString open_file(QWidget*, const app::FileRequest&) override { return {}; }
    QString save_file(QWidget*, const app::FileRequest&) override { return {}; }
    std::optional<database::CreditRequest> credit_note(QWidget*, const app::CreditOffer&) override {
        return std::nullopt;
    }
};

// Runs what the event loop would run next: deleting the page left, layout, painting.
inline void settle() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

inline void send_key(QWidget* target, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

}  // namespace tallyforge::bench
