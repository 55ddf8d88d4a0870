// The history's credit notes: the "Type" filter, the context menu's "Credit note…" and the
// duplicate of a credit note.
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>

#include "app/dialogs.h"
#include "app/history_page.h"
#include "app/invoice_list_view.h"
#include "app/invoice_page.h"
#include "app/tallyforge.h"
#include "app/window_behaviour.h"
#include "app/window_words.h"
#include "core/credit_notes.h"

namespace tallyforge::app {

// Builds the "Type" drop-down that narrows the history to invoices or credit notes.
void HistoryPage::_build_type_filter(QHBoxLayout* row) {
    history_type_ = new QComboBox(this);
    history_type_->setObjectName(QStringLiteral("history_type"));
    name_field(history_type_, Words::tr("Type filter"));
    // The English word rides along as the item's data, which the filter reads.
    for (const char* type : {TYPE_ALL, TYPE_INVOICES, TYPE_CREDIT_NOTES})
        history_type_->addItem(Words::tr(type), QLatin1String(type));
    history_type_->setFixedWidth(130);
    history_type_->setFixedHeight(38);
    // textActivated fires only on a user's choice, so setting the item from code does not reload
    // the list.
    connect(history_type_, &QComboBox::textActivated, this, &HistoryPage::refresh_history);
    row->addWidget(history_type_);
    row->addSpacing(4 + 4);
}

// The filter compares the item's stored English key, so translated display text never changes
// which rows are kept; with no drop-down or "All", keep stays at its default. Every call reads all
// credit links afresh to know which ids are credit notes.
TypedPages HistoryPage::_type_filter() const {
    TypedPages pages;
    const QString type = history_type_ ? history_type_->currentData().toString() : QString();
    if (type == QLatin1String(TYPE_INVOICES)) pages.keep = TypedPages::Keep::invoices;
    if (type == QLatin1String(TYPE_CREDIT_NOTES)) pages.keep = TypedPages::Keep::credit_notes;
    for (const auto& [id, link] : database::credit_links()) pages.credit_notes.insert(id);
    return pages;
}

// A fresh menu is built on the stack at each request and runs modally; the position arrives in
// viewport coordinates, hence the viewport's mapToGlobal.
void HistoryPage::_add_credit_menu() {
    history_tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(history_tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* credit = menu.addAction(Words::tr("Credit note\u2026"));
        credit->setObjectName(QStringLiteral("history_credit_note"));
        connect(credit, &QAction::triggered, this, &HistoryPage::history_credit_note);
        menu.exec(history_tree_->viewport()->mapToGlobal(at));
    });
}

// Without a selection, _history_id has already shown its box.
void HistoryPage::history_credit_note() {
    const auto id = _history_id();
    if (!id) return;
    // The invoice opens in the workspace, and the credit note is made from there.
    Tallyforge& window = window_;
    window.load_invoice(*id);
    // Should the window have no invoice page after loading, nothing more is done.
    if (InvoicePage* page = window.invoice_page()) page->credit_note();
}

// Returns false only when the id has no credit link, and the caller then duplicates it as an
// invoice. A credit note yields true even when copying fails, after the error box, so it is never
// duplicated a second time as an invoice.
bool HistoryPage::_duplicate_credit_note(std::int64_t id) {
    try {
        if (!database::load_credit_link(id)) return false;
        const std::int64_t copy = database::duplicate_credit_note(id);
        window_.load_invoice(copy);
    } catch (const std::exception& e) {
        window_.dialogs().error(this, Words::tr("Duplicate failed"),
                                QString::fromStdString(e.what()));
    }
    return true;
}

}  // namespace tallyforge::app
