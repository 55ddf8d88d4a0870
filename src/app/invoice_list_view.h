// The seven-column invoice list of the dashboard and the history page: a table model that
// formats its cells only when the view asks for them, and the view that shows it.
#pragma once

#include <QAbstractTableModel>
#include <QTreeView>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"

namespace tallyforge::app {

// One invoice per row; the invoice id is held under Qt::UserRole of every cell.
class InvoiceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Date, Customer, Total, Paid, Balance, Status, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces every row at once; money cells are shown with `currency_symbol`.
    void set_invoices(std::vector<InvoiceSummary> invoices, std::string currency_symbol);

    // Gives the rows that follow `after` (the first rows when it is null), at most `limit`.
    using PageLoader =
        std::function<std::vector<InvoiceSummary>(const InvoiceSummary* after, int limit)>;
    static constexpr int PAGE_SIZE = 500;
    // Replaces the rows with the first page of `load_page`; further pages are loaded as the
    // view scrolls down to them, so a long list shows at once. Errors of the first page
    // reach the caller; a failing later page ends the list there.
    void set_paged_source(PageLoader load_page, std::string currency_symbol);
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Appends one row at the end, shown with the symbol of the last set_invoices.
    void append_invoice(InvoiceSummary invoice);
    void clear();

    const InvoiceSummary& invoice_at(int row) const { return invoices_[static_cast<std::size_t>(row)]; }

    // The text of one cell exactly as the view shows it.
    QString cell_text(int row, int column) const;

    static constexpr int ROW_HEIGHT = 34;

    // Sorts the rows by a column (every matching invoice is loaded first, so the order is the
    // whole list's); the selection stays on its invoices. Column -1 keeps the list's own
    // order, newest first. A sorted list stays sorted when it is refilled.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sort_column() const { return sort_column_; }

private:
    // Replaces every row with `first`, with `load_page` for the rest (none when null).
    void _refill(std::vector<InvoiceSummary> first, std::string currency_symbol,
                 PageLoader load_page);
    // The rows of `rows` in the chosen sort order (stable: ties keep the list's order).
    std::vector<int> _sorted_rows(const std::vector<InvoiceSummary>& rows) const;
    void _load_every_page();

    std::vector<InvoiceSummary> invoices_;
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
    std::string currency_symbol_ = "$";
    PageLoader load_page_;  // empty once the last page is in
};

// The list view: row selection of several rows at once, headings only, a fixed row height,
// a vertical scroll bar when rows are hidden.
// It is made for a height in pixels and shows max(5, height / 34) rows. Making one is the
// window's _create_invoice_tree; adding a row (_insert_invoice_tree) is append_invoice of
// its model, and set_invoices refills it in one go.
class InvoiceListView : public QTreeView {
    Q_OBJECT
public:
    static constexpr int DEFAULT_HEIGHT = 420;

    explicit InvoiceListView(QWidget* parent = nullptr, int height = DEFAULT_HEIGHT);

    InvoiceListModel& invoice_model() { return model_; }
    const InvoiceListModel& invoice_model() const { return model_; }

    static int visible_rows_for_height(int height);
    int visible_rows() const { return visible_rows_; }

    // The id of the topmost selected row, or nothing when no row is selected.
    std::optional<std::int64_t> first_selected_id() const;

    // Refills the rows through `reload` (which resets the model) and puts back what the user
    // had: the selected invoices and the current one that are still listed, as many rows as
    // were loaded, and the scroll position: the invoice at the top stays at the top, and a
    // list scrolled to its start stays there, showing what came in above. A `reload` that
    // throws leaves everything as it was and the exception reaches the caller.
    void reload_in_place(const std::function<void()>& reload);

    QSize sizeHint() const override;

    // Headings sort the list when clicked, and the list says by which column it is sorted
    // (its description and the heading's), for a screen reader.
    void enable_sorting();

signals:
    // A double-click of the left mouse button, whatever lies under the pointer, or Return
    // on the current row.
    void open_requested();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Return opens the current row; End, Ctrl+End and Shift+End load the rest of the list
    // first, so that they reach its last row.
    void keyPressEvent(QKeyEvent* event) override;
    // A focused list shows the window's focus ring around its rows.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void _fit_money_columns(int first, int last);
    // With the focus on the list and no row selected, the current row becomes the selection.
    void _select_current_when_none(const QModelIndex& current);

    InvoiceListModel model_;
    int visible_rows_;
};

}  // namespace tallyforge::app
