// The window under test: a private HOME, scripted dialogs, the real main window, and small
// helpers that find widgets by objectName, type into them and click them like a user.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/invoice_page.h"
#include "app/tallyforge.h"
#include "support/scripted_dialogs.h"
#include "support/temp_home.h"

namespace tallyforge::testing {

class WindowFixture {
public:
    // Creates the window (the store in a private HOME) and shows it on the current
    // platform (offscreen in the test runs). `before_window` runs first, in the private
    // HOME, e.g. to store settings the window starts with.
    explicit WindowFixture(const std::function<void()>& before_window = {});
    ~WindowFixture();

    TempHome& home() { return home_; }
    ScriptedDialogs& dialogs() { return dialogs_; }
    app::Tallyforge& window() { return *window_; }
    // The workspace on show; fails the calling test (QVERIFY-style) through a null return
    // check in the test when the workspace is not on show.
    app::InvoicePage* workspace() const { return window_->invoice_page(); }

    // The first widget of the window with this objectName, or nullptr.
    template <typename T = QWidget>
    T* find(const QString& name) const {
        return window_->findChild<T*>(name);
    }
    template <typename T = QWidget>
    QList<T*> find_all(const QString& name) const {
        return window_->findChildren<T*>(name);
    }

    // Lets a new page's widgets show (as the event loop would) and makes the window the
    // active one, so that focus moves and keys go where a user's would.
    void activate();

    // A left click in the middle of the widget.
    static void click(QWidget* widget);
    // Clicks the window's widget with this name; false when there is none.
    bool click(const QString& name);
    // Types text key by key into the widget (non-ASCII characters as key events that
    // carry their text).
    static void type(QWidget* widget, const QString& text);
    // Focuses the widget, selects what it holds and types `text` over it.
    static void replace_text(QWidget* widget, const QString& text);
    bool set(const QString& name, const QString& text);
    // What a line edit, label, drop-down, text box or button shows.
    static QString text_of(const QWidget* widget);
    QString text(const QString& name) const;

    // Stores a settings row change before or while the window runs.
    static void store_settings(const std::function<void(SettingsRecord&)>& change);

    // On the workspace on show: types a business name (when empty), the customer name
    // and a first row "Consulting" at 100.00, enough for a save to pass every check.
    void type_minimal_invoice(const QString& customer = QStringLiteral("Acme Ltd"));

private:
    TempHome home_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<app::Tallyforge> window_;
};

}  // namespace tallyforge::testing
