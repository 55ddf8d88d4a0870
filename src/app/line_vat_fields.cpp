// One line's rate, category and unit fields.
#include "app/line_vat_fields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "app/amount_check.h"
#include "app/window_behaviour.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/errors.h"
#include "core/invoice_rules.h"

namespace tallyforge::app {
namespace {

// The same 34 as the item row's height, so the VAT fields line up with the row.
constexpr int FIELD_HEIGHT = 34;

// Uses the explicit length, so the view needs no terminating zero.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Lays out rate, category, unit and exemption reason in one row. The reason field stays hidden
// until an exempt category is picked or a stored reason is loaded. Each edit calls on_change,
// except while set is filling.
LineVatFields::LineVatFields(QWidget* parent, std::function<void()> on_change) : QWidget(parent) {
    setObjectName(QStringLiteral("item_vat"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    rate_ = new QLineEdit(this);
    rate_->setObjectName(QStringLiteral("item_vat_rate"));
    rate_->setFixedSize(52, FIELD_HEIGHT);
    watch_amount(rate_, QT_TRANSLATE_NOOP("Words", "VAT rate"));

    // The category's code is what the box shows; the list says what each one means.
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("item_vat_category"));
    category_->setFixedSize(64, FIELD_HEIGHT);  // the codes are two letters at most
    // The empty first entry with empty data stands for "no category"; it is what value() returns
    // when nothing is picked.
    category_->addItem(QString(), QString());
    for (std::string_view code : VAT_CATEGORIES) category_->addItem(qs(code), qs(code));
    category_->setToolTip(Words::tr(
        "S standard, Z zero rated, E exempt, AE reverse charge, K intra-community, G export, "
        "O not subject to VAT"));
    pick_only_from_list(category_);

    // Common units first; "one" (C62) and no unit print nothing after the quantity.
    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("item_unit"));
    unit_->setFixedSize(108, FIELD_HEIGHT);
    unit_->addItem(QString(), QString());
    for (const CodeName& unit : COMMON_UNITS)
        unit_->addItem(Words::tr(unit.name.data(), "unit"), qs(unit.code));
    pick_only_from_list(unit_);

    reason_ = new QLineEdit(this);
    reason_->setObjectName(QStringLiteral("item_exemption_reason"));
    reason_->setPlaceholderText(Words::tr("Exemption reason"));
    reason_->setFixedSize(150, FIELD_HEIGHT);
    reason_->hide();

    row->addWidget(rate_);
    row->addWidget(category_);
    row->addWidget(unit_);
    row->addWidget(reason_);

    // filling_ keeps set from reporting its own changes as user edits.
    const auto changed = [this, on_change] {
        if (!filling_ && on_change) on_change();
    };
    connect(rate_, &QLineEdit::textChanged, this, changed);
    // Shows the reason field before notifying, so it appears as soon as an exempt category is
    // chosen.
    connect(category_, &QComboBox::currentIndexChanged, this, [this, changed] {
        reason_->setVisible(is_exempt_category(category_->currentData().toString().toStdString()));
        changed();
    });
    connect(reason_, &QLineEdit::textChanged, this, changed);
    connect(unit_, &QComboBox::currentIndexChanged, this, changed);
}

// Fills the fields from stored data. An absent rate leaves the field blank so that the invoice
// rate shows as placeholder.
void LineVatFields::set(const LineVat& line) {
    filling_ = true;
    rate_->setText(line.tax_rate ? qs(invoice_rules::general_number_text(*line.tax_rate))
                                 : QString());
    // An unknown category gives findData -1, which max turns into the empty entry, so it is shown
    // and read back as no category.
    category_->setCurrentIndex(std::max(0, category_->findData(qs(line.vat_category))));
    int unit = unit_->findData(qs(line.unit_code));
    // An unknown unit is appended once and shown by its code; a later set with the same code finds
    // that entry.
    if (unit < 0 && !line.unit_code.empty()) {
        // A unit beyond the common ones, as an imported invoice may carry, is offered too.
        unit_->addItem(qs(line.unit_code), qs(line.unit_code));
        unit = unit_->count() - 1;
    }
    unit_->setCurrentIndex(std::max(0, unit));
    reason_->setText(qs(line.exemption_reason));
    // A stored reason keeps the field visible even when its category is not exempt, so the text is
    // never hidden.
    reason_->setVisible(is_exempt_category(line.vat_category) || !line.exemption_reason.empty());
    filling_ = false;
}

// Only the placeholder changes: a blank rate field still reads back as no rate of its own.
void LineVatFields::set_default_rate(const QString& rate_text) {
    rate_->setPlaceholderText(rate_text);
}

// Reads the fields back. An unreadable rate becomes no rate without an error; check_rate is the
// call that reports it.
LineVat LineVatFields::value() const {
    LineVat line;
    const std::string rate = invoice_rules::trim(typed_amount(rate_->text()));
    if (!rate.empty()) {
        try {
            line.tax_rate = invoice_rules::parse_number(rate, "VAT rate");
        } catch (const UserError&) {
        }
    }
    line.vat_category = category_->currentData().toString().toStdString();
    line.unit_code = unit_->currentData().toString().toStdString();
    line.exemption_reason = invoice_rules::trim(reason_->text().toStdString());
    return line;
}

// A blank rate passes; a non-blank one that cannot be read throws from read_amount.
void LineVatFields::check_rate() const {
    const std::string rate = invoice_rules::trim(typed_amount(rate_->text()));
    // The refusal is said in the window's language.
    if (!rate.empty()) read_amount(rate_->text(), QT_TRANSLATE_NOOP("Words", "VAT rate"));
}

// Gives each field an accessible name with the same ", line N" suffix as ItemRow::grid.
void LineVatFields::name_for_line(int line) {
    const QString suffix = Words::tr(", line ") + QString::number(line);
    name_field(rate_, Words::tr("VAT rate %") + suffix);
    name_field(category_, Words::tr("VAT category") + suffix);
    name_field(unit_, Words::tr("Unit") + suffix);
    name_field(reason_, Words::tr("Exemption reason") + suffix);
}

}  // namespace tallyforge::app
