// The main window: sidebar with navigation, top bar with page title and quick status, the
// content area in which exactly one page is built at a time, and the application shortcuts.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <map>

#include "core/books_config.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tallyforge::app {

class Dialogs;
class InvoicePage;
class LiveLists;
class SettingsPage;

class Tallyforge : public QMainWindow {
    Q_OBJECT
public:
    // Start-up: creates the schema and settings row, applies the stored appearance, then
    // builds the shell and shows the dashboard. A store that cannot be opened throws
    // (DatabaseError, std::filesystem::filesystem_error) before anything is built.
    // `dialogs` must outlive the window.
    explicit Tallyforge(Dialogs& dialogs, QWidget* parent = nullptr);
    ~Tallyforge() override;

    Dialogs& dialogs() { return dialogs_; }
    // Keeps the dashboard and the history in step with changes made elsewhere.
    LiveLists& live_lists() { return *live_lists_; }

    // Page switches. Each sets the page key, title and quick status, highlights the
    // navigation entry, destroys the page on show and builds the new one afresh inside the
    // content area. Pages are built as `XPage(Tallyforge&, QWidget* parent)` and need do
    // nothing of the switch themselves.
    void show_dashboard();
    void show_history();
    void show_settings();
    // The workspace, freshly built and empty; new_invoice, load_invoice and the history's
    // duplicate fill it right afterwards.
    InvoicePage& show_invoice_page();

    // A fresh invoice with its defaults, replacing whatever is on the workspace unasked.
    void new_invoice();
    // Opens a stored invoice for editing. A failed read shows "Open failed" and leaves the
    // page on show as it was.
    void load_invoice(std::int64_t invoice_id);

    // The workspace when it is the page on show, otherwise nullptr.
    InvoicePage* invoice_page() const;

    // Before the page on show goes at the user's wish (a sidebar entry, a shortcut, closing
    // the window): an invoice or settings card with unsaved changes asks "Save", "Discard"
    // or "Cancel". False when the user cancels or the save fails: the page stays.
    bool leave_page();
    // The desktop session ends: nothing is asked or saved, but an invoice with unsaved
    // changes is kept as a draft, offered at the next start.
    void keep_unsaved_work();
    // At start, after the window is shown: a draft left at a session end is offered, and
    // taken away whether it is opened or not.
    void offer_draft();

    // "dashboard", "invoice", "history" or "settings".
    const QString& current_page() const { return current_page_; }
    QString page_title() const;
    QString quick_status() const;
    void set_quick_status(const QString& text);

    // Which place chose the books this window works on: --database, TALLYFORGE_DATABASE, the
    // choice saved on the settings page, or none (the program's own file). Read from the
    // environment and books.conf at start; the program sets command_line when --database
    // was given.
    database::BooksSource books_source() const { return books_source_; }
    void set_books_source(database::BooksSource source) { books_source_ = source; }
    // After the store was pointed at other books: their appearance, and the dashboard built
    // from them. Nothing of the books left stays on show.
    void books_switched();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void _setup_styles();
    void _build_shell();
    QFrame* _build_sidebar();
    QFrame* _build_top_bar();
    void _bind_shortcuts();
    void _set_active_nav(const QString& key);
    // Removes the page on show and gives back a fresh, empty page frame.
    QFrame* _clear_page();
    // Steps 1 to 4 of every page switch; returns the fresh page frame of step 5.
    QFrame* _switch_page(const QString& key, const QString& title, const QString& status);

    Dialogs& dialogs_;
    QString current_page_;
    std::map<QString, QPushButton*> nav_buttons_;
    QFrame* content_ = nullptr;
    QPointer<QFrame> page_frame_;
    QLabel* page_title_ = nullptr;
    QLabel* quick_status_ = nullptr;
    QPointer<InvoicePage> invoice_page_;
    QPointer<SettingsPage> settings_page_;
    // Set once the desktop session ends: the window then closes without a question.
    bool session_ending_ = false;
    database::BooksSource books_source_;
    LiveLists* live_lists_ = nullptr;
};

}  // namespace tallyforge::app
