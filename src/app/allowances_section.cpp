// The allowances and charges before tax: one row of fields per entry.
#include "app/allowances_section.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/amount_check.h"
#include "app/field_helpers.h"
#include "app/palette.h"
#include "app/window_behaviour.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/errors.h"
#include "core/invoice_rules.h"

namespace tallyforge::app {
namespace {

// Height shared by every field and combo of a row, and the side of the square remove button.
constexpr int FIELD_HEIGHT = 32;

// Converts by pointer and length, so the view needs no terminating null.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Blank text, and text the core refuses as a number, both read as no value, so entries() never
// throws on half-typed input; check_numbers is where a refusal is reported.
std::optional<double> lenient_number(const QLineEdit* field, const char* name) {
    const std::string text = invoice_rules::trim(typed_amount(field->text()));
    if (text.empty()) return std::nullopt;
    try {
        return invoice_rules::parse_number(text, name);
    } catch (const UserError&) {
        return std::nullopt;
    }
}

// A width of 0 or less leaves the width free: the reason field passes 0 and takes the row's
// stretch.
QLineEdit* entry_field(QWidget* parent, const char* name, const QString& placeholder, int width) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setPlaceholderText(placeholder);
    field->setFixedHeight(FIELD_HEIGHT);
    if (width > 0) field->setFixedWidth(width);
    return field;
}

QComboBox* entry_combo(QWidget* parent, const char* name, int width) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setFixedHeight(FIELD_HEIGHT);
    if (width > 0) combo->setFixedWidth(width);
    pick_only_from_list(combo);
    return combo;
}

}  // namespace

// The widgets of one row; they are children of row, which Qt deletes, while the Entry itself
// belongs to entries_.
struct AllowancesSection::Entry {
    QWidget* row = nullptr;
    QComboBox* kind = nullptr;
    QLineEdit* amount = nullptr;
    QLineEdit* percent = nullptr;
    QLineEdit* reason = nullptr;
    QComboBox* code = nullptr;
    QComboBox* category = nullptr;
    QLineEdit* rate = nullptr;
    QPushButton* remove = nullptr;
    std::optional<double> base;  // kept as read; the window offers no field for it

    // Index 0 is the discount and index 1 the charge, in the order _append adds them.
    bool charge() const { return kind->currentIndex() == 1; }

    // The reason codes of the entry's kind, the current one kept when it is among them.
    void fill_codes(const std::string& current) {
        // The first item, with empty text and data, stands for no code.
        code->clear();
        code->addItem(QString(), QString());
        // The names are the core's string literals, translated under their kind.
        const auto add = [&](const auto& codes, const char* kind) {
            for (const CodeName& c : codes)
                code->addItem(
                    qs(c.code) + QStringLiteral(" \u2013 ") + Words::tr(c.name.data(), kind),
                    qs(c.code));
        };
        if (charge())
            add(CHARGE_REASON_CODES, "charge reason");
        else
            add(ALLOWANCE_REASON_CODES, "allowance reason");
        // A code missing from this kind's list is added as an item of its own, so a stored code
        // such as one of the other kind is kept; an empty code falls back to index 0.
        int at = code->findData(qs(current));
        if (at < 0 && !current.empty()) {
            code->addItem(qs(current), qs(current));
            at = code->count() - 1;
        }
        code->setCurrentIndex(std::max(0, at));
    }

    // Same order as the widgets in the row; used for the focus chain and for disconnecting on
    // removal.
    std::vector<QWidget*> fields() const {
        return {kind, amount, percent, reason, code, category, rate, remove};
    }
};

AllowancesSection::AllowancesSection(QWidget* parent, std::function<void()> on_change)
    : QWidget(parent), on_change_(std::move(on_change)) {
    setObjectName(QStringLiteral("allowances_section"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // The entry rows sit in their own layout above the add button, so new rows come before it.
    rows_ = new QVBoxLayout;
    rows_->setSpacing(6);
    column->addLayout(rows_);
    add_ = new QPushButton(Words::tr("+ Discount or charge before tax"), this);
    add_->setObjectName(QStringLiteral("add_allowance_charge"));
    secondary_button(add_);
    connect(add_, &QPushButton::clicked, this, [this] { add_entry(); });
    column->addWidget(add_, 0, Qt::AlignLeft);
}

AllowancesSection::~AllowancesSection() = default;

AllowancesSection::Entry& AllowancesSection::_append(const AllowanceCharge& data) {
    // Held by pointer so that an Entry keeps its address as entries_ grows; the lambdas below
    // capture that address.
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.row = new QWidget(this);
    e.row->setObjectName(QStringLiteral("allowance_charge"));
    auto* line = new QHBoxLayout(e.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    e.kind = entry_combo(e.row, "allowance_kind", 150);
    e.kind->addItem(Words::tr("Discount before tax"));
    e.kind->addItem(Words::tr("Charge"));
    e.kind->setCurrentIndex(data.charge ? 1 : 0);
    e.amount = entry_field(e.row, "allowance_amount", Words::tr("Amount"), 90);
    e.percent = entry_field(e.row, "allowance_percent", Words::tr("or %"), 60);
    e.reason = entry_field(e.row, "allowance_reason", Words::tr("Reason"), 0);
    e.code = entry_combo(e.row, "allowance_reason_code", 170);
    // Filled after the kind is set, because the list of codes depends on it.
    e.fill_codes(data.reason_code);
    e.category = entry_combo(e.row, "allowance_vat_category", 60);
    e.category->addItem(QString(), QString());
    for (std::string_view c : VAT_CATEGORIES) e.category->addItem(qs(c), qs(c));
    // A category not in VAT_CATEGORIES selects the blank item.
    e.category->setCurrentIndex(std::max(0, e.category->findData(qs(data.vat_category))));
    e.category->setToolTip(Words::tr("Empty: on the whole invoice, shared by its VAT rates"));
    e.rate = entry_field(e.row, "allowance_vat_rate", Words::tr("VAT %"), 56);
    e.remove = new QPushButton(QString(QChar(0x00D7)), e.row);
    e.remove->setObjectName(QStringLiteral("allowance_remove"));
    e.remove->setFixedSize(FIELD_HEIGHT, FIELD_HEIGHT);
    danger_button(e.remove);
    // A missing value leaves its field empty.
    const auto number = [](std::optional<double> v) {
        return v ? qs(invoice_rules::general_number_text(*v)) : QString();
    };
    e.amount->setText(number(data.amount));
    e.percent->setText(number(data.percent));
    e.reason->setText(qs(data.reason));
    e.rate->setText(number(data.tax_rate));
    e.base = data.base;
    watch_amount(e.amount, QT_TRANSLATE_NOOP("Words", "Amount"));
    watch_amount(e.percent, QT_TRANSLATE_NOOP("Words", "Percent"));
    watch_amount(e.rate, QT_TRANSLATE_NOOP("Words", "VAT rate"));
    for (QWidget* w : {static_cast<QWidget*>(e.kind), static_cast<QWidget*>(e.amount),
                       static_cast<QWidget*>(e.percent), static_cast<QWidget*>(e.reason),
                       static_cast<QWidget*>(e.code), static_cast<QWidget*>(e.category),
                       static_cast<QWidget*>(e.rate), static_cast<QWidget*>(e.remove)})
        line->addWidget(w, w == e.reason ? 1 : 0);

    Entry* self = &e;
    connect(e.kind, &QComboBox::currentIndexChanged, this, [this, self] {
        // The codes are refilled for the new kind, keeping the current code as described at
        // fill_codes, before the change is reported.
        self->fill_codes(self->code->currentData().toString().toStdString());
        _changed();
    });
    for (QLineEdit* field : {e.amount, e.percent, e.reason, e.rate})
        connect(field, &QLineEdit::textChanged, this, [this] { _changed(); });
    for (QComboBox* combo : {e.code, e.category})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { _changed(); });
    connect(e.remove, &QPushButton::clicked, this, [this, self] { _remove(self); });

    // The row joins the layout and the list before renumbering, so its fields are named with their
    // position.
    rows_->addWidget(e.row);
    entries_.push_back(std::move(entry));
    _renumber();
    return e;
}

void AllowancesSection::_renumber() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = *entries_[i];
        // Positions are counted from 1: the second row's fields end in ", entry 2".
        const QString suffix = Words::tr(", entry ") + QString::number(i + 1);
        name_field(e.kind, Words::tr("Discount or charge") + suffix);
        name_field(e.amount, Words::tr("Amount") + suffix);
        name_field(e.percent, Words::tr("Percent") + suffix);
        name_field(e.reason, Words::tr("Reason") + suffix);
        name_field(e.code, Words::tr("Reason code") + suffix);
        name_field(e.category, Words::tr("VAT category") + suffix);
        name_field(e.rate, Words::tr("VAT rate %") + suffix);
        name_field(e.remove, Words::tr("Remove discount or charge") + suffix);
    }
}

void AllowancesSection::_remove(Entry* entry) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [entry](const auto& p) { return p.get() == entry; });
    // An entry already removed is ignored.
    if (it == entries_.end()) return;
    // The remove button sends the click being handled: the row goes once it is over, and
    // nothing it sends meanwhile reaches the entry forgotten here.
    for (QWidget* w : (*it)->fields()) w->disconnect(this);
    (*it)->row->hide();
    (*it)->row->deleteLater();
    // Erasing destroys the Entry only; its widgets go with the row when deleteLater runs.
    entries_.erase(it);
    _renumber();
    // The focus leaves the removed button for the add button.
    add_->setFocus(Qt::OtherFocusReason);
    _changed();
}

void AllowancesSection::_changed() {
    // Changes made while set_entries fills the rows are not reported.
    if (!filling_ && on_change_) on_change_();
}

void AllowancesSection::add_entry() {
    // An empty AllowanceCharge gives a discount with blank fields.
    Entry& e = _append(AllowanceCharge{});
    e.amount->setFocus(Qt::OtherFocusReason);
    _changed();
}

std::vector<AllowanceCharge> AllowancesSection::entries() const {
    std::vector<AllowanceCharge> out;
    out.reserve(entries_.size());
    for (const auto& p : entries_) {
        const Entry& e = *p;
        AllowanceCharge a;
        a.charge = e.charge();
        a.amount = lenient_number(e.amount, "Amount");
        a.percent = lenient_number(e.percent, "Percent");
        a.base = e.base;
        // Each call reads the fields as they stand; the reason is trimmed and blank numbers become
        // no value.
        a.reason = invoice_rules::trim(e.reason->text().toStdString());
        a.reason_code = e.code->currentData().toString().toStdString();
        a.vat_category = e.category->currentData().toString().toStdString();
        a.tax_rate = lenient_number(e.rate, "VAT rate");
        out.push_back(std::move(a));
    }
    return out;
}

void AllowancesSection::check_numbers() const {
    for (const auto& p : entries_)
        for (const auto& [field, name] :
             {std::pair{p->amount, QT_TRANSLATE_NOOP("Words", "Amount")},
              std::pair{p->percent, QT_TRANSLATE_NOOP("Words", "Percent")},
              std::pair{p->rate, QT_TRANSLATE_NOOP("Words", "VAT rate")}}) {
            // The refusal is said in the window's language.
            const std::string text = invoice_rules::trim(typed_amount(field->text()));
            // Blank fields are skipped, as lenient_number treats them as no value; only non-blank
            // text goes to read_amount, whose result is not kept.
            if (!text.empty()) read_amount(field->text(), name);
        }
}

void AllowancesSection::set_entries(const std::vector<AllowanceCharge>& entries) {
    filling_ = true;
    // Deleting a row at once deletes its fields with it, as they are its children.
    for (auto& p : entries_) delete p->row;
    entries_.clear();
    for (const AllowanceCharge& a : entries) _append(a);
    filling_ = false;
}

// Each row's fields in their row order, then the add button last.
std::vector<QWidget*> AllowancesSection::focus_chain() const {
    std::vector<QWidget*> chain;
    for (const auto& p : entries_)
        for (QWidget* w : p->fields()) chain.push_back(w);
    chain.push_back(add_);
    return chain;
}

}  // namespace tallyforge::app
