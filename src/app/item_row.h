// One line of the invoice: description, unit price, quantity, live line total, receipt
// number and a remove button on one row of the items grid.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/invoice_form.h"
#include "core/records.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tallyforge::app {

class LineVatFields;

class ItemRow {
public:
    using ChangeCallback = std::function<void()>;
    using RemoveCallback = std::function<void(ItemRow&)>;

    // Creates the six widgets in `grid` (whose parent widget owns them) on `row`.
    // `currency_symbol` is captured for the row's line total. No recalculation runs.
    ItemRow(QGridLayout* layout, int row, const QString& currency_symbol, ChangeCallback on_change,
            RemoveCallback on_remove);
    ~ItemRow();
    ItemRow(const ItemRow&) = delete;
    ItemRow& operator=(const ItemRow&) = delete;

    // Places the six widgets on `row` of the grid.
    void grid(int row);
    // Destroys the widgets; a second call does nothing.
    void destroy();
    // Destroys the widgets of a row whose grid has already been deleted.
    void destroy_detached();
    // Forgets the widgets, for a page that deletes them with itself.
    void release();

    // Live line total: the symbol and the amount, or "Invalid"; then the change callback.
    void recalculate();
    // Strict line; throws UserError with the first failing sentence.
    LineItem data() const;
    // Fills the row from a stored line (price as two decimals, quantity as general text).
    void load(const LineItem& item);
    // "hourly" or "flat_service"; any other name changes nothing. Recalculates.
    void apply_preset(const QString& preset);

    // The row's fields as typed.
    LineTexts texts() const;
    // The unit price times the quantity, or nothing when either fails to parse.
    std::optional<double> live_line_total() const;

    QLineEdit* description() const { return description_; }
    QLineEdit* unit_price() const { return unit_price_; }
    QLineEdit* quantity() const { return quantity_; }
    QLabel* total() const { return total_; }
    QLineEdit* receipt() const { return receipt_; }
    QPushButton* remove_button() const { return remove_; }

    // The line's VAT column ("Rates per line"): shown with the line's data, or taken away.
    // `on_vat_change` runs after each edit of the column's fields.
    void show_vat(bool on, const LineVat& line, const QString& default_rate,
                  ChangeCallback on_vat_change = {});
    LineVatFields* vat_fields() const { return vat_; }

private:
    std::vector<QWidget*> widgets() const;  // empty once destroyed

    QGridLayout* grid_;
    QString currency_symbol_;
    ChangeCallback on_change_;
    RemoveCallback on_remove_;
    QLineEdit* description_ = nullptr;
    QLineEdit* unit_price_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLabel* total_ = nullptr;
    QLineEdit* receipt_ = nullptr;
    QPushButton* remove_ = nullptr;
    LineVatFields* vat_ = nullptr;
};

}  // namespace tallyforge::app
