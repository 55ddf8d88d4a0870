// The invoice list of the dashboard and the history page.
#include "app/invoice_list_view.h"

#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>

#include "app/stored_words.h"
#include "app/window_language.h"
#include "app/window_style.h"
#include "app/window_words.h"
#include "core/invoice_rules.h"

namespace tallyforge::app {
namespace {

// heading is the untranslated source text, translated only in headerData; width is the starting
// width, which the money columns treat as a minimum.
struct ColumnLook {
    const char* heading;
    int width;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment LEFT = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment RIGHT = Qt::AlignRight | Qt::AlignVCenter;

// Indexed by column number in data, headerData and the view's constructor, so the entries follow
// the model's column order, Number first and Status last.
const std::array<ColumnLook, InvoiceListModel::ColumnCount> COLUMNS = {{
    {QT_TRANSLATE_NOOP("Words", "Invoice #"), 175, LEFT},
    {QT_TRANSLATE_NOOP("Words", "Date"), 105, LEFT},
    {QT_TRANSLATE_NOOP("Words", "Customer"), 250, LEFT},
    {QT_TRANSLATE_NOOP("Words", "Total"), 105, RIGHT},
    {QT_TRANSLATE_NOOP("Words", "Paid"), 105, RIGHT},
    {QT_TRANSLATE_NOOP("Words", "Balance"), 105, RIGHT},
    {QT_TRANSLATE_NOOP("Words", "Status"), 95, LEFT},
}};

// Shown in the paid column for a row that carries no amount paid (the recent list).
const QString NO_AMOUNT = QStringLiteral("\u2014");

}  // namespace

// A flat list: any valid parent has no children.
int InvoiceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(invoices_.size());
}

int InvoiceListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// The same text is used for display, the tooltips and the widths of the money columns; Paid shows
// a dash when the summary carries no amount paid.
QString InvoiceListModel::cell_text(int row, int column) const {
    const InvoiceSummary& inv = invoice_at(row);
    const auto money = [this](double amount) {
        return window_money(currency_symbol_, amount);
    };
    switch (column) {
        case Number: return QString::fromStdString(inv.invoice_number);
        case Date: return window_date(QString::fromStdString(inv.invoice_date));
        case Customer: return QString::fromStdString(inv.customer_name);
        case Total: return money(inv.total);
        case Paid: return inv.amount_paid ? money(*inv.amount_paid) : NO_AMOUNT;
        case Balance: return money(inv.balance_due);
        case Status:
            return shown_status(QString::fromStdString(inv.status));
        default: return {};
    }
}

QVariant InvoiceListModel::data(const QModelIndex& index, int role) const {
    // Bounds are checked before invoice_at is reached; rowCount() here uses the default root
    // parent.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount) return {};
    switch (role) {
        case Qt::DisplayRole: return cell_text(index.row(), index.column());
        // The invoice id, for callers that act on a row.
        case Qt::UserRole: return QVariant::fromValue<qint64>(invoice_at(index.row()).id);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(COLUMNS[static_cast<std::size_t>(index.column())].alignment);
        // Width 0 leaves the width to the columns; the fixed height matches setUniformRowHeights
        // in the view and the ROW_HEIGHT used in its size hint.
        case Qt::SizeHintRole: return QSize(0, ROW_HEIGHT);
        case Qt::ToolTipRole:
            // A number or a name too long for its column ends in "…"; the whole of it on hover.
            if (index.column() == Number || index.column() == Customer)
                return cell_text(index.row(), index.column());
            return {};
        default: return {};
    }
}

QVariant InvoiceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    const ColumnLook& look = COLUMNS[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return Words::tr(look.heading);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(look.alignment);
    // Only the sorted column describes its order; the model emits headerDataChanged after a sort
    // so that this is read again.
    if (role == Qt::AccessibleDescriptionRole && section == sort_column_)
        return sort_order_ == Qt::AscendingOrder ? Words::tr("Sorted ascending")
                                                 : Words::tr("Sorted descending");
    return {};
}

// Returns a permutation: order[i] is the old row shown at position i. With no sort column it is
// the identity, so rows keep their loaded order.
std::vector<int> InvoiceListModel::_sorted_rows(const std::vector<InvoiceSummary>& rows) const {
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (sort_column_ < 0) return order;
    // Words and numbers as people read them: "INV-9" before "INV-10", any letter case.
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto text = [this, &rows](int row) -> QString {
        const InvoiceSummary& inv = rows[static_cast<std::size_t>(row)];
        switch (sort_column_) {
            case Number: return QString::fromStdString(inv.invoice_number);
            case Customer: return QString::fromStdString(inv.customer_name);
            case Status:
                return shown_status(QString::fromStdString(inv.status));
            default: return {};
        }
    };
    const auto amount = [this, &rows](int row) {
        const InvoiceSummary& inv = rows[static_cast<std::size_t>(row)];
        switch (sort_column_) {
            case Total: return inv.total;
            case Paid: return inv.amount_paid.value_or(-1.0);  // no amount before any amount
            case Balance: return inv.balance_due;
            default: return 0.0;
        }
    };
    const auto before = [&](int a, int b) {
        switch (sort_column_) {
            case Date:
                // Dates are compared as stored strings, byte by byte, with no collation.
                return rows[static_cast<std::size_t>(a)].invoice_date <
                       rows[static_cast<std::size_t>(b)].invoice_date;
            case Total:
            case Paid:
            case Balance: return amount(a) < amount(b);
            default: return collator.compare(text(a), text(b)) < 0;
        }
    };
    // stable_sort keeps tied rows in their existing order; descending swaps the arguments rather
    // than reversing the result, so ties keep that order too.
    if (sort_order_ == Qt::AscendingOrder) {
        std::stable_sort(order.begin(), order.end(), before);
    } else {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return before(b, a); });
    }
    return order;
}

// Called only from _refill, between beginResetModel and endResetModel, so rows are added without
// insert signals. Each call passes the last loaded row, or nullptr when none is loaded yet, so the
// loader can continue after it.
void InvoiceListModel::_load_every_page() {
    while (load_page_) {
        std::vector<InvoiceSummary> page;
        try {
            page = load_page_(invoices_.empty() ? nullptr : &invoices_.back(), PAGE_SIZE);
        } catch (...) {
            load_page_ = nullptr;  // the loader reports its failure itself
            return;
        }
        // A short page means the source is exhausted; a full page keeps the loader for another
        // round.
        if (page.size() < static_cast<std::size_t>(PAGE_SIZE)) load_page_ = nullptr;
        std::move(page.begin(), page.end(), std::back_inserter(invoices_));
    }
}

// Column numbers past the last column are ignored. Every remaining page is fetched first, with its
// own insert signals, because rows must not be inserted during a layout change.
void InvoiceListModel::sort(int column, Qt::SortOrder order) {
    if (column >= ColumnCount) return;
    if (column < 0) {
        // The view asks for this whenever its rows are replaced; the list's own order comes
        // back with the next refill.
        sort_column_ = -1;
        return;
    }
    while (canFetchMore({})) fetchMore({});
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    sort_column_ = column;
    sort_order_ = order;
    // Persistent indexes, such as the current row and the selection, are moved to the rows' new
    // positions.
    const QModelIndexList before = persistentIndexList();
    const std::vector<int> rows = _sorted_rows(invoices_);
    std::vector<int> new_row(rows.size());
    std::vector<InvoiceSummary> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // new_row maps each old row to its new position: for rows A, B, C sorted as [2, 0, 1], C
        // moves to 0, A to 1 and B to 2.
        new_row[static_cast<std::size_t>(rows[i])] = static_cast<int>(i);
        sorted.push_back(std::move(invoices_[static_cast<std::size_t>(rows[i])]));
    }
    invoices_ = std::move(sorted);
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after << index.sibling(new_row[static_cast<std::size_t>(index.row())], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // The headings are announced as changed so the accessible description of the sorted column is
    // refreshed.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

// Rows are kept in the order given and the loader is dropped, so no further pages are fetched.
void InvoiceListModel::set_invoices(std::vector<InvoiceSummary> invoices,
                                    std::string currency_symbol) {
    beginResetModel();
    load_page_ = nullptr;
    invoices_ = std::move(invoices);
    currency_symbol_ = std::move(currency_symbol);
    endResetModel();
}

// With a sort column chosen, every page is loaded and the whole list sorted inside the reset, so
// the view never shows a partly sorted list.
void InvoiceListModel::_refill(std::vector<InvoiceSummary> first, std::string currency_symbol,
                               PageLoader load_page) {
    beginResetModel();
    invoices_ = std::move(first);
    currency_symbol_ = std::move(currency_symbol);
    load_page_ = std::move(load_page);
    if (sort_column_ >= 0) {
        // A sorted list is sorted as a whole.
        _load_every_page();
        const std::vector<int> rows = _sorted_rows(invoices_);
        std::vector<InvoiceSummary> sorted;
        sorted.reserve(rows.size());
        for (int row : rows) sorted.push_back(std::move(invoices_[static_cast<std::size_t>(row)]));
        invoices_ = std::move(sorted);
    }
    endResetModel();
}

// The row goes at the end whatever the sort order.
void InvoiceListModel::append_invoice(InvoiceSummary invoice) {
    const int row = rowCount();
    beginInsertRows({}, row, row);
    invoices_.push_back(std::move(invoice));
    endInsertRows();
}

// The first page is loaded at once, and nothing here catches an exception from it. The loader is
// kept only when that page is full; a later fetch that finds no rows just ends the paging.
void InvoiceListModel::set_paged_source(PageLoader load_page, std::string currency_symbol) {
    std::vector<InvoiceSummary> first = load_page(nullptr, PAGE_SIZE);
    const bool more = first.size() == static_cast<std::size_t>(PAGE_SIZE);
    _refill(std::move(first), std::move(currency_symbol), more ? std::move(load_page) : nullptr);
}

bool InvoiceListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && load_page_ != nullptr;
}

// A full page keeps the loader; an empty page drops it and inserts nothing, so the insert range
// below is never empty.
void InvoiceListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    std::vector<InvoiceSummary> page;
    try {
        page = load_page_(invoices_.empty() ? nullptr : &invoices_.back(), PAGE_SIZE);
    } catch (...) {
        // The view asks from inside its own painting; the loader reports its failure itself.
        load_page_ = nullptr;
        return;
    }
    if (page.size() < static_cast<std::size_t>(PAGE_SIZE)) load_page_ = nullptr;
    if (page.empty()) return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(invoices_));
    endInsertRows();
}

// The currency symbol and the sort choice are kept for the next fill.
void InvoiceListModel::clear() {
    beginResetModel();
    load_page_ = nullptr;
    invoices_.clear();
    endResetModel();
}

// The height chosen by the caller sets how many rows the size hint asks for.
InvoiceListView::InvoiceListView(QWidget* parent, int height)
    : QTreeView(parent), model_(this), visible_rows_(visible_rows_for_height(height)) {
    setObjectName(QStringLiteral("invoice_list"));
    setModel(&model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A scroll bar shows that rows are hidden below; sideways the customer column gives way
    // instead, so the headings keep the full width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < InvoiceListModel::ColumnCount; ++c) {
        setColumnWidth(c, COLUMNS[static_cast<std::size_t>(c)].width);
    }
    header()->setSectionsMovable(false);
    header()->setHighlightSections(false);
    // The customer column takes the spare width, and gives it back in a narrow window, so
    // that the status column stays in view without scrolling sideways.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(InvoiceListModel::Customer, QHeaderView::Stretch);
    // The money columns grow to their longest amount (their widths above are minimums).
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        for (int c : {InvoiceListModel::Total, InvoiceListModel::Paid, InvoiceListModel::Balance})
            setColumnWidth(c, COLUMNS[static_cast<std::size_t>(c)].width);
        _fit_money_columns(0, model_.rowCount() - 1);
    });
    // Inserted rows can only widen the money columns.
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { _fit_money_columns(first, last); });
    // The row the keys move to is the selected row, unless the user keeps a selection of
    // several rows (Ctrl with the arrows): Return and the commands act on what is shown.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { _select_current_when_none(current); });
}

// Only with focus, a valid current index and an empty selection; a selection kept with Ctrl and
// the arrows stays as it is.
void InvoiceListView::_select_current_when_none(const QModelIndex& current) {
    if (!hasFocus() || !current.isValid() || selectionModel()->hasSelection()) return;
    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
}

void InvoiceListView::_fit_money_columns(int first, int last) {
    // The cell's text plus the padding the style puts around it on either side.
    const QFontMetrics metrics(font());
    // The focus frame margin plus one pixel on each side, and a further 16 pixels.
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 16;
    for (int c : {InvoiceListModel::Total, InvoiceListModel::Paid, InvoiceListModel::Balance}) {
        int width = columnWidth(c);
        for (int row = first; row <= last; ++row)
            width = std::max(width, metrics.horizontalAdvance(model_.cell_text(row, c)) + padding);
        // Widths only grow here: a 90-pixel amount plus the padding replaces the 105 minimum only
        // when the sum exceeds it.
        if (width != columnWidth(c)) setColumnWidth(c, width);
    }
}

void InvoiceListView::keyPressEvent(QKeyEvent* event) {
    // End counts only with Ctrl, Shift or the keypad flag pressed, or none of them; any other
    // modifier leaves it to the base class alone.
    const bool to_end = event->key() == Qt::Key_End &&
                        !(event->modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier |
                                                 Qt::KeypadModifier));
    if (to_end) {
        // The last matching invoice, not the last one loaded so far.
        while (model_.canFetchMore({})) model_.fetchMore({});
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               currentIndex().isValid()) {
        event->accept();
        emit open_requested();  // as a double-click does
        return;
    }
    QTreeView::keyPressEvent(event);
}

// At least five rows, however small the height.
int InvoiceListView::visible_rows_for_height(int height) {
    return std::max(5, height / InvoiceListModel::ROW_HEIGHT);
}

// The topmost selected row, not the one selected first.
std::optional<std::int64_t> InvoiceListView::first_selected_id() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    const auto top = std::min_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.row() < b.row();
    });
    return model_.invoice_at(top->row()).id;
}

// The selection, the current row and the top visible row are recorded by invoice id and found
// again after reload. Rows whose ids are gone lose their selection, and pages are fetched until
// the list is at least as long as before.
void InvoiceListView::reload_in_place(const std::function<void()>& reload) {
    const auto id_at = [this](int row) { return model_.invoice_at(row).id; };
    const int rows_before = model_.rowCount();
    QSet<std::int64_t> selected;
    for (const QModelIndex& index : selectionModel()->selectedRows()) selected.insert(id_at(index.row()));
    // Kept as sets so that nothing needs to stand for "no row".
    QSet<std::int64_t> current_id, top_id;
    if (const QModelIndex current = currentIndex(); current.isValid())
        current_id.insert(id_at(current.row()));
    const int scrolled = verticalScrollBar()->value();
    // At the top of the list no top row is recorded and nothing is scrolled afterwards.
    const bool at_start = scrolled == 0;
    // Point (0, 0) is in viewport coordinates, the row at the top edge.
    if (const QModelIndex top = indexAt(QPoint(0, 0)); top.isValid() && !at_start)
        top_id.insert(id_at(top.row()));

    reload();

    while (model_.rowCount() < rows_before && model_.canFetchMore({})) model_.fetchMore({});
    QItemSelection selection;
    std::optional<int> current_row, top_row;
    for (int row = 0; row < model_.rowCount(); ++row) {
        const std::int64_t id = id_at(row);
        if (selected.contains(id)) selection.select(model_.index(row, 0), model_.index(row, 0));
        if (current_id.contains(id)) current_row = row;
        if (top_id.contains(id)) top_row = row;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                            QItemSelectionModel::Rows);
    if (current_row)
        selectionModel()->setCurrentIndex(model_.index(*current_row, 0), QItemSelectionModel::NoUpdate);
    if (at_start) return;
    // Without this the scroll range may still be that of the old rows, and scrollTo or setValue
    // would be clamped to it.
    executeDelayedItemsLayout();  // the scroll range of the new rows
    if (top_row)
        scrollTo(model_.index(*top_row, 0), QAbstractItemView::PositionAtTop);
    else  // the top invoice went: the rows nearby stay in view
        verticalScrollBar()->setValue(scrolled);
}

// Connect this once: each call adds another connection to sortIndicatorChanged.
void InvoiceListView::enable_sorting() {
    // Until a heading is clicked the list keeps its own order, newest first.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    connect(header(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                const QString heading =
                    model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
                // An indicator of -1 gives no heading and so clears the description.
                setAccessibleDescription(
                    heading.isEmpty()
                        ? QString()
                        : Words::tr("Sorted by %1, %2")
                              .arg(heading, order == Qt::AscendingOrder
                                                ? QStringLiteral("ascending")
                                                : QStringLiteral("descending")));
            });
}

QSize InvoiceListView::sizeHint() const {
    const int frame = 2 * frameWidth();
    // The header's length is the sum of its sections' widths.
    const int width = header()->length() + frame;
    const int heading = header()->sizeHint().height();
    return {width, heading + visible_rows_ * InvoiceListModel::ROW_HEIGHT + frame};
}

void InvoiceListView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(viewport());
    // A 2-pixel ring inset by one pixel so it lies inside the viewport; the focus handlers below
    // repaint so that it appears and disappears.
    painter.setPen(QPen(focus_colour(this), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
}

void InvoiceListView::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    // Focus arriving by keyboard selects the current row when nothing is selected, so Return and
    // the commands have a row.
    _select_current_when_none(currentIndex());
    viewport()->update();
}

void InvoiceListView::focusOutEvent(QFocusEvent* event) {
    QTreeView::focusOutEvent(event);
    viewport()->update();
}

void InvoiceListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class handles the click first; only the left button opens.
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit open_requested();
}

}  // namespace tallyforge::app
