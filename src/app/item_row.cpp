// One line-item row: its widgets, live line total, strict collection, loading and presets.
#include "app/item_row.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/amount_check.h"
#include "app/field_helpers.h"
#include "app/line_vat_fields.h"
#include "app/palette.h"
#include "app/window_behaviour.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/invoice_rules.h"

namespace tallyforge::app {
namespace {

namespace rules = invoice_rules;

// Shared by the entries' fixed height and the square remove button, so every widget in the row
// lines up.
constexpr int ROW_HEIGHT = 34;

// A width of 0 leaves the width free, which lets the description column stretch.
QLineEdit* make_entry(QWidget* parent, const char* name, const QString& accessible,
                      const QString& placeholder, int width) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QLatin1String(name));
    entry->setAccessibleName(accessible);
    entry->setPlaceholderText(placeholder);
    entry->setFixedHeight(ROW_HEIGHT);
    if (width > 0) entry->setFixedWidth(width);
    return entry;
}

}  // namespace

// Builds the row's widgets and places them on the grid. The text watchers are connected last, so
// setting quantity to "1" during building starts no recalculation and calls no callback.
ItemRow::ItemRow(QGridLayout* layout, int row, const QString& currency_symbol,
                 ChangeCallback on_change, RemoveCallback on_remove)
    : grid_(layout),
      currency_symbol_(currency_symbol),
      on_change_(std::move(on_change)),
      on_remove_(std::move(on_remove)) {
    // The widgets are parented to the grid's widget, so Qt deletes them with it unless destroy
    // runs first; release and destroy_detached cover the cases where that parent goes first.
    QWidget* parent = layout->parentWidget();
    description_ = make_entry(parent, "item_description", Words::tr("Description"),
                              Words::tr("Item, material, labor, or service"), 0);
    unit_price_ =
        make_entry(parent, "item_unit_price", Words::tr("Unit price / rate"), "0.00", 115);
    quantity_ = make_entry(parent, "item_quantity", Words::tr("Qty / Hours"), "1", 100);
    quantity_->setText(QStringLiteral("1"));

    // The total starts at a zero amount, matching an empty price.
    total_ = new QLabel(window_money(currency_symbol_.toStdString(), 0.0), parent);
    total_->setObjectName(QStringLiteral("item_total"));
    total_->setMinimumWidth(120);  // a longer amount widens the column, never loses a digit
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);

    receipt_ =
        make_entry(parent, "item_receipt", Words::tr("Receipt #"), Words::tr("Optional"), 130);

    remove_ = new QPushButton(QString(QChar(0x00D7)), parent);
    remove_->setObjectName(QStringLiteral("item_remove"));
    remove_->setFixedSize(ROW_HEIGHT, ROW_HEIGHT);
    danger_button(remove_);
    set_font(remove_, 18, true);
    // remove_ is the connection's context object, so the connection ends when the button is
    // deleted; the row passes itself so the owner can find and drop it.
    QObject::connect(remove_, &QPushButton::clicked, remove_, [this] { on_remove_(*this); });

    bind_replace_on_focus(unit_price_);
    bind_replace_on_focus(quantity_);
    grid(row);

    // Watchers last, so that building the row runs no recalculation.
    QObject::connect(unit_price_, &QLineEdit::textChanged, unit_price_, [this] { recalculate(); });
    QObject::connect(quantity_, &QLineEdit::textChanged, quantity_, [this] { recalculate(); });
    watch_amount(unit_price_, "Unit price");
    watch_amount(quantity_, "Quantity");
}

// After destroy or release, widgets() is empty, so the destructor does nothing more.
ItemRow::~ItemRow() { destroy(); }

// Places the row on grid row `row`. Description through receipt take columns 0 to 4. With the VAT
// column, it takes 5 and remove moves to 6; for example, on row 2, vat_ is at (2, 5) and remove at
// (2, 6). After destroy, nothing happens.
void ItemRow::grid(int row) {
    if (!description_) return;
    grid_->addWidget(description_, row, 0);
    grid_->addWidget(unit_price_, row, 1);
    grid_->addWidget(quantity_, row, 2);
    grid_->addWidget(total_, row, 3);
    grid_->addWidget(receipt_, row, 4);
    // The VAT column, when shown, stands before the remove button, which stays last.
    grid_->addWidget(remove_, row, vat_ ? 6 : 5);
    // Each field is read out with its column and its line ("Description, line 2").
    const QString line = Words::tr(", line ") + QString::number(row);
    name_field(description_, Words::tr("Description") + line);
    name_field(unit_price_, Words::tr("Unit price / rate") + line);
    name_field(quantity_, Words::tr("Qty / Hours") + line);
    name_field(receipt_, Words::tr("Receipt #") + line);
    name_field(remove_, Words::tr("Remove line item") + line);
    if (vat_) {
        grid_->addWidget(vat_, row, 5);
        vat_->name_for_line(row);
    }
}

// Reads the row's grid row from the description's position. Turning off deletes the VAT fields and
// moves remove back to column 5. Turning on creates the fields once and regrids; the fields are
// then filled on every call.
void ItemRow::show_vat(bool on, const LineVat& line, const QString& default_rate,
                       ChangeCallback on_vat_change) {
    if (!description_) return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid_->getItemPosition(grid_->indexOf(description_), &row, &column, &rows, &columns);
    if (!on) {
        if (vat_) {
            grid_->removeWidget(vat_);
            delete vat_;
            vat_ = nullptr;
            grid_->removeWidget(remove_);
            grid_->addWidget(remove_, row, 5);
        }
        return;
    }
    if (!vat_) {
        // The callback is taken only when the fields are created; a later call with on=true keeps
        // the first callback.
        vat_ = new LineVatFields(grid_->parentWidget(), std::move(on_vat_change));
        grid_->removeWidget(remove_);
        grid(row);
    }
    vat_->set(line);
    vat_->set_default_rate(default_rate);
}

void ItemRow::destroy() {
    // Each widget leaves the layout before deletion, so the grid holds no dangling items.
    for (QWidget* w : widgets()) grid_->removeWidget(w);
    destroy_detached();
}

// Never touches grid_, so it is usable after the grid itself has been deleted.
void ItemRow::destroy_detached() {
    for (QWidget* w : widgets()) {
        if (w == remove_) {
            // The remove button is the sender of the click that removes the row: it goes
            // once that click has been handled.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else {
            delete w;
        }
    }
    // Clearing the pointers makes every later call (grid, destroy, texts, recalculate) a no-op.
    release();
}

void ItemRow::release() {
    description_ = unit_price_ = quantity_ = receipt_ = nullptr;
    total_ = nullptr;
    remove_ = nullptr;
    vat_ = nullptr;
}

std::vector<QWidget*> ItemRow::widgets() const {
    if (!description_) return {};
    if (vat_) return {description_, unit_price_, quantity_, total_, receipt_, remove_, vat_};
    return {description_, unit_price_, quantity_, total_, receipt_, remove_};
}

LineTexts ItemRow::texts() const {
    if (!description_) return {};
    return {description_->text(), unit_price_->text(), quantity_->text(), receipt_->text()};
}

// Gives nothing once the row is destroyed.
std::optional<double> ItemRow::live_line_total() const {
    if (!unit_price_) return std::nullopt;
    return app::live_line_total(texts());
}

// The label is updated before on_change_ runs, so the owner's totals see the new line total.
void ItemRow::recalculate() {
    if (!total_) return;
    total_->setText(line_total_text(texts(), currency_symbol_));
    if (on_change_) on_change_();
}

LineItem ItemRow::data() const { return collect_line(texts()); }

// The setters fire textChanged only when the text actually changes, so the final recalculate makes
// sure the total and on_change_ run at least once.
void ItemRow::load(const LineItem& item) {
    description_->setText(QString::fromStdString(item.description));
    unit_price_->setText(QString::fromStdString(rules::two_decimal_text(item.unit_price)));
    quantity_->setText(QString::fromStdString(rules::general_number_text(item.quantity)));
    receipt_->setText(QString::fromStdString(item.receipt_number));
    recalculate();
}

// "hourly" clears price and quantity for the user to fill; "flat_service" clears the price and
// sets quantity to 1. An unknown name still recalculates.
void ItemRow::apply_preset(const QString& preset) {
    if (preset == QLatin1String("hourly")) {
        description_->setText(Words::tr("Labor / Service (hourly)"));
        unit_price_->clear();
        quantity_->clear();
    } else if (preset == QLatin1String("flat_service")) {
        description_->setText(Words::tr("Service fee"));
        unit_price_->clear();
        quantity_->setText(QStringLiteral("1"));
    }
    recalculate();
}

}  // namespace tallyforge::app
