// The invoice workspace's widgets: page layout, new / open / fill, reading the form into
// its values, the live summary and the line-item rows. Saving, clearing, the logo and the
// exports are in invoice_actions.cpp; the form's checks in invoice_form.cpp.
#include "app/invoice_page.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/allowances_section.h"
#include "app/amount_check.h"
#include "app/date_picker.h"
#include "app/dialogs.h"
#include "app/einvoice_section.h"
#include "app/field_helpers.h"
#include "app/item_row.h"
#include "app/line_vat_fields.h"
#include "app/logo_import.h"
#include "app/palette.h"
#include "app/payments_section.h"
#include "app/sticky_headings.h"
#include "app/stored_words.h"
#include "app/tallyforge.h"
#include "app/text_fit.h"
#include "app/window_behaviour.h"
#include "app/document_language_row.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/database.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/vat_store.h"

namespace tallyforge::app {
namespace {

namespace rules = invoice_rules;

// Fixed height of the one-line entries and the customer box in the header and "Bill to" cards. The
// top margin of 9 given to top-aligned labels in the customer card is chosen so that their text
// lines up with an entry of this height.
constexpr int ENTRY_HEIGHT = 36;

// Short converters between the store's std::string values and QString, used wherever a record
// meets a widget or a widget's text goes back to the store.
QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string ss(const QString& text) { return text.toStdString(); }

// Every field caption is made here, so all captions take the same label colour. The parent owns
// the label.
QLabel* field_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label_colour(label);
    return label;
}

// A small explanatory note, wrapped to the width it is given.
QLabel* hint_label(const QString& text, QWidget* parent, const char* name) {
    auto* hint = new QLabel(text, parent);
    // The object name makes the hint findable with findChild under the name the caller gives.
    hint->setObjectName(QLatin1String(name));
    hint_colour(hint);
    hint->setWordWrap(true);
    return hint;
}

// A one-line entry with an object name for lookups, an accessible name for screen readers and a
// fixed height, so that a stretching grid row never makes it taller.
QLineEdit* entry(QWidget* parent, const char* name, const QString& accessible, int height) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAccessibleName(accessible);
    e->setFixedHeight(height);
    return e;
}

// A multi-line box of fixed height for the address, notes and terms.
QPlainTextEdit* text_box(QWidget* parent, const char* name, const QString& accessible, int height) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    box->setFixedHeight(height);
    // With this, Tab leaves the box instead of typing a tab character, so the focus chain built in
    // _order_focus_chain passes through the box like any other field.
    box->setTabChangesFocus(true);
    return box;
}

// An editable drop-down whose typing stays exactly what was typed: no inline completion
// and no insertion of typed texts into the list.
QComboBox* editable_combo(QWidget* parent, const char* name, const QString& accessible) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setAccessibleName(accessible);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Taking away the combo's own completer leaves the line edit free for the completer that
    // _complete_customer_names attaches to the customer box.
    combo->setCompleter(nullptr);
    return combo;
}

// All action buttons share a height of 30 and the pointing-hand cursor. The given width goes to
// fix_width_to_text together with the button's text.
QPushButton* button(const QString& text, QWidget* parent, const QString& name, int width) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    fix_width_to_text(b, width);
    b->setFixedHeight(30);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Dates are written and read as YYYY-MM-DD, the form that the date hint under the header card asks
// for. new_invoice passes this form to generate_invoice_number and to the date entries.
QString iso(const QDate& date) { return date.toString(Qt::ISODate); }

// A summary figure is read out with its caption ("Balance due $40.59").
constexpr const char* FIGURE_CAPTION = "figure_caption";

// Sets the figure and its accessible name together, so that a screen reader always hears the
// caption with the current amount. For example, the caption "Total" and the text "$12.00" give the
// name "Total $12.00".
void show_figure(QLabel* figure, const QString& text) {
    figure->setText(text);
    figure->setAccessibleName(figure->property(FIGURE_CAPTION).toString() + QLatin1Char(' ') +
                              text);
}

// A line's fields in the order they read, for moving up and down between lines.
std::array<QWidget*, 5> line_fields(const ItemRow& row) {
    // eventFilter uses a field's position in this array as its column when moving between lines,
    // so the order must be the same for every row. The VAT fields are not listed, so Return, Up
    // and Down in them are left to the fields themselves.
    return {row.description(), row.unit_price(), row.quantity(), row.receipt(),
            row.remove_button()};
}

}  // namespace

// Holds back the live recalculation while many fields or rows are filled; the summary is
// computed once when the outermost batch ends. Only the last result would stay anyway.
class InvoicePage::RecalcBatch {
public:
    // Batches can nest: only the batch that brings batch_depth_ back to zero recalculates, and
    // only when some recalculate_totals call was held back while the batch was open.
    explicit RecalcBatch(InvoicePage& page) : page_(page) { ++page_.batch_depth_; }
    ~RecalcBatch() {
        if (--page_.batch_depth_ == 0 && page_.recalc_pending_) page_.recalculate_totals();
    }
    // Copying is forbidden because each copy would lower batch_depth_ once more when it is
    // destroyed, and the depth would drop below the number of open batches.
    RecalcBatch(const RecalcBatch&) = delete;
    RecalcBatch& operator=(const RecalcBatch&) = delete;

private:
    InvoicePage& page_;
};

InvoicePage::InvoicePage(Tallyforge& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(QStringLiteral("invoice_page"));
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(20, 14, 20, 14);
    auto* scroll = new QScrollArea(this);
    // Kept for _build_items_frame, whose StickyHeadings needs the scroll area. The scroll area
    // must therefore exist before _build_items_card runs below.
    scroll_ = scroll;
    scroll->setObjectName(QStringLiteral("invoice_scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Sideways too, in a window narrower than the form.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The viewport draws no background, just as the inner widget does not (set further down), so
    // the content area's colour shows behind the cards.
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget(scroll);
    auto* column = new QGridLayout(inner);
    column->setContentsMargins(0, 0, 8, 0);
    column->setHorizontalSpacing(0);
    column->setVerticalSpacing(12);
    column->setColumnStretch(0, 1);

    // The top bar stands in a column of its own, where an issued invoice's line goes above it.
    auto* top = new QWidget(inner);
    // The top bar is not placed in the column grid. _build_invoice_action_bar adds it to this box
    // layout, so grid row 0 holds the box with the bar at its end.
    top_area_ = new QVBoxLayout(top);
    top_area_->setContentsMargins(0, 0, 0, 0);
    top_area_->setSpacing(8);
    column->addWidget(top, 0, 0);
    // The row number is ignored for the top bar, because the bar goes into top_area_.
    _build_invoice_action_bar(column, 0, true);
    _build_invoice_header(column, 1);
    _build_customer_card(column, 2);
    document_language_ = new DocumentLanguageRow(inner);
    column->addWidget(document_language_, 3, 0);
    _build_items_card(column, 4);
    _build_notes_totals(column, 5);
    _build_invoice_action_bar(column, 6, false);
    // Rows 0 to 6 hold the top area, the five cards and the bottom bar. The stretch on row 7 takes
    // any spare height, so the cards stay at the top of a tall window.
    column->setRowStretch(7, 1);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false);  // the content area's colour shows through
    outer->addWidget(scroll, 0, 0);

    // Finds a push button by its object name and gives null when there is none. For example,
    // "bottom_issue" is never made, and _order_focus_chain skips null entries.
    const auto named = [this](const char* name) -> QWidget* {
        return findChild<QPushButton*>(QLatin1String(name));
    };
    // Appends a bar's buttons in the order they stand on the bar. The prefix picks the bar, for
    // example "top_" with "pdf" gives "top_pdf".
    const auto bar = [&](const char* prefix, std::vector<QWidget*>& chain) {
        // "issue" stands on the top bar only; the chain passes over what a bar lacks.
        for (const char* b : {"save", "issue", "pdf", "excel", "csv", "json", "einvoice", "clear"})
            chain.push_back(named((std::string(prefix) + b).c_str()));
    };
    // The chain before the rows runs from the top bar through the header, the logo buttons, "Bill
    // to", the e-invoice details and the document language. _order_focus_chain then places the
    // item rows between this chain and the one that follows.
    bar("top_", chain_before_rows_);
    chain_before_rows_.insert(
        chain_before_rows_.end(),
        {business_name_, invoice_number_, invoice_date_, due_date_, named("choose_invoice_logo"),
         named("remove_invoice_logo"), customer_combo_, customer_phone_, customer_email_,
         customer_address_});
    // The e-invoice details belong to "Bill to": they follow its fields.
    for (QWidget* w : einvoice_section_->focus_chain()) chain_before_rows_.push_back(w);
    chain_before_rows_.push_back(document_language_->choice());
    // named() only finds push buttons, so the payments list is looked up as a plain QWidget by its
    // object name.
    chain_after_rows_ = {named("add_product"),
                         named("add_hourly"),
                         named("add_flat_service"),
                         rates_per_line_,
                         notes_,
                         terms_,
                         tax_rate_,
                         discount_,
                         amount_paid_,
                         status_,
                         findChild<QWidget*>(QStringLiteral("payments_list")),
                         named("record_payment"),
                         named("remove_payment")};
    bar("bottom_", chain_after_rows_);
    // The order is set once here. add_item_row, replace_items and undo_remove_line set it again,
    // because a row's widgets made later would otherwise sit in the tab chain where Qt placed them
    // when they were created.
    _order_focus_chain();
}

void InvoicePage::_order_focus_chain() {
    // Builds the tab order by linking each widget to the one before it: the chain before the rows,
    // then each row's fields, the row's VAT fields when it has them, and its remove button, then
    // the chain after the rows.
    QWidget* previous = nullptr;
    const auto next = [&previous](QWidget* widget) {
        // A missing widget is skipped and previous stays on the last real one, so the chain joins
        // over the gap instead of breaking there.
        if (!widget) return;
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    for (QWidget* w : chain_before_rows_) next(w);
    for (const auto& row : item_rows_) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{row->description(), row->unit_price(), row->quantity(),
                                             row->receipt()})
            next(w);
        // Only rows that carry VAT fields add them, between the receipt field and the remove
        // button.
        if (const LineVatFields* vat = row->vat_fields())
            for (QWidget* w : std::initializer_list<QWidget*>{vat->rate(), vat->category(), vat->unit(),
                                                              vat->exemption_reason()})
                next(w);
        next(row->remove_button());
    }
    for (QWidget* w : chain_after_rows_) {
        next(w);
        // The discounts and charges before tax follow the totals' inputs.
        if (w == status_ && allowances_)
            for (QWidget* a : allowances_->focus_chain()) next(a);
    }
}

// Gives focus to the first empty field among business name, invoice number, the two dates and the
// customer. A field holding only spaces counts as empty. For example, a new invoice whose name,
// number and dates are filled from the settings focuses the customer box.
void InvoicePage::focus_first_field() {
    for (QWidget* field : std::initializer_list<QWidget*>{
             business_name_, invoice_number_, invoice_date_, due_date_, customer_combo_}) {
        // Every field here except the customer box is a QLineEdit, which is why the cast is safe
        // for the others; the customer box's text is read through currentText.
        const QString text = field == customer_combo_ ? customer_combo_->currentText()
                                                      : static_cast<QLineEdit*>(field)->text();
        if (text.trimmed().isEmpty()) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // When all five fields hold text, focus falls back to the business name.
    business_name_->setFocus(Qt::OtherFocusReason);
}

InvoicePage::~InvoicePage() {
    // The rows' widgets go with the page; the grid is deleted before them, so nothing is
    // taken out of it one widget at a time.
    for (auto& row : item_rows_) row->release();
}

// ---------------------------------------------------------------------------------------
// Layout

void InvoicePage::_build_invoice_action_bar(QGridLayout* column, int row, bool top) {
    // Both bars are built by this method. The object names carry the prefix "top_" or "bottom_",
    // which the constructor's bar() uses to find each bar's buttons for the tab chain.
    auto* bar = new QFrame(this);
    bar->setObjectName(top ? QStringLiteral("top_action_bar")
                           : QStringLiteral("bottom_action_bar"));
    card(bar);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(12, 12, 14, 12);
    layout->setSpacing(8);
    const QString prefix = top ? QStringLiteral("top_") : QStringLiteral("bottom_");

    auto* save = button(Words::tr("Save"), bar, prefix + "save", 86);
    primary_button(save);
    connect(save, &QPushButton::clicked, this, [this] { save_invoice(false); });
    layout->addWidget(save);

    // On the top bar only: the bottom one, beside "Powered by Zelvio", has no room left in
    // the smallest window.
    if (top) {
        auto* issue = button(Words::tr("Issue invoice", "button"), bar, prefix + "issue", 110);
        secondary_button(issue);
        issue->setToolTip(Words::tr("Make this invoice final with its own number (Ctrl+I)"));
        connect(issue, &QPushButton::clicked, this, &InvoicePage::issue_invoice);
        layout->addWidget(issue);
    }

    // Each export button pairs its label with the page method it runs. The object name is the
    // prefix plus the lowercased label, so "PDF" on the top bar becomes "top_pdf".
    const std::pair<const char*, void (InvoicePage::*)()> exports[] = {
        {"PDF", &InvoicePage::export_pdf},
        {"Excel", &InvoicePage::export_excel},
        {"CSV", &InvoicePage::export_csv},
        {"JSON", &InvoicePage::export_json}};
    for (const auto& [text, action] : exports) {
        auto* b =
            button(QLatin1String(text), bar, prefix + QString::fromLatin1(text).toLower(), 86);
        secondary_button(b);
        connect(b, &QPushButton::clicked, this, action);
        layout->addWidget(b);
    }
    layout->addWidget(_einvoice_button(bar, prefix));

    auto* clear = button(Words::tr("Clear All", "button"), bar, prefix + "clear", 92);
    danger_outline_button(clear);
    connect(clear, &QPushButton::clicked, this, &InvoicePage::clear_all_fields);
    layout->addWidget(clear);
    layout->addStretch(1);

    // Only the top bar's label is kept, as save_state_. The cast below relies on this label having
    // been made an ElidedLabel. The bottom bar's label only carries a fixed text.
    QLabel* label = top ? new ElidedLabel(bar) : new QLabel(bar);
    label_colour(label);
    if (top) {
        label->setObjectName(QStringLiteral("save_state"));
        save_state_ = static_cast<ElidedLabel*>(label);
    } else {
        label->setObjectName(QStringLiteral("powered_by"));
        label->setText(Words::tr("Powered by Zelvio"));
        set_font(label, 11, true);
    }
    layout->addWidget(label);
    // The row argument is used only for the bottom bar; the top bar ends up inside top_area_.
    if (top)
        top_area_->addWidget(bar);
    else
        column->addWidget(bar, row, 0);
}

// Makes a framed card with a four-column grid: captions in columns 0 and 2, fields in columns 1
// and 3. The field columns stretch to take the width. The heading spans row 0, so callers start
// their own content at row 1.
QFrame* InvoicePage::_card(QGridLayout* column, int row, const QString& title) {
    auto* frame = new QFrame(this);
    card(frame);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* heading = new QLabel(title, frame);
    heading->setObjectName(QStringLiteral("card_title"));
    title_colour(heading);
    set_font(heading, 17, true);
    heading->setContentsMargins(0, 0, 0, 4);
    grid->addWidget(heading, 0, 0, 1, 4, Qt::AlignLeft);
    column->addWidget(frame, row, 0);
    return frame;
}

void InvoicePage::_build_invoice_header(QGridLayout* column, int row) {
    // The header card uses row 1 for name and number, row 2 for the two dates, row 3 for the logo
    // and the branding hint, and row 4 for the date hint.
    QFrame* frame = _card(column, row, Words::tr("Invoice details and business branding"));
    frame->setObjectName(QStringLiteral("header_card"));
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    grid->setVerticalSpacing(14);  // entries 7 above and below

    // Puts a caption in column c and its entry in column c+1. A caption in the right-hand pair is
    // indented by 24 to keep it apart from the field on its left.
    const auto add_field = [&](int r, int c, const QString& text, QLineEdit* e) {
        QLabel* label = field_label(text, frame);
        if (c > 0) label->setContentsMargins(24, 0, 0, 0);
        name_by_label(label, e);
        grid->addWidget(label, r, c, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(e, r, c + 1);
    };
    business_name_ = entry(frame, "business_name", Words::tr("Business name"), ENTRY_HEIGHT);
    invoice_number_ =
        entry(frame, "invoice_number", Words::tr("Invoice number"), ENTRY_HEIGHT);
    invoice_date_ = entry(frame, "invoice_date", Words::tr("Invoice date"), ENTRY_HEIGHT);
    due_date_ = entry(frame, "due_date", Words::tr("Due date"), ENTRY_HEIGHT);
    add_field(1, 0, Words::tr("Business name"), business_name_);
    add_field(1, 2, Words::tr("Invoice number"), invoice_number_);
    add_field(2, 0, Words::tr("Invoice date"), invoice_date_);
    add_field(2, 2, Words::tr("Due date"), due_date_);
    add_calendar_button(invoice_date_, Words::tr("invoice date"));
    add_calendar_button(due_date_, Words::tr("due date"));

    QLabel* logo_label = field_label(Words::tr("Business logo"), frame);
    logo_label->setContentsMargins(0, 6, 0, 0);
    grid->addWidget(logo_label, 3, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* logo_area = new QWidget(frame);
    auto* logo_row = new QHBoxLayout(logo_area);
    logo_row->setContentsMargins(0, 4, 0, 6);
    logo_row->setSpacing(10);
    // Shows the no-logo text until _update_invoice_logo_preview, called at the end of this method,
    // shows the path from the settings.
    invoice_logo_preview_ = new QLabel(Words::tr(NO_LOGO_TEXT), logo_area);
    invoice_logo_preview_->setObjectName(QStringLiteral("invoice_logo_preview"));
    invoice_logo_preview_->setFixedSize(92, 72);
    invoice_logo_preview_->setAlignment(Qt::AlignCenter);
    invoice_logo_preview_->setWordWrap(true);
    invoice_logo_preview_->setAccessibleName(Words::tr("Business logo preview"));
    preview_box(invoice_logo_preview_);
    logo_row->addWidget(invoice_logo_preview_);
    auto* logo_buttons = new QVBoxLayout;
    logo_buttons->setSpacing(5);
    auto* choose = button(Words::tr("Choose logo"), logo_area, "choose_invoice_logo", 110);
    secondary_button(choose);
    connect(choose, &QPushButton::clicked, this, &InvoicePage::choose_invoice_logo);
    auto* remove = button(Words::tr("Remove"), logo_area, "remove_invoice_logo", 110);
    danger_outline_button(remove);
    connect(remove, &QPushButton::clicked, this, &InvoicePage::remove_invoice_logo);
    logo_buttons->addWidget(choose);
    logo_buttons->addWidget(remove);
    logo_buttons->addStretch();
    logo_row->addLayout(logo_buttons);
    logo_row->addStretch();
    grid->addWidget(logo_area, 3, 1, Qt::AlignLeft);

    QLabel* branding_hint = hint_label(
        Words::tr("This business name and logo are printed on this invoice. Zelvio branding "
                       "remains only as the app signature."),
        frame, "branding_hint");
    // 524 is the wrap length of 500 plus the left margin of 24 set on the next line.
    branding_hint->setMinimumWidth(360);
    branding_hint->setMaximumWidth(524);
    branding_hint->setContentsMargins(24, 8, 0, 4);
    // It takes the width it is given up to its wrap length (500 and its margin), rather
    // than the narrow width a wrapping label proposes for itself.
    branding_hint->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(branding_hint, 3, 2, 1, 2, Qt::AlignTop);

    auto* date_hint = new QLabel(Words::tr("Use YYYY-MM-DD for dates"), frame);
    date_hint->setObjectName(QStringLiteral("date_hint"));
    hint_colour(date_hint);
    grid->addWidget(date_hint, 4, 2, 1, 2, Qt::AlignRight);

    // The settings' business name and logo show until a caller fills the form.
    const auto settings = _read_settings();
    if (settings) {
        business_name_->setText(qs(settings->business_name));
        invoice_logo_path_ = qs(settings->logo_path);
    }
    _update_invoice_logo_preview();
}

void InvoicePage::_build_customer_card(QGridLayout* column, int row) {
    QFrame* frame = _card(column, row, Words::tr("Bill to"));
    frame->setObjectName(QStringLiteral("customer_card"));
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    grid->setVerticalSpacing(14);

    customer_combo_ = editable_combo(frame, "customer_combo", Words::tr("Customer name"));
    customer_combo_->setFixedHeight(ENTRY_HEIGHT);
    try {
        for (const auto& customer : database::list_customers())
            customer_combo_->addItem(qs(customer.name));
    } catch (const std::exception& e) {
        _report_load_failure(e);  // the list stays empty; a typed name still works
    }
    // No index and an empty text, so that no customer looks picked at the start even though the
    // list was filled with names.
    customer_combo_->setCurrentIndex(-1);
    customer_combo_->setEditText(QString());
    // Only a name chosen from the open list fills the details: neither Return on a typed
    // name nor the keys or the wheel of the closed box count as a pick.
    pick_only_from_list(customer_combo_);
    connect(customer_combo_, &QComboBox::textActivated, this, &InvoicePage::_customer_selected);
    // The completer is attached after the list is filled. It serves names the drop-down does not
    // hold.
    _complete_customer_names();

    customer_phone_ = entry(frame, "customer_phone", Words::tr("Phone"), ENTRY_HEIGHT);
    customer_email_ = entry(frame, "customer_email", Words::tr("Email"), ENTRY_HEIGHT);
    customer_address_ = text_box(frame, "customer_address", Words::tr("Address"), 70);

    // Adds a caption for a field at row r and column c. A caption in column 2 or 3 is indented by
    // 24, like the header card's right-hand captions.
    const auto label = [&](const QString& text, int r, int c, Qt::Alignment align, QWidget* field) {
        QLabel* l = field_label(text, frame);
        name_by_label(l, field);
        // A label at the top of a tall row lines up with the text of a 36-high entry.
        const int top = align.testFlag(Qt::AlignTop) ? 9 : 0;
        l->setContentsMargins(c > 0 ? 24 : 0, top, 0, 0);
        grid->addWidget(l, r, c, align);
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    label(Words::tr("Customer name"), 1, 0, left, customer_combo_);
    grid->addWidget(customer_combo_, 1, 1);
    label(Words::tr("Phone"), 1, 2, left, customer_phone_);
    grid->addWidget(customer_phone_, 1, 3);
    // Row 2 is as tall as the address box: "Email" and its entry sit in its middle, the
    // "Address" label at its top.
    label(Words::tr("Email"), 2, 0, left, customer_email_);
    grid->addWidget(customer_email_, 2, 1, Qt::AlignVCenter);
    label(Words::tr("Address"), 2, 2, Qt::AlignLeft | Qt::AlignTop, customer_address_);
    grid->addWidget(customer_address_, 2, 3);

    // The e-invoice details span all four columns under the customer fields. Their file chooser
    // opens the window's file dialog with the listed filters and returns whatever that dialog
    // returns.
    einvoice_section_ = new EinvoiceSection(frame);
    einvoice_section_->set_file_chooser([this] {
        FileRequest request;
        request.title = Words::tr("Attach a file to the e-invoice");
        request.filters = {
            {Words::tr("PDF, pictures and spreadsheets"),
             {QStringLiteral("*.pdf"), QStringLiteral("*.png"), QStringLiteral("*.jpg"),
              QStringLiteral("*.jpeg"), QStringLiteral("*.csv"), QStringLiteral("*.xlsx"),
              QStringLiteral("*.ods")}}};
        return window_.dialogs().open_file(this, request);
    });
    grid->addWidget(einvoice_section_, 3, 0, 1, 4);
}

// Card rows: 1 holds the items frame, 2 the add buttons and the "Rates per line" box, 3 the hint.
void InvoicePage::_build_items_card(QGridLayout* column, int row) {
    QFrame* frame = _card(column, row, Words::tr("Items and services"));
    frame->setObjectName(QStringLiteral("items_card"));
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    grid->setColumnStretch(0, 1);

    // Stored before _build_items_frame, which uses this grid as the parent and the place for the
    // frame. _clear_items relies on it later to rebuild the frame.
    items_card_grid_ = grid;
    _build_items_frame();

    auto* add_row = new QHBoxLayout;
    add_row->setSpacing(12);
    auto* product = button(Words::tr("+ Product / item"), frame, "add_product", 130);
    button_colours(
        product,
        {{"transparent", "transparent"}, {"#E6F6F6", "#123838"}, {TEAL, "#4CD0D0"}, {TEAL, TEAL}});
    connect(product, &QPushButton::clicked, this, [this] { _add_line_to_type(); });
    auto* hourly = button(Words::tr("+ Hourly labor"), frame, "add_hourly", 125);
    secondary_button(hourly);
    connect(hourly, &QPushButton::clicked, this,
            [this] { _add_line_to_type(QStringLiteral("hourly")); });
    auto* flat = button(Words::tr("+ Flat service"), frame, "add_flat_service", 120);
    secondary_button(flat);
    connect(flat, &QPushButton::clicked, this,
            [this] { _add_line_to_type(QStringLiteral("flat_service")); });
    add_row->addWidget(product);
    add_row->addWidget(hourly);
    add_row->addWidget(flat);
    add_row->addStretch();
    rates_per_line_ = new QCheckBox(Words::tr("Rates per line"), frame);
    rates_per_line_->setObjectName(QStringLiteral("rates_per_line"));
    // Turning rates per line on or off is left to _rates_per_line_toggled.
    connect(rates_per_line_, &QCheckBox::toggled, this,
            [this](bool on) { _rates_per_line_toggled(on); });
    add_row->addWidget(rates_per_line_);
    grid->addLayout(add_row, 2, 0, 1, 4);

    grid->addWidget(
        hint_label(Words::tr("Hourly labor: enter the hourly rate under Unit price / rate and "
                                  "the number of hours under Qty / Hours. Flat service uses "
                                  "quantity 1."),
                   frame, "items_hint"),
        3, 0, 1, 4);
}

void InvoicePage::_build_items_frame() {
    // Builds the frame that holds the line grid: headings in row 0 and one row per line from row
    // 1, matching the grid rows that _add_row hands out. It runs again after _clear_items deletes
    // the old frame.
    items_frame_ = new QFrame(items_card_grid_->parentWidget());
    items_frame_->setObjectName(QStringLiteral("items_frame"));
    items_grid_ = new QGridLayout(items_frame_);
    items_grid_->setContentsMargins(0, 0, 0, 0);
    items_grid_->setHorizontalSpacing(8);
    items_grid_->setVerticalSpacing(10);
    items_grid_->setColumnStretch(0, 1);
    const char* headings[] = {QT_TRANSLATE_NOOP("Words", "Description"),
                              QT_TRANSLATE_NOOP("Words", "Unit price / rate"),
                              QT_TRANSLATE_NOOP("Words", "Qty / Hours"),
                              QT_TRANSLATE_NOOP("Words", "Line total"),
                              QT_TRANSLATE_NOOP("Words", "Receipt #"), ""};
    std::vector<QLabel*> heading_labels;
    for (int c = 0; c < 6; ++c) {
        auto* heading = field_label(Words::tr(headings[c]), items_frame_);
        set_font(heading, 11, true);
        items_grid_->addWidget(heading, 0, c, Qt::AlignLeft | Qt::AlignBottom);
        heading_labels.push_back(heading);
    }
    // The VAT heading shares column 5 with the empty sixth heading. It shows only while rates per
    // line is on, and a rebuilt frame reads that setting anew.
    vat_heading_ = field_label(Words::tr("VAT rate %, category, unit"), items_frame_);
    set_font(vat_heading_, 11, true);
    items_grid_->addWidget(vat_heading_, 0, 5, Qt::AlignLeft | Qt::AlignBottom);
    vat_heading_->setVisible(vat_.rates_per_line);
    heading_labels.push_back(vat_heading_);
    items_card_grid_->addWidget(items_frame_, 1, 0, 1, 4);
    // On a long invoice the headings stay in view while the lines scroll under them.
    new StickyHeadings(scroll_, items_frame_, heading_labels);
}

QLineEdit* InvoicePage::_amount_entry(const QString& object_name, const QString& accessible,
                                      const QString& starting, const QString& placeholder) {
    // The entry is made without a parent and gets one when the totals grid adds it below.
    auto* e = new QLineEdit(starting);
    e->setObjectName(object_name);
    e->setAccessibleName(accessible);
    e->setPlaceholderText(placeholder);
    // All four inputs of the totals block share the size 125 by 32, which the status box also
    // takes.
    e->setFixedSize(125, 32);
    bind_replace_on_focus(e);
    // Attached after the starting value, so that building runs no recalculation.
    connect(e, &QLineEdit::textChanged, this, [this] { recalculate_totals(); });
    return e;
}

void InvoicePage::_build_notes_totals(QGridLayout* column, int row) {
    QFrame* frame = _card(column, row, Words::tr("Summary and notes"));
    frame->setObjectName(QStringLiteral("summary_card"));
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(3, 0);
    grid->setHorizontalSpacing(16);  // the notes block 16 from the totals

    auto* left = new QWidget(frame);
    auto* notes_column = new QVBoxLayout(left);
    notes_column->setContentsMargins(0, 2, 0, 2);
    notes_column->setSpacing(4);
    QLabel* notes_label = field_label(Words::tr("Notes"), left);
    notes_column->addWidget(notes_label);
    notes_ = text_box(left, "notes_text", Words::tr("Notes"), 100);
    name_by_label(notes_label, notes_);
    notes_column->addWidget(notes_);
    notes_column->addSpacing(6);
    QLabel* terms_label = field_label(Words::tr("Payment terms"), left);
    notes_column->addWidget(terms_label);
    terms_ = text_box(left, "terms_text", Words::tr("Payment terms"), 82);
    name_by_label(terms_label, terms_);
    notes_column->addWidget(terms_);
    notes_column->addStretch();
    grid->addWidget(left, 1, 0);

    auto* totals = new QFrame(frame);
    totals->setObjectName(QStringLiteral("totals_block"));
    fill_colour(totals, {"#F3F7FA", "#0E202E"}, 12);
    auto* t = new QGridLayout(totals);
    t->setContentsMargins(12, 8, 12, 8);
    t->setHorizontalSpacing(24);
    t->setVerticalSpacing(10);

    // The tax rate starts at "0", and discount and amount paid at "0.00". Their placeholders show
    // the same values when a field is emptied.
    tax_rate_ = _amount_entry(QStringLiteral("tax_rate"), Words::tr("Tax rate %"),
                              QStringLiteral("0"), QStringLiteral("0"));
    discount_ = _amount_entry(QStringLiteral("discount"), Words::tr("Discount"),
                              QStringLiteral("0.00"), QStringLiteral("0.00"));
    amount_paid_ = _amount_entry(QStringLiteral("amount_paid"), Words::tr("Amount paid"),
                                 QStringLiteral("0.00"), QStringLiteral("0.00"));
    // Named as the strict pass names them ("Tax rate", not the label's "Tax rate %").
    watch_amount(tax_rate_, "Tax rate");
    connect(tax_rate_, &QLineEdit::editingFinished, this, [this] { _tax_rate_committed(); });
    watch_amount(discount_, "Discount");
    watch_amount(amount_paid_, "Amount paid");
    status_ = editable_combo(totals, "status", Words::tr("Status"));
    status_->setFixedSize(125, 32);
    add_status_items(status_, false);
    // The box shows the displayed form of the status; form_values turns it back into the stored
    // form with stored_status.
    status_->setEditText(shown_status(QStringLiteral("Unpaid")));

    // Rows 0 to 3 of the totals block hold these inputs with their captions. The figures follow in
    // rows 4 to 7 and the VAT groups in row 8.
    const QWidget* inputs[] = {tax_rate_, discount_, amount_paid_, status_};
    const char* input_labels[] = {
        QT_TRANSLATE_NOOP("Words", "Tax rate %"), QT_TRANSLATE_NOOP("Words", "Discount"),
        QT_TRANSLATE_NOOP("Words", "Amount paid"), QT_TRANSLATE_NOOP("Words", "Status")};
    for (int r = 0; r < 4; ++r) {
        QLabel* label = field_label(Words::tr(input_labels[r]), totals);
        // The array holds const pointers, so the const is cast away to name and place the widgets
        // the page itself owns.
        name_by_label(label, const_cast<QWidget*>(inputs[r]));
        t->addWidget(label, r, 0, Qt::AlignLeft);
        t->addWidget(const_cast<QWidget*>(inputs[r]), r, 1);
    }

    // Adds a caption and a right-aligned figure in row r. A size of 0 keeps the default font. The
    // caption is also stored on the figure for show_figure.
    const auto value_row = [&](int r, const char* name, const char* object, int size, bool bold,
                               bool label_bold) {
        auto* caption = new QLabel(Words::tr(name), totals);
        if (label_bold) {
            QFont f = caption->font();
            f.setBold(true);
            caption->setFont(f);
        }
        t->addWidget(caption, r, 0, Qt::AlignLeft);
        // The first text, a zero amount with "$", shows only until the first recalculation writes
        // the figures in the current currency.
        auto* value = new QLabel(window_money("$", 0.0), totals);
        value->setObjectName(QLatin1String(object));
        // 125 at least; a longer figure widens the column, never loses a digit.
        value->setMinimumWidth(125);
        value->setProperty(FIGURE_CAPTION, Words::tr(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (size > 0) set_font(value, size, bold);
        t->addWidget(value, r, 1, Qt::AlignRight);
        return value;
    };
    subtotal_ = value_row(4, QT_TRANSLATE_NOOP("Words", "Subtotal"), "subtotal", 0, false, false);
    tax_amount_ = value_row(5, QT_TRANSLATE_NOOP("Words", "Tax"), "tax_amount", 0, false, false);
    total_ = value_row(6, QT_TRANSLATE_NOOP("Words", "Total"), "total", 13, true, true);
    balance_ = value_row(7, QT_TRANSLATE_NOOP("Words", "Balance due"), "balance", 16, true, true);
    text_colour(balance_, {GOLD, GOLD});
    // Below the figures, so that an invoice of one rate keeps the block as it was.
    vat_groups_ = new QLabel(totals);
    vat_groups_->setObjectName(QStringLiteral("vat_groups"));
    vat_groups_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vat_groups_->setTextFormat(Qt::PlainText);
    vat_groups_->hide();
    t->addWidget(vat_groups_, 8, 0, 1, 2, Qt::AlignRight);
    // The totals block spans columns 1 to 3, aligned top right, while the notes in column 0 take
    // the stretch.
    grid->addWidget(totals, 1, 1, 1, 3, Qt::AlignRight | Qt::AlignTop);

    // Below notes and totals: what lowers or raises the amount tax is reckoned on.
    QLabel* allowances_label =
        field_label(Words::tr("Discounts and charges before tax"), frame);
    allowances_label->setObjectName(QStringLiteral("allowances_title"));
    grid->addWidget(allowances_label, 2, 0, 1, 4);
    // The section calls _allowances_edited whenever an entry changes.
    allowances_ = new AllowancesSection(frame, [this] { _allowances_edited(); });
    grid->addWidget(allowances_, 3, 0, 1, 4);
    // The payments section gets the amount-paid entry, the window's dialogs and a way to ask
    // whether the form has unsaved changes.
    payments_section_ = new PaymentsSection(
        frame, amount_paid_, window_.dialogs(), [this] { return has_unsaved_changes(); },
        [this] {
            // A payment changed the stored invoice: it is read anew, figures and status.
            try {
                // With no invoice open there is nothing stored to read, and the form is left as it
                // is.
                if (current_invoice_id_) load_invoice(database::get_invoice(*current_invoice_id_));
            } catch (const std::exception& e) {
                _report_load_failure(e);
            }
        });
    grid->addWidget(payments_section_, 4, 0, 1, 4);
}

void InvoicePage::_show_payments() {
    // The id may be empty for a new invoice; it goes to the section as it is, together with the
    // current symbol.
    if (payments_section_) payments_section_->show_invoice(current_invoice_id_, _currency_symbol());
}

// ---------------------------------------------------------------------------------------
// Filling the form

void InvoicePage::fill_form(const FormValues& v) {
    {
        // All setters run inside one batch, so the many textChanged signals give at most one
        // recalculation when the batch ends.
        RecalcBatch batch(*this);
        business_name_->setText(v.business_name);
        invoice_logo_path_ = v.logo_path;
        _update_invoice_logo_preview();
        invoice_number_->setText(v.invoice_number);
        invoice_date_->setText(v.invoice_date);
        due_date_->setText(v.due_date);
        customer_combo_->setEditText(v.customer_name);
        customer_phone_->setText(v.customer_phone);
        customer_email_->setText(v.customer_email);
        set_text(customer_address_, v.customer_address);
        tax_rate_->setText(v.tax_rate);
        // The committed rate is set to the filled rate so that the tax rate's editingFinished
        // handler starts from the value just filled.
        committed_tax_rate_ = v.tax_rate;
        discount_->setText(v.discount);
        amount_paid_->setText(v.amount_paid);
        status_->setEditText(shown_status(v.status));
        set_text(notes_, v.notes);
        set_text(terms_, v.payment_terms);
        document_language_->set_language(v.document_language);
    }
    recalculate_totals();
}

void InvoicePage::replace_items(const std::vector<LineItem>& items, bool plain_row_when_empty) {
    {
        RecalcBatch batch(*this);
        // The old rows go first, and with them any line kept for undo.
        _clear_items();
        // The settings are read once for the whole fill: nothing can change them meanwhile.
        const QString symbol = _currency_symbol();
        // Rows are laid out and shown together once they are all there.
        const bool was_hidden = items_frame_->isHidden();
        items_frame_->hide();
        // Items give one row each. With no items, a single blank row is added only when
        // plain_row_when_empty is set; otherwise the list is left with no rows.
        if (!items.empty()) {
            for (const auto& item : items) _add_row(symbol, &item, {});
        } else if (plain_row_when_empty) {
            _add_row(symbol, nullptr, {});
        }
        // A line with a rate of its own keeps the rate column on.
        if (std::any_of(vat_.lines.begin(), vat_.lines.end(),
                        [](const LineVat& line) { return !line.empty(); }))
            vat_.rates_per_line = true;
        // Applied after the loop, so that a rate found on any line turns the rate column on for
        // every row.
        _show_line_vat();
        items_frame_->setHidden(was_hidden);
    }
    // After the batch has closed: the new rows take their place in the tab chain and the summary
    // is worked out once more for the full list.
    _order_focus_chain();
    recalculate_totals();
}

// Clears the open invoice and the VAT and allowance data before filling, because replace_items
// reads vat_.lines to decide whether to turn rates per line on.
void InvoicePage::new_invoice() {
    set_current_invoice_id(std::nullopt);
    vat_ = {};
    allowances_->set_entries({});
    const auto settings = _read_settings().value_or(SettingsRecord{});
    const QDate today = QDate::currentDate();
    // A setting of 0 means no default was chosen, and 30 days is used. For example, an invoice
    // dated today is then due 30 days later.
    const std::int64_t due_days = settings.default_due_days != 0 ? settings.default_due_days : 30;

    FormValues v;
    v.business_name = qs(settings.business_name);
    v.logo_path = qs(settings.logo_path);
    try {
        // A failure leaves the number empty and is reported through _report_load_failure.
        v.invoice_number = qs(database::generate_invoice_number(ss(iso(today))));
    } catch (const std::exception& e) {
        _report_load_failure(e);  // the number is left for the user to type
    }
    v.invoice_date = iso(today);
    v.due_date = iso(today.addDays(due_days));
    // A default tax rate of 0 leaves the field empty rather than writing "0".
    v.tax_rate = settings.default_tax_rate != 0
                     ? qs(rules::general_number_text(settings.default_tax_rate))
                     : QString();
    v.status = QStringLiteral("Unpaid");
    v.payment_terms = qs(settings.payment_terms);
    fill_form(v);
    replace_items({}, true);
    set_save_state(Words::tr("New unsaved invoice"));
    // Taken last, so that the defaults just filled count as the unchanged state and a fresh
    // invoice shows no unsaved changes.
    mark_unchanged();
}

void InvoicePage::load_invoice(const StoredInvoiceWithItems& stored) {
    // The id and the revision read are set first, before any store read below can fail.
    current_invoice_id_ = stored.invoice.id;
    read_ = {stored.invoice.revision, stored.invoice.updated_at};
    const InvoiceRecord& r = stored.invoice.record;
    FormValues v;
    v.business_name = qs(r.business_name);
    v.logo_path = qs(r.logo_path);
    v.invoice_number = qs(r.invoice_number);
    v.invoice_date = qs(r.invoice_date);
    v.due_date = qs(r.due_date);
    v.customer_name = qs(r.customer_name);
    v.customer_phone = qs(r.customer_phone);
    v.customer_email = qs(r.customer_email);
    v.customer_address = qs(r.customer_address);
    v.tax_rate = qs(rules::general_number_text(r.tax_rate));
    v.discount = qs(rules::two_decimal_text(r.discount));
    v.amount_paid = qs(rules::two_decimal_text(r.amount_paid));
    v.status = qs(r.status);
    v.notes = qs(r.notes);
    v.payment_terms = qs(r.payment_terms);
    v.document_language = qs(r.document_language);
    // vat_ is reset first, so that a failed read leaves empty VAT data instead of those of the
    // invoice shown before.
    vat_ = {};
    try {
        vat_ = database::load_invoice_vat(stored.invoice.id);
    } catch (const std::exception& e) {
        _report_load_failure(e);
    }
    // The allowances and VAT are in place before replace_items, which turns the rate column on
    // when a stored line has a rate of its own.
    allowances_->set_entries(vat_.allowances_charges);
    fill_form(v);
    replace_items(stored.items, true);
    // Each store read has its own try, so one failing read still leaves the others shown.
    // _report_load_failure opens a dialog at most once.
    try {
        einvoice_section_->set_details(database::load_invoice_einvoice(stored.invoice.id));
    } catch (const std::exception& e) {
        _report_load_failure(e);
    }
    set_save_state(Words::tr("Editing ") + v.invoice_number);
    _show_payments();
    try {
        const database::DocumentRecord document = database::load_document(stored.invoice.id);
        const auto link = database::load_credit_link(stored.invoice.id);
        // A credit link is shown first. A draft shows nothing final, and only an issued invoice
        // without a credit link offers a credit note.
        if (link) _show_credit_note(*link);
        if (document.state != database::DRAFT) _show_final(document);
        if (document.state == database::ISSUED && !link) _offer_credit_note();
    } catch (const std::exception& e) {
        _report_load_failure(e);
    }
    mark_unchanged();
}

void InvoicePage::mark_unchanged() {
    // A snapshot of the four things has_unsaved_changes compares: form values, line texts,
    // e-invoice details and VAT data.
    baseline_ = Baseline{form_values(), line_texts(), einvoice_section_->details(), vat_};
}


bool InvoicePage::has_unsaved_changes() const {
    // Compared when asked rather than tracked per keystroke: typing costs nothing more, and
    // a change typed and then undone is no change.
    return !baseline_ || baseline_->values != form_values() || baseline_->lines != line_texts() ||
           baseline_->details != einvoice_section_->details() || baseline_->vat != vat_;
}

// Both read and write the label's full text, so the state read back is the one that was set,
// however the label shows it.
QString InvoicePage::save_state() const { return save_state_->full_text(); }
void InvoicePage::set_save_state(const QString& text) { save_state_->set_full_text(text); }

void InvoicePage::_complete_customer_names() {
    // Known names complete as they are typed, from the customer look-up itself (name, e-mail
    // or phone), so that customers beyond the drop-down's first hundred are found too. A
    // name taken from the completion fills the details as a pick from the list does.
    auto* names = new QStringListModel(customer_combo_);
    auto* completer = new QCompleter(names, customer_combo_);
    completer->setObjectName(QStringLiteral("customer_completer"));
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    QLineEdit* edit = customer_combo_->lineEdit();
    edit->setCompleter(completer);
    // textEdited comes only from typing, not from setEditText, so filling the form never starts a
    // lookup.
    connect(edit, &QLineEdit::textEdited, this, [names, completer](const QString& text) {
        QStringList found;
        if (!text.trimmed().isEmpty()) {
            try {
                for (const auto& customer : database::list_customers(ss(text)))
                    found << qs(customer.name);
            } catch (const std::exception&) {
                // Completion is a help only: a look-up that fails offers nothing.
            }
        }
        // Two customers of the same name are offered once.
        found.removeDuplicates();
        names->setStringList(found);
        // With nothing found the popup is closed, so no list of old names stays open.
        if (found.isEmpty())
            completer->popup()->hide();
        else
            completer->complete();
    });
    // qOverload picks the QString form of the overloaded activated signal.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            &InvoicePage::_customer_selected);
}

void InvoicePage::_customer_selected(const QString& name) {
    // The lookup may also match on e-mail or phone, so only a record whose name equals the chosen
    // text exactly fills the details. For example, a lookup for "Ann" may return "Anna" and "Ann",
    // and only "Ann" fills. When no name matches, nothing changes.
    std::vector<CustomerRecord> found;
    try {
        found = database::list_customers(ss(name));
    } catch (const std::exception& e) {
        // A failed lookup here opens its own error dialog every time, not through the once-only
        // report used while loading.
        window_.dialogs().error(this, Words::tr("Cannot load customer"), qs(e.what()));
        return;
    }
    for (const auto& customer : found) {
        if (qs(customer.name) != name) continue;
        customer_phone_->setText(qs(customer.phone));
        customer_email_->setText(qs(customer.email));
        set_text(customer_address_, qs(customer.address));
        document_language_->set_language(qs(customer.document_language));
        try {
            // The buyer's e-invoice details are read separately; a failure there keeps the phone,
            // e-mail, address and language already filled.
            einvoice_section_->set_buyer(database::load_customer_einvoice(customer.id));
        } catch (const std::exception& e) {
            window_.dialogs().error(this, Words::tr("Cannot load customer"), qs(e.what()));
        }
        return;
    }
}

// ---------------------------------------------------------------------------------------
// Reading the form, the live summary and the strict collection

QString InvoicePage::_currency_symbol() const {
    // Shown amounts only: a store that cannot be read gives the plain "$" here, and the
    // save reports the failure.
    try {
        // The settings are read on every call, so a changed currency shows at the next
        // recalculation.
        return qs(currency_symbol_of(database::load_settings()));
    } catch (const std::exception&) {
        return QStringLiteral("$");
    }
}

// Gives nothing when the settings cannot be read, after reporting the failure. Callers then go on
// without the defaults.
std::optional<SettingsRecord> InvoicePage::_read_settings() {
    try {
        return database::load_settings();
    } catch (const std::exception& e) {
        _report_load_failure(e);  // the form starts without the profile's defaults
        return std::nullopt;
    }
}

void InvoicePage::_report_load_failure(const std::exception& error) {
    // Once load_failure_shown_ is set, later failures open no dialog, so several failing reads
    // during one load show a single message. The dialog belongs to the window.
    if (load_failure_shown_) return;
    load_failure_shown_ = true;
    window_.dialogs().error(&window_, Words::tr("Cannot load invoice workspace"),
                            qs(error.what()));
}

// The reverse of fill_form, field for field, with the status turned back into its stored form.
// has_unsaved_changes, recalculate_totals and collect_invoice all read the form through it.
FormValues InvoicePage::form_values() const {
    FormValues v;
    v.business_name = business_name_->text();
    v.logo_path = invoice_logo_path_;
    v.invoice_number = invoice_number_->text();
    v.invoice_date = invoice_date_->text();
    v.due_date = due_date_->text();
    v.customer_name = customer_combo_->currentText();
    v.customer_phone = customer_phone_->text();
    v.customer_email = customer_email_->text();
    v.customer_address = get_text(customer_address_);
    v.tax_rate = tax_rate_->text();
    v.discount = discount_->text();
    v.amount_paid = amount_paid_->text();
    v.status = stored_status(status_->currentText());
    v.notes = get_text(notes_);
    v.payment_terms = get_text(terms_);
    v.document_language = document_language_->language();
    return v;
}

std::vector<LineTexts> InvoicePage::line_texts() const {
    std::vector<LineTexts> lines;
    lines.reserve(item_rows_.size());
    // One entry per row in row order; the VAT data in vat_.lines follow the same positions.
    for (const auto& row : item_rows_) lines.push_back(row->texts());
    return lines;
}

void InvoicePage::recalculate_totals() {
    // Inside a batch the work is only marked as pending; RecalcBatch's destructor runs it when the
    // outermost batch ends.
    if (batch_depth_ > 0) {
        recalc_pending_ = true;
        return;
    }
    recalc_pending_ = false;
    const LiveSummary summary = live_summary(form_values(), line_texts(), _currency_symbol(), vat_,
                                             einvoice_section_->details().vat_category);
    show_figure(subtotal_, summary.subtotal);
    show_figure(tax_amount_, summary.tax);
    show_figure(total_, summary.total);
    show_figure(balance_, summary.balance);
    const QString groups = summary.vat_groups.join(QLatin1Char('\n'));
    // The VAT group text is set only when it differs, and the label is hidden when there are no
    // groups, so an invoice of one rate keeps the block as it was.
    if (vat_groups_->text() != groups) vat_groups_->setText(groups);
    vat_groups_->setVisible(!groups.isEmpty());
    // The status box follows the status from the summary and is only written when the shown text
    // differs.
    if (const QString shown = shown_status(summary.status); shown != status_->currentText())
        status_->setEditText(shown);
}

CollectedInvoice InvoicePage::collect_invoice() const {
    // Unlike the live summary, the settings are read here without a fallback: a failing read
    // reaches the caller. collect_form runs before the VAT field checks, so its errors come first.
    CollectedInvoice collected =
        collect_form(form_values(), line_texts(), database::load_settings(), vat_,
                     einvoice_section_->details().vat_category);
    // A rate or amount typed in the VAT fields that is no number stops the save, as a
    // line's does.
    for (const auto& row : item_rows_)
        if (const LineVatFields* fields = row->vat_fields()) fields->check_rate();
    allowances_->check_numbers();
    return collected;
}

// ---------------------------------------------------------------------------------------
// Line-item rows

ItemRow& InvoicePage::add_item_row(const LineItem* item, const QString& preset) {
    // The symbol is read once for the new row; the focus chain is rebuilt because the row's
    // widgets were made last.
    ItemRow& row = _add_row(_currency_symbol(), item, preset);
    _order_focus_chain();  // the new row takes its place before the add buttons
    return row;
}

ItemRow& InvoicePage::_add_row(const QString& symbol, const LineItem* item, const QString& preset) {
    // Row 0 of the items grid holds the headings, so a page with two rows puts the new one in grid
    // row 3.
    const int grid_row = static_cast<int>(item_rows_.size()) + 1;
    auto row = std::make_unique<ItemRow>(
        items_grid_, grid_row, symbol, [this] { recalculate_totals(); },
        [this](ItemRow& r) { remove_item_row(r); });
    ItemRow& added = *row;
    // The page filters key presses on the five fields for Return, Up and Down, as handled in
    // eventFilter.
    for (QWidget* field : line_fields(added)) field->installEventFilter(this);
    item_rows_.push_back(std::move(row));
    // The row is pushed before this, so that size minus one is its own index into vat_'s lines.
    // The lambda holds a reference to the row object, which stays valid when the vector grows,
    // since each row lives in its own unique_ptr.
    if (vat_.rates_per_line)
        added.show_vat(true, vat_.line(item_rows_.size() - 1), tax_rate_->text(),
                       [this, &added] { _line_vat_edited(added); });
    // A stored item is loaded as it is; otherwise a non-empty preset sets the line's type. A blank
    // row gets neither.
    if (item) {
        added.load(*item);
    } else if (!preset.isEmpty()) {
        added.apply_preset(preset);
    }
    // Inside a batch this only marks the summary as pending.
    recalculate_totals();
    return added;
}

void InvoicePage::_add_line_to_type(const QString& preset) {
    // The new line's description takes the focus, ready for typing.
    add_item_row(nullptr, preset).description()->setFocus(Qt::OtherFocusReason);
}

bool InvoicePage::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; all other events go on to the base filter.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier other than the keypad flag lets the key pass, so the Enter of the keypad counts
    // while Shift+Up or Ctrl+Return do not.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter && key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) return false;
    // Looks up the line and the column of the field that got the key. A widget of no line lets the
    // key pass.
    for (std::size_t line = 0; line < item_rows_.size(); ++line) {
        const auto fields = line_fields(*item_rows_[line]);
        const auto at = std::find(fields.begin(), fields.end(), watched);
        if (at == fields.end()) continue;
        const auto column = static_cast<std::size_t>(at - fields.begin());
        if (enter) {
            // Return in a line's last field goes on to the next line, as a register does;
            // after the last line, onto a new one.
            if (watched != item_rows_[line]->receipt()) return false;
            if (line + 1 == item_rows_.size()) {
                _add_line_to_type();
            } else {
                item_rows_[line + 1]->description()->setFocus(Qt::TabFocusReason);
            }
            // The key is consumed, so the receipt field itself never sees Return.
            return true;
        }
        // Up and Down: the same field of the line above or below.
        const std::size_t target = key->key() == Qt::Key_Up ? line - 1 : line + 1;
        // Beyond the first or last line the key is still consumed, and focus stays where it is.
        if (target >= item_rows_.size()) return true;  // past the first or last line
        line_fields(*item_rows_[target])[column]->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void InvoicePage::remove_item_row(ItemRow& row) {
    // The last remaining row is never removed; the user is told why instead.
    if (item_rows_.size() <= 1) {
        window_.dialogs().information(
            this, Words::tr("Line item"),
            Words::tr("An invoice must contain at least one line item."));
        return;
    }
    const auto it = std::find_if(item_rows_.begin(), item_rows_.end(),
                                 [&row](const auto& p) { return p.get() == &row; });
    if (it == item_rows_.end()) return;
    const auto index = static_cast<std::size_t>(it - item_rows_.begin());
    // Only the latest removal is kept for undo: its position, texts and VAT data.
    removed_line_ = RemovedLine{index, (*it)->texts(), vat_.line(index)};
    // The VAT data follow their lines by position.
    if (index < vat_.lines.size()) vat_.lines.erase(vat_.lines.begin() + static_cast<std::ptrdiff_t>(index));
    (*it)->destroy();
    item_rows_.erase(it);
    // The rows after the removed one move up a grid row. For example, removing index 1 of 3 puts
    // the former index 2 in grid row 2.
    for (std::size_t i = 0; i < item_rows_.size(); ++i)
        item_rows_[i]->grid(static_cast<int>(i) + 1);
    recalculate_totals();
}

void InvoicePage::undo_remove_line() {
    if (!removed_line_) return;
    // The kept line is taken out first, so a second undo does nothing.
    const RemovedLine removed = *std::exchange(removed_line_, std::nullopt);
    // The row is added at the end and filled in a batch, so the four texts give one recalculation.
    ItemRow& row = _add_row(_currency_symbol(), nullptr, {});
    {
        RecalcBatch batch(*this);
        row.description()->setText(removed.texts.description);
        row.unit_price()->setText(removed.texts.unit_price);
        row.quantity()->setText(removed.texts.quantity);
        row.receipt()->setText(removed.texts.receipt);
    }
    // Back to where it stood: the rows after it move down by one.
    const auto place = item_rows_.begin() +
                       static_cast<std::ptrdiff_t>(std::min(removed.index, item_rows_.size() - 1));
    std::rotate(place, item_rows_.end() - 1, item_rows_.end());
    // VAT data go back to the same position when the removed line had any, or when later lines
    // have entries that must keep their positions. A shorter list is first padded with empty
    // entries up to that position.
    if (!removed.vat.empty() || removed.index < vat_.lines.size()) {
        const std::size_t at = std::min(removed.index, item_rows_.size() - 1);
        if (vat_.lines.size() < at) vat_.lines.resize(at);
        vat_.lines.insert(vat_.lines.begin() + static_cast<std::ptrdiff_t>(at), removed.vat);
        if (row.vat_fields()) row.vat_fields()->set(removed.vat);
        recalculate_totals();
    }
    // The rows take grid rows matching their new order, and the tab chain follows them.
    for (std::size_t i = 0; i < item_rows_.size(); ++i)
        item_rows_[i]->grid(static_cast<int>(i) + 1);
    _order_focus_chain();
    row.description()->setFocus(Qt::OtherFocusReason);
}

void InvoicePage::_clear_items() {
    if (item_rows_.empty()) return;
    // Taking widgets out of a grid one at a time costs time in the square of their number:
    // the items frame goes as a whole, rows and headings with it, and is built anew. No
    // row widget ever starts a clearing, so none is deleted while it sends a signal.
    for (auto& row : item_rows_) row->release();
    item_rows_.clear();
    removed_line_.reset();  // a line of the form before belongs to no other
    // Deleting the frame also deletes the headings and the rows' widgets, which are its children;
    // the rebuilt frame reads the rate column's visibility from vat_ at that moment.
    delete items_frame_;
    _build_items_frame();
}

}  // namespace tallyforge::app
