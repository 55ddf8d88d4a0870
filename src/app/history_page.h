// The invoice history page: the stored invoices narrowed by a search text and a status
// filter, and the commands on the selected invoice (open, duplicate, mark paid, delete),
// plus the export of the listed invoices as an Excel register.
#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/typed_pages.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace tallyforge::app {

class InvoiceListView;
class Tallyforge;

class HistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPage(Tallyforge& window, QWidget* parent = nullptr);

    // Refills the list from the search text and the status filter as they stand.
    void refresh_history();
    // The same for a change made elsewhere: the selection and the scroll position stay, and a
    // store that cannot be read leaves the rows as they were, without a box.
    void refresh_live();
    // The id of the first selected invoice, or nothing after telling the user to pick one.
    std::optional<std::int64_t> _history_id();

    // Open, duplicate and a refused read leave the page; the others stay on it.
    void history_open();
    void history_duplicate();
    void history_mark_paid();
    // Issues the selected drafts, with progress and a summary; issued ones are skipped.
    void history_issue();
    // "Import bank statement…": the proposals of a camt statement, to tick and record.
    void history_import_statement();
    void history_delete();
    void history_export_register();
    // The context menu's "Credit note…" on the selected invoice: it opens, and its credit
    // note dialog follows (history_credit.cpp).
    void history_credit_note();

    InvoiceListView* history_tree() const { return history_tree_; }

protected:
    // Down in the search box enters the list; Delete in the list asks to delete.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The commands on the selected invoice are enabled while one is selected.
    void _update_actions();
    void _build_controls_row(QGridLayout* card_grid);
    void _build_actions_row(QGridLayout* card_grid);
    // Reads the first page of the list; throws what the store throws.
    void _load_list();
    // Credit notes in the history (history_credit.cpp): the "Type" filter beside the status
    // filter, the list's pages read through it (credit notes marked), the context menu's
    // "Credit note…", and Duplicate of a credit note (a new draft credit note of the same
    // invoice; true when `id` was one, handled).
    void _build_type_filter(QHBoxLayout* row);
    TypedPages _type_filter() const;
    void _add_credit_menu();
    bool _duplicate_credit_note(std::int64_t id);
    // Mark paid and delete: the selected id, a yes/no question, the change, a refresh.
    void _change_selected(const QString& title, const QString& question,
                          const QString& failure_title, void (*change)(std::int64_t));

    Tallyforge& window_;
    QLineEdit* history_search_ = nullptr;
    QComboBox* history_status_ = nullptr;
    QComboBox* history_type_ = nullptr;
    InvoiceListView* history_tree_ = nullptr;
    std::vector<QPushButton*> selection_actions_;
};

}  // namespace tallyforge::app
