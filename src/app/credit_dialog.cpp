/*
 * Builds the credit-note dialog from a CreditOffer and turns the user's choice into a
 * CreditRequest. Three radio buttons pick the mode: cancel the whole invoice, credit quantities
 * per line, or credit net amounts per VAT group. Each mode's spin boxes are enabled only while its
 * button is checked, and each box is capped at what the offer says is left. Once the dialog is
 * accepted, request() reads only the checked mode's boxes and leaves zeros out, so the
 * whole-invoice choice gives an empty request. chose_nothing tells that empty request apart from a
 * lines or amounts choice in which every box was left at zero.
 */
#include "app/credit_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/window_language.h"
#include "app/window_words.h"

namespace tallyforge::app {
namespace {

// A quantity or net amount left, as the window's language writes numbers.
QString number_text(double value, char format, int precision) {
    // In an English window QString::number always writes a dot. Otherwise the window's locale is
    // used, so 2.5 with 'g' and 6 shows as "2.5", or as "2,5" in a locale that uses a decimal
    // comma.
    return english_window() ? QString::number(value, format, precision)
                            : window_locale().toString(value, format, precision);
}

// The range starts at 0, and its maximum is what the offer has left, so the box cannot go past the
// open quantity or amount.
QDoubleSpinBox* spin(QWidget* parent, double maximum, int decimals, const QString& name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0.0, maximum);
    box->setDecimals(decimals);
    box->setAccessibleName(name);
    return box;
}

}  // namespace

CreditDialog::CreditDialog(QWidget* parent, const CreditOffer& offer)
    : QDialog(parent), offer_(offer) {
    setObjectName(QStringLiteral("credit_note_dialog"));
    setWindowTitle(Words::tr("Credit note"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        Words::tr("Correct invoice %1 with a credit note:").arg(offer.invoice_number), this));

    whole_ = new QRadioButton(Words::tr("Cancel the whole invoice"), this);
    whole_->setObjectName(QStringLiteral("credit_whole"));
    // The whole invoice is the default, so accepting straight away cancels the whole invoice.
    whole_->setChecked(true);
    layout->addWidget(whole_);

    lines_ = new QRadioButton(Words::tr("Credit lines and quantities"), this);
    lines_->setObjectName(QStringLiteral("credit_lines"));
    layout->addWidget(lines_);
    auto* line_box = new QGroupBox(this);
    auto* line_form = new QFormLayout(line_box);
    // n numbers the lines from 1. The same number appears in the label, in the object name
    // credit_line_N and in the key request() writes.
    int n = 0;
    for (const CreditOffer::Line& line : offer.lines) {
        ++n;
        const QString label = Words::tr("%1. %2 (%3 left)")
                                  .arg(n)
                                  .arg(line.description)
                                  .arg(number_text(line.left, 'g', 6));
        QDoubleSpinBox* box =
            spin(line_box, line.left, 4, Words::tr("Quantity to credit of line %1").arg(n));
        box->setObjectName(QStringLiteral("credit_line_%1").arg(n));
        auto* text = new QLabel(label, line_box);
        text->setBuddy(box);
        line_form->addRow(text, box);
        quantities_.push_back(box);
    }
    layout->addWidget(line_box);

    amounts_ = new QRadioButton(Words::tr("Credit an amount per VAT group"), this);
    amounts_->setObjectName(QStringLiteral("credit_amounts"));
    layout->addWidget(amounts_);
    auto* group_box = new QGroupBox(this);
    auto* group_form = new QFormLayout(group_box);
    for (const auto& [group, left] : offer.groups) {
        QDoubleSpinBox* box =
            spin(group_box, left, 2, Words::tr("Net amount to credit of VAT group %1").arg(group));
        // Spaces in the group name become underscores in the object name, so the group "reduced
        // rate" gives credit_group_reduced_rate.
        box->setObjectName(QStringLiteral("credit_group_") + QString(group).replace(' ', '_'));
        auto* text = new QLabel(
            Words::tr("VAT %1 % (%2 net left)").arg(group, number_text(left, 'f', 2)), group_box);
        text->setBuddy(box);
        group_form->addRow(text, box);
        group_amounts_.push_back(box);
    }
    layout->addWidget(group_box);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Words::tr("Make credit note"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // toggled fires on the button that is unchecked as well as on the one that is checked, so
    // update_enabled runs on every change of mode.
    for (QRadioButton* r : {whole_, lines_, amounts_})
        connect(r, &QRadioButton::toggled, this, [this] { update_enabled(); });
    // Run once at the start: with "whole" checked, both sets of boxes start disabled.
    update_enabled();
}

void CreditDialog::update_enabled() {
    for (QDoubleSpinBox* box : quantities_) box->setEnabled(lines_->isChecked());
    for (QDoubleSpinBox* box : group_amounts_) box->setEnabled(amounts_->isChecked());
}

bool CreditDialog::chose_nothing() const {
    const database::CreditRequest r = request();
    // The whole-invoice mode also gives an empty request, which is why the radio button is checked
    // and not just the two maps.
    return !whole_->isChecked() && r.lines.empty() && r.amounts.empty();
}

database::CreditRequest CreditDialog::request() const {
    database::CreditRequest out;
    // When "whole" is checked neither branch runs, and the empty request stands for cancelling the
    // whole invoice.
    if (lines_->isChecked()) {
        for (std::size_t i = 0; i < quantities_.size(); ++i)
            if (quantities_[i]->value() > 0.0)
                out.lines[static_cast<int>(i + 1)] = quantities_[i]->value();
    } else if (amounts_->isChecked()) {
        for (std::size_t i = 0; i < group_amounts_.size(); ++i)
            if (group_amounts_[i]->value() > 0.0)
                out.amounts[offer_.groups[i].first.toStdString()] = group_amounts_[i]->value();
    }
    return out;
}

}  // namespace tallyforge::app
