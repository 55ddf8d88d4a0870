// The workspace's rates per line: the VAT column shown and hidden, a line's edits kept in
// the invoice's VAT data by position, and a new "Tax rate (%)" offered to the lines that had
// the old one.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "app/allowances_section.h"
#include "app/dialogs.h"
#include "app/invoice_page.h"
#include "app/item_row.h"
#include "app/line_vat_fields.h"
#include "app/tallyforge.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/errors.h"
#include "core/invoice_rules.h"

namespace tallyforge::app {
namespace {

// Gives nothing for any text read_amount refuses, so an unreadable old or new rate skips the offer
// to the lines.
std::optional<double> rate_of(const QString& text) {
    try {
        return read_amount(text, QT_TRANSLATE_NOOP("Words", "Tax rate"));
    } catch (const UserError&) {
        return std::nullopt;
    }
}

}  // namespace

// Any line with data of its own forces rates per line on, so stored per-line data are never hidden
// behind a turned-off column.
void InvoicePage::set_vat(InvoiceVat vat) {
    vat_ = std::move(vat);
    if (std::any_of(vat_.lines.begin(), vat_.lines.end(),
                    [](const LineVat& line) { return !line.empty(); }))
        vat_.rates_per_line = true;
    allowances_->set_entries(vat_.allowances_charges);
    _show_line_vat();
    recalculate_totals();
}

// The focus chain is rebuilt only when entries were added or removed, not on every edit.
void InvoicePage::_allowances_edited() {
    const std::size_t before = vat_.allowances_charges.size();
    vat_.allowances_charges = allowances_->entries();
    if (vat_.allowances_charges.size() != before) _order_focus_chain();
    recalculate_totals();
}

void InvoicePage::set_rates_per_line(bool on) { rates_per_line_->setChecked(on); }

// Syncs the checkbox without emitting its signals, then shows or hides each row's VAT fields with
// that row's data and the invoice rate as placeholder.
void InvoicePage::_show_line_vat() {
    {
        const QSignalBlocker quiet(rates_per_line_);
        rates_per_line_->setChecked(vat_.rates_per_line);
    }
    vat_heading_->setVisible(vat_.rates_per_line);
    for (std::size_t i = 0; i < item_rows_.size(); ++i) {
        ItemRow& row = *item_rows_[i];
        row.show_vat(vat_.rates_per_line, vat_.line(i), tax_rate_->text(),
                     [this, &row] { _line_vat_edited(row); });
    }
    _order_focus_chain();
}

// Stores a row's VAT fields at the row's position in vat_.lines.
void InvoicePage::_line_vat_edited(const ItemRow& row) {
    const auto it = std::find_if(item_rows_.begin(), item_rows_.end(),
                                 [&row](const auto& p) { return p.get() == &row; });
    if (it == item_rows_.end() || !row.vat_fields()) return;
    const auto index = static_cast<std::size_t>(it - item_rows_.begin());
    // Grows the list with empty entries up to this row; for example, editing row 3 with one stored
    // line gives four lines, the middle two empty.
    if (vat_.lines.size() <= index) vat_.lines.resize(index + 1);
    vat_.lines[index] = row.vat_fields()->value();
    // Empty data at the end say nothing: the stored lines stay as short as they can be.
    while (!vat_.lines.empty() && vat_.lines.back().empty()) vat_.lines.pop_back();
    recalculate_totals();
}

// Turning off is refused while any line has data of its own; the box is set back to checked
// without re-entering this handler.
void InvoicePage::_rates_per_line_toggled(bool on) {
    if (!on && std::any_of(vat_.lines.begin(), vat_.lines.end(),
                           [](const LineVat& line) { return !line.empty(); })) {
        {
            const QSignalBlocker quiet(rates_per_line_);
            rates_per_line_->setChecked(true);
        }
        window_.dialogs().information(
            this, Words::tr("Rates per line"),
            Words::tr("Some lines have a VAT rate, category or unit of their own, so the "
                      "rate column stays on. Clear those lines' fields to turn it off."));
        return;
    }
    vat_.rates_per_line = on;
    _show_line_vat();
    recalculate_totals();
}

// Runs when the invoice rate is committed. It compares against the last committed text, updates
// every row's placeholder, and offers to move lines from the old to the new rate only when both
// parse and some line holds exactly the old value.
void InvoicePage::_tax_rate_committed() {
    const QString now = tax_rate_->text();
    if (now == committed_tax_rate_) return;
    const std::optional<double> old_rate = rate_of(committed_tax_rate_);
    const std::optional<double> new_rate = rate_of(now);
    committed_tax_rate_ = now;
    for (const auto& row : item_rows_)
        if (LineVatFields* fields = row->vat_fields()) fields->set_default_rate(now);
    // The committed text is kept even when a rate is unreadable, so the next commit compares
    // against it.
    if (!old_rate || !new_rate) return;
    const auto at_old = [&](const LineVat& line) { return line.tax_rate == *old_rate; };
    if (std::none_of(vat_.lines.begin(), vat_.lines.end(), at_old)) return;
    const std::string old_text = invoice_rules::general_number_text(*old_rate);
    const std::string new_text = invoice_rules::general_number_text(*new_rate);
    if (!window_.dialogs().question(
            this, Words::tr("Tax rate"),
            Words::tr("Apply the new rate of %1 % to the lines that had %2 %?")
                .arg(QString::fromStdString(new_text), QString::fromStdString(old_text))))
        return;
    // Lines without a row of their own change in the data only. set fills the shown fields while
    // filling_ is on, so no edit callback runs.
    for (std::size_t i = 0; i < vat_.lines.size(); ++i) {
        if (!at_old(vat_.lines[i])) continue;
        vat_.lines[i].tax_rate = *new_rate;
        if (i < item_rows_.size())
            if (LineVatFields* fields = item_rows_[i]->vat_fields()) fields->set(vat_.lines[i]);
    }
    recalculate_totals();
}

}  // namespace tallyforge::app
