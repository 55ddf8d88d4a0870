// The invoice history page.
#include "app/history_page.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <exception>
#include <string>

#include "app/dialogs.h"
#include "app/einvoice_section.h"
#include "app/export_actions.h"
#include "app/invoice_list_view.h"
#include "app/invoice_page.h"
#include "app/long_work.h"
#include "app/palette.h"
#include "app/statement_import.h"
#include "app/stored_words.h"
#include "app/tallyforge.h"
#include "app/text_fit.h"
#include "app/window_behaviour.h"
#include "app/window_words.h"
#include "core/app_paths.h"
#include "core/credit_notes.h"
#include "core/database.h"
#include "core/document_state.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/vat_store.h"
#include "exporters/document_writers.h"

namespace tallyforge::app {
namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// Builds one of the page's buttons: its object name, a width from fix_width_to_text with the given
// width, a height of 30 and a pointing-hand cursor.
QPushButton* action_button(QWidget* parent, const QString& text, const char* name, int width) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    fix_width_to_text(button, width);
    button->setFixedHeight(30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The currency symbol shown in the list and in the register comes from the stored settings.
std::string settings_currency_symbol() {
    return currency_symbol_of(database::load_settings());
}

// Everything a duplicate needs, read before the page is left, so that a failed read
// leaves the history on show.
struct DuplicateSource {
    StoredInvoiceWithItems source;
    FormValues values;
    EinvoiceDetails einvoice;
    InvoiceVat vat;
};

// Copies the buyer, seller, texts and rates of the stored invoice, but gives the copy a new number
// generated for today, today's date, and a due date today plus the default due days. For example,
// a default of 14 days puts the due date two weeks from today, and 30 days is used when no
// settings are stored. Payment is reset to nothing paid and "Unpaid".
DuplicateSource read_duplicate_source(std::int64_t invoice_id) {
    DuplicateSource d;
    d.source = database::get_invoice(invoice_id);
    const InvoiceRecord& src = d.source.invoice.record;
    const QDate today = QDate::currentDate();
    const auto settings = database::load_settings();
    const std::int64_t due_days = settings ? settings->default_due_days : 30;
    const QString today_text = today.toString(Qt::ISODate);

    FormValues& v = d.values;
    v.business_name = qtext(src.business_name);
    v.logo_path = qtext(src.logo_path);
    v.invoice_number = qtext(database::generate_invoice_number(today_text.toStdString()));
    v.invoice_date = today_text;
    v.due_date = today.addDays(due_days).toString(Qt::ISODate);
    v.customer_name = qtext(src.customer_name);
    v.customer_phone = qtext(src.customer_phone);
    v.customer_email = qtext(src.customer_email);
    v.customer_address = qtext(src.customer_address);
    v.document_language = qtext(src.document_language);
    v.tax_rate = qtext(invoice_rules::general_number_text(src.tax_rate));
    // A zero discount leaves the field empty rather than showing "0.00".
    v.discount = src.discount == 0.0 ? QString() : qtext(invoice_rules::two_decimal_text(src.discount));
    v.amount_paid = QString();
    v.status = QStringLiteral("Unpaid");
    v.notes = qtext(src.notes);
    v.payment_terms = qtext(src.payment_terms);
    // The buyer's e-invoice details come along; the new invoice delivers on its own date and
    // has its own invoicing period and attachments.
    d.einvoice = database::load_invoice_einvoice(invoice_id);
    d.vat = database::load_invoice_vat(invoice_id);
    d.einvoice.delivery_date.clear();
    d.einvoice.period_start.clear();
    d.einvoice.period_end.clear();
    d.einvoice.attachments.clear();
    return d;
}

}  // namespace

// Builds the page: the search and filter row, the action row, then the invoice list filling the
// rest, and loads the list at once.
HistoryPage::HistoryPage(Tallyforge& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(QStringLiteral("history_page"));
    auto* page_grid = new QGridLayout(this);
    page_grid->setContentsMargins(24, 20, 24, 20);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("history_card"));
    card(panel);
    page_grid->addWidget(panel, 0, 0);
    page_grid->setRowStretch(0, 1);
    page_grid->setColumnStretch(0, 1);

    auto* card_grid = new QGridLayout(panel);
    card_grid->setContentsMargins(0, 0, 0, 0);
    card_grid->setSpacing(0);
    card_grid->setColumnStretch(0, 1);
    // Row 2, the list, takes all the extra height.
    card_grid->setRowStretch(2, 1);

    // These rows must come before the list's wiring below: they create history_search_, which gets
    // the event filter, and fill selection_actions_, which _update_actions enables.
    _build_controls_row(card_grid);
    _build_actions_row(card_grid);

    history_tree_ = new InvoiceListView(panel, 520);
    history_tree_->setObjectName(QStringLiteral("history_tree"));
    history_tree_->setAccessibleName(Words::tr("Invoices"));
    history_tree_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* tree_box = new QHBoxLayout;
    tree_box->setContentsMargins(16, 0, 16, 16);
    tree_box->addWidget(history_tree_);
    card_grid->addLayout(tree_box, 2, 0);
    connect(history_tree_, &InvoiceListView::open_requested, this, &HistoryPage::history_open);
    _add_credit_menu();
    history_tree_->enable_sorting();
    // Both a changed selection and a reset model re-evaluate which actions are enabled.
    connect(history_tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryPage::_update_actions);
    connect(&history_tree_->invoice_model(), &QAbstractItemModel::modelReset, this,
            &HistoryPage::_update_actions);
    // The page watches keys on both widgets; see eventFilter for Down and Delete.
    history_search_->installEventFilter(this);
    history_tree_->installEventFilter(this);

    // Every change of the search text, typed, deleted or pasted, re-queries the list.
    connect(history_search_, &QLineEdit::textChanged, this, &HistoryPage::refresh_history);
    // Loads the first page, then disables the selection's buttons until a row is chosen.
    refresh_history();
    _update_actions();
    // Reached by Ctrl+F among others: the search takes the typing at once.
    history_search_->setFocus();
}

void HistoryPage::_build_controls_row(QGridLayout* card_grid) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 16, 16, 8);
    row->setSpacing(0);

    history_search_ = new QLineEdit(this);
    history_search_->setObjectName(QStringLiteral("history_search"));
    history_search_->setPlaceholderText(
        Words::tr("Search invoice number, customer, date, or status"));
    history_search_->setAccessibleName(Words::tr("Search invoices"));
    history_search_->setFixedHeight(38);
    row->addWidget(history_search_, 1);
    row->addSpacing(8 + 4);

    history_status_ = new QComboBox(this);
    history_status_->setObjectName(QStringLiteral("history_status"));
    // The status filter takes typed text as well as listed entries; stored_status maps what it
    // shows when the list loads.
    history_status_->setEditable(true);
    name_field(history_status_, Words::tr("Status filter"));
    // What is typed stays as typed: no completion and no new list entries.
    history_status_->setCompleter(nullptr);
    history_status_->setInsertPolicy(QComboBox::NoInsert);
    add_status_items(history_status_, true);
    history_status_->setCurrentIndex(0);
    history_status_->setFixedWidth(130);
    history_status_->setFixedHeight(38);
    // On an editable drop-down, textActivated fires on a picked entry or on Enter, not on each
    // typed character.
    connect(history_status_, &QComboBox::textActivated, this, &HistoryPage::refresh_history);
    row->addWidget(history_status_);
    row->addSpacing(4 + 4);
    _build_type_filter(row);

    auto* refresh = action_button(this, Words::tr("Refresh"), "history_refresh", 90);
    refresh->setFixedHeight(38);
    primary_button(refresh);
    connect(refresh, &QPushButton::clicked, this, &HistoryPage::refresh_history);
    row->addWidget(refresh);
    row->addSpacing(6);

    // Beside the search rather than among the selection's actions: it works on the whole
    // book, and the actions' row is full at the smallest window.
    auto* statement = action_button(this, Words::tr("Import bank statement\u2026"),
                                    "history_import_statement", 170);
    statement->setFixedHeight(38);
    secondary_button(statement);
    connect(statement, &QPushButton::clicked, this, &HistoryPage::history_import_statement);
    row->addWidget(statement);

    card_grid->addLayout(row, 0, 0);
}

void HistoryPage::_build_actions_row(QGridLayout* card_grid) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 8);
    row->setSpacing(6);
    struct Action {
        const char* text;
        const char* name;
        void (HistoryPage::*run)();
    };
    // The texts are only marked for translation here; Words::tr translates them when each button
    // is made.
    const Action actions[] = {
        {QT_TRANSLATE_NOOP("Words", "Open"), "history_open", &HistoryPage::history_open},
        {QT_TRANSLATE_NOOP("Words", "Duplicate"), "history_duplicate",
         &HistoryPage::history_duplicate},
        {QT_TRANSLATE_NOOP("Words", "Mark paid"), "history_mark_paid",
         &HistoryPage::history_mark_paid},
        {QT_TRANSLATE_NOOP("Words", "Issue\u2026"), "history_issue", &HistoryPage::history_issue},
        {QT_TRANSLATE_NOOP("Words", "Export register"), "history_export_register",
         &HistoryPage::history_export_register},
    };
    for (const Action& a : actions) {
        auto* button = action_button(this, Words::tr(a.text), a.name, 110);
        secondary_button(button);
        connect(button, &QPushButton::clicked, this, a.run);
        row->addWidget(button);
        // Every button but "Export register" needs a selected row; the register exports the
        // search's matches instead.
        if (a.run != &HistoryPage::history_export_register) selection_actions_.push_back(button);
    }
    row->addStretch(1);
    auto* remove = action_button(this, Words::tr("Delete"), "history_delete", 90);
    danger_button(remove);
    connect(remove, &QPushButton::clicked, this, &HistoryPage::history_delete);
    row->addWidget(remove);
    // Delete also acts on the selection, so it joins the buttons _update_actions enables.
    selection_actions_.push_back(remove);
    card_grid->addLayout(row, 1, 0);
}

void HistoryPage::_update_actions() {
    const bool selected = history_tree_ && history_tree_->selectionModel()->hasSelection();
    for (QPushButton* button : selection_actions_) button->setEnabled(selected);
}

bool HistoryPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only unmodified keys are handled; the keypad flag is ignored so keypad arrows and Del count
    // too.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // Down in the search moves into the list. On an empty list the key goes on to the search box;
    // with no current row, the first row becomes current without being selected.
    if (watched == history_search_ && key->key() == Qt::Key_Down) {
        if (history_tree_->invoice_model().rowCount() == 0) return false;
        if (!history_tree_->currentIndex().isValid())
            history_tree_->selectionModel()->setCurrentIndex(
                history_tree_->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        history_tree_->setFocus(Qt::TabFocusReason);  // the current row becomes the selection
        return true;
    }
    // Delete in the list runs the same path as the Delete button, question included.
    if (watched == history_tree_ && key->key() == Qt::Key_Delete) {
        history_delete();
        return true;
    }
    return false;
}

// The user-driven reload: a failure empties the list and shows the error.
void HistoryPage::refresh_history() {
    if (!history_tree_) return;
    try {
        _load_list();
    } catch (const std::exception& e) {
        // The rows of the last search would no longer match what the fields show.
        history_tree_->invoice_model().clear();
        window_.dialogs().error(this, Words::tr("Cannot load invoices"),
                                QString::fromStdString(e.what()));
    }
}

// A reload nobody asked for, used after background changes: reload_in_place receives the load and
// failures are dropped.
void HistoryPage::refresh_live() {
    if (!history_tree_) return;
    try {
        history_tree_->reload_in_place([this] { _load_list(); });
    } catch (const std::exception&) {
        // Nobody asked for this refresh: the rows stay as they were, and the user's next
        // action on the store reports what is wrong.
    }
}

// Installs a paged source in place of loading rows directly.
void HistoryPage::_load_list() {
    // The list is read a page at a time as it scrolls, so a keystroke on a large book costs
    // one page, not the whole book.
    auto load_page = [this, search = history_search_->text().toStdString(),
                      status = stored_status(history_status_->currentText()).toStdString(),
                      types = _type_filter()](const InvoiceSummary* after, int limit) {
        std::optional<database::ListPosition> position;
        // The next page starts after the last row shown, named by its date and id; the first page
        // has no position.
        if (after) position = database::ListPosition{after->invoice_date, after->id};
        try {
            return types.page(search, status, position, limit);
        } catch (const std::exception& e) {
            // A later page is asked for while the view scrolls: the box waits until the loop is
            // idle. The first page's failure is shown by refresh_history itself.
            if (after)
                QTimer::singleShot(0, this, [this, message = QString::fromStdString(e.what())] {
                    window_.dialogs().error(this, Words::tr("Cannot load invoices"), message);
                });
            // The failure is rethrown to the model in every case.
            throw;
        }
    };
    // The currency symbol is read once per load and applies to every page.
    history_tree_->invoice_model().set_paged_source(load_page, settings_currency_symbol());
}

// The first selected row's id; with none, an information box tells the user to select one and
// nothing is returned.
std::optional<std::int64_t> HistoryPage::_history_id() {
    const auto id = history_tree_->first_selected_id();
    if (!id) {
        window_.dialogs().information(this, Words::tr("Invoice history"),
                                      Words::tr("Select an invoice first."));
    }
    return id;
}

void HistoryPage::history_open() {
    const auto id = _history_id();
    // Opening switches pages and so destroys this page: nothing of it is touched after.
    if (id) window_.load_invoice(*id);
}

// Credit notes are handed to _duplicate_credit_note; anything else is read completely before the
// page switch, so a failed read leaves the history showing its error.
void HistoryPage::history_duplicate() {
    const auto id = _history_id();
    if (!id) return;
    if (_duplicate_credit_note(*id)) return;
    DuplicateSource d;
    try {
        d = read_duplicate_source(*id);
    } catch (const std::exception& e) {
        window_.dialogs().error(this, Words::tr("Duplicate failed"),
                                QString::fromStdString(e.what()));
        return;
    }
    // The page switch destroys this page; only locals are used from here on.
    Tallyforge& window = window_;
    // No stored invoice is tied to the form, and the copied values, VAT, items and e-invoice
    // details are set on it, in that order.
    InvoicePage& workspace = window.show_invoice_page();
    workspace.set_current_invoice_id(std::nullopt);
    workspace.fill_form(d.values);
    workspace.set_vat(d.vat);
    workspace.replace_items(d.source.items, false);
    workspace.einvoice_section()->set_details(d.einvoice);
    workspace.set_save_state(Words::tr("Duplicated from %1 \u2022 not saved")
                                 .arg(qtext(d.source.invoice.record.invoice_number)));
    workspace.mark_unchanged();  // leaving the untouched copy loses nothing typed
    workspace.focus_first_field();
}

void HistoryPage::history_mark_paid() {
    _change_selected(Words::tr("Mark paid"),
                     Words::tr("Set this invoice balance to $0 and status to Paid?"),
                     Words::tr("Mark paid failed"), &database::mark_invoice_paid);
}

// The callback reloads the list once the import has run.
void HistoryPage::history_import_statement() {
    import_bank_statement(this, window_.dialogs(), [this] { refresh_history(); });
}

// Also reached by the Delete key in the list.
void HistoryPage::history_delete() {
    // An issued invoice is not offered for deletion: the box says why.
    if (const auto id = history_tree_->first_selected_id()) {
        try {
            // refuse_if_issued throws a UserError whose text explains why an issued invoice stays;
            // the box shows it and nothing is asked.
            database::refuse_if_issued(*id);
        } catch (const UserError& e) {
            window_.dialogs().error(this, Words::tr("Delete invoice"),
                                    QString::fromStdString(e.what()));
            return;
        } catch (const std::exception&) {
            // Unreadable now: the delete below reports it.
        }
    }
    _change_selected(Words::tr("Delete invoice"),
                     Words::tr("Permanently delete the selected invoice?"),
                     Words::tr("Delete failed"), &database::delete_invoice);
}

// Shared path for single-invoice changes: requires a selection, asks the question, runs the
// change, and reloads the list only after success.
void HistoryPage::_change_selected(const QString& title, const QString& question,
                                   const QString& failure_title, void (*change)(std::int64_t)) {
    const auto id = _history_id();
    if (!id) return;
    if (!window_.dialogs().question(this, title, question)) return;
    try {
        change(*id);
    } catch (const std::exception& e) {
        window_.dialogs().error(this, failure_title, QString::fromStdString(e.what()));
        return;
    }
    refresh_history();
}

void HistoryPage::history_export_register() {
    Dialogs& dialogs = window_.dialogs();
    QString folder;  // where the register goes, once chosen: named by a failure box
    try {
        // The register takes the search text and status but not the type filter, so credit notes
        // and invoices both come along.
        auto rows =
            database::list_invoices(history_search_->text().toStdString(),
                                    stored_status(history_status_->currentText()).toStdString());
        if (rows.empty()) {
            dialogs.information(this, Words::tr("Export register"),
                                Words::tr("There are no matching invoices to export."));
            return;
        }
        // count_credit_notes_negative adjusts the rows in place before they are written.
        database::count_credit_notes_negative(rows);
        FileRequest request;
        request.title = Words::tr("Save invoice register");
        request.start_folder = QString::fromStdString(app_paths::exports_dir().string());
        // The proposed name carries today's ISO date.
        request.proposed_name = QStringLiteral("ZV-Invoice-Register-%1.xlsx")
                                    .arg(QDate::currentDate().toString(Qt::ISODate));
        request.default_extension = QStringLiteral(".xlsx");
        request.filters = {{Words::tr("Excel workbook"), {QStringLiteral("*.xlsx")}}};
        const QString path = dialogs.save_file(this, request);
        // An empty path means the dialog was cancelled: nothing is written.
        if (path.isEmpty()) return;
        const std::filesystem::path destination(path.toStdString());
        // The folder is known from here on, so a later failure box names it; failures before this
        // point show only the error's text.
        folder = QString::fromStdString(destination.parent_path().string());
        const std::string currency = settings_currency_symbol();
        // A cancelled write shows no "exported" box.
        if (run_long_work(this, {Words::tr("Export register"), Words::tr("Writing the invoice register…")},
                          [&](const ProgressCallback& progress) {
                              exporters::document_writers().export_invoice_register(rows, destination, currency, progress);
                          }) == WorkOutcome::cancelled)
            return;
        announce_created_file(dialogs, this, Words::tr("Register exported"), path);
    } catch (const std::exception& e) {
        dialogs.error(this, Words::tr("Export failed"), file_failure_text(e, folder));
    }
}

}  // namespace tallyforge::app
