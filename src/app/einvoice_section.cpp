// The workspace's e-invoice details: a disclosure button and the fields it shows.
#include "app/einvoice_section.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/accessible_controls.h"
#include "app/date_picker.h"
#include "app/palette.h"
#include "app/window_words.h"
#include "core/errors.h"
#include "exporters/einvoice_attachments.h"
#include "exporters/einvoice_codes.h"

namespace tallyforge::app {
namespace {

// Conversions between std::string and QString through UTF-8, used for every field read or written
// below.
QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string ss(const QString& text) { return text.toStdString(); }

// The fixed height shared by every line edit and drop-down in the body.
constexpr int FIELD_HEIGHT = 36;

// The categories a tax rate of 0 may take, as the list shows them.
const std::pair<const char*, const char*> VAT_CATEGORIES[] = {
    {"", QT_TRANSLATE_NOOP("Words", "Standard rate (tax rate above 0)")},
    {"Z", QT_TRANSLATE_NOOP("Words", "Z \u2013 zero rated")},
    {"E", QT_TRANSLATE_NOOP("Words", "E \u2013 exempt from VAT")},
    {"AE", QT_TRANSLATE_NOOP("Words", "AE \u2013 reverse charge")},
    {"K", QT_TRANSLATE_NOOP("Words", "K \u2013 intra-community supply")},
    {"G", QT_TRANSLATE_NOOP("Words", "G \u2013 export outside the EU")},
    {"O", QT_TRANSLATE_NOOP("Words", "O \u2013 outside the scope of VAT")},
};

}  // namespace

// Builds a disclosure toggle over a body grid of four columns. Caption and field pairs fill
// columns 0–1 and 2–3, and the field columns stretch. Rows 0–6 hold fields, row 7 the attachments
// table and row 8 its buttons. The body starts hidden, and the toggle flips it through set_open.
EinvoiceSection::EinvoiceSection(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("einvoice_section"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    toggle_ = new QToolButton(this);
    toggle_->setObjectName(QStringLiteral("einvoice_details_toggle"));
    toggle_->setText(Words::tr("E-invoice details"));
    // A disclosure: a button that says whether the section is open, not a check box.
    make_disclosure(toggle_, false);
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setArrowType(Qt::RightArrow);
    toggle_->setAutoRaise(true);
    toggle_->setCursor(Qt::PointingHandCursor);
    label_colour(toggle_);
    layout->addWidget(toggle_, 0, Qt::AlignLeft);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("einvoice_details_body"));
    auto* grid = new QGridLayout(body_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(body_);

    // _field puts the caption in the given column and the entry in the next one, so column 0 and
    // column 2 fill the two pairs of each row.
    street_ = _field(0, 0, Words::tr("Street"), "einvoice_buyer_street");
    postcode_ = _field(0, 2, Words::tr("Post code"), "einvoice_buyer_postcode");
    city_ = _field(1, 0, Words::tr("City"), "einvoice_buyer_city");
    country_ = _field(1, 2, Words::tr("Country code"), "einvoice_buyer_country");
    country_->setPlaceholderText(QStringLiteral("DE"));
    vat_id_ = _field(2, 0, Words::tr("VAT identifier"), "einvoice_buyer_vat_id");
    vat_id_->setPlaceholderText(QStringLiteral("DE123456789"));
    reference_ = _field(2, 2, Words::tr("Buyer reference"), "einvoice_buyer_reference");
    reference_->setPlaceholderText(Words::tr("Leitweg-ID or the buyer's reference"));
    endpoint_ = _field(3, 0, Words::tr("Electronic address"), "einvoice_buyer_endpoint");

    auto* scheme_label = new QLabel(Words::tr("Address scheme"), body_);
    label_colour(scheme_label);
    scheme_label->setContentsMargins(24, 0, 0, 0);
    endpoint_scheme_ = new QComboBox(body_);
    endpoint_scheme_->setObjectName(QStringLiteral("einvoice_buyer_endpoint_scheme"));
    endpoint_scheme_->setAccessibleName(Words::tr("Address scheme"));
    // The drop-down is editable so that a scheme code not in the list can be typed. NoInsert keeps
    // typed codes out of the list, and without a completer the text is not completed from the
    // items.
    endpoint_scheme_->setEditable(true);
    endpoint_scheme_->setInsertPolicy(QComboBox::NoInsert);
    endpoint_scheme_->setCompleter(nullptr);
    endpoint_scheme_->setFocusPolicy(Qt::StrongFocus);
    endpoint_scheme_->addItems({QStringLiteral("EM"), QStringLiteral("0204"), QStringLiteral("9930"),
                                QStringLiteral("0088")});
    // After addItems an editable drop-down shows its first item. Clearing the text leaves the
    // scheme blank until one is picked, typed or loaded.
    endpoint_scheme_->setEditText(QString());
    endpoint_scheme_->setToolTip(
        Words::tr("EM: e-mail address (XRechnung and Factur-X only); 0204: Leitweg-ID; 9930: "
                       "German VAT number; 0088: GLN. ") +
        QString::fromUtf8(exporters::PEPPOL_SCHEME_HELP));
    // The tooltip text is reused as the accessible description, so a screen reader gets the same
    // help that the mouse shows.
    endpoint_scheme_->setAccessibleDescription(endpoint_scheme_->toolTip());
    endpoint_scheme_->setFixedHeight(FIELD_HEIGHT);
    scheme_label->setBuddy(endpoint_scheme_);
    grid->addWidget(scheme_label, 3, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(endpoint_scheme_, 3, 3);

    delivery_date_ = _field(4, 0, Words::tr("Delivery date"), "einvoice_delivery_date");
    delivery_date_->setPlaceholderText(Words::tr("YYYY-MM-DD (the invoice date)"));
    // The entry stays plain text, and details() reads it unchanged whether it was typed or picked.
    add_calendar_button(delivery_date_, Words::tr("delivery date"));

    auto* category_label = new QLabel(Words::tr("VAT category at 0 %"), body_);
    label_colour(category_label);
    category_label->setContentsMargins(24, 0, 0, 0);
    vat_category_ = new QComboBox(body_);
    vat_category_->setObjectName(QStringLiteral("einvoice_vat_category"));
    vat_category_->setAccessibleName(Words::tr("VAT category at 0 %"));
    vat_category_->setFocusPolicy(Qt::StrongFocus);
    // Each item shows translated text and carries its category code as data, which details()
    // returns and set_details looks up.
    for (const auto& [code, text] : VAT_CATEGORIES)
        vat_category_->addItem(Words::tr(text), QString::fromLatin1(code));
    vat_category_->setFixedHeight(FIELD_HEIGHT);
    category_label->setBuddy(vat_category_);
    grid->addWidget(category_label, 4, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(vat_category_, 4, 3);

    // The invoicing period (a month of service, a subscription), beside the delivery date.
    period_start_ = _field(5, 0, Words::tr("Period start"), "einvoice_period_start");
    period_start_->setPlaceholderText(Words::tr("YYYY-MM-DD (optional)"));
    period_end_ = _field(5, 2, Words::tr("Period end"), "einvoice_period_end");
    period_end_->setPlaceholderText(Words::tr("YYYY-MM-DD (optional)"));

    exemption_reason_ =
        _field(6, 0, Words::tr("Exemption reason"), "einvoice_exemption_reason");
    exemption_reason_->setPlaceholderText(
        Words::tr("Why no VAT is charged (for a tax rate of 0)"));
    // _field placed the entry in one cell. It is moved so that it spans columns 1 to 3, the full
    // width beside its caption.
    grid->removeWidget(exemption_reason_);
    grid->addWidget(exemption_reason_, 6, 1, 1, 3);

    // Attached files (timesheets, delivery notes), each with an optional description.
    auto* attachments_label = new QLabel(Words::tr("Attachments"), body_);
    label_colour(attachments_label);
    // Two columns, path and description. Rows are added only through _add_attachment.
    attachments_ = new QTableWidget(0, 2, body_);
    attachments_->setObjectName(QStringLiteral("einvoice_attachments"));
    attachments_->setAccessibleName(Words::tr("Attachments"));
    attachments_->setHorizontalHeaderLabels(
        {Words::tr("File"), Words::tr("Description")});
    attachments_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    attachments_->verticalHeader()->setVisible(false);
    // One whole row at a time is selected, so currentRow names the row that Remove deletes.
    attachments_->setSelectionBehavior(QAbstractItemView::SelectRows);
    attachments_->setSelectionMode(QAbstractItemView::SingleSelection);
    attachments_->setMinimumHeight(96);
    attachments_->setMaximumHeight(140);
    attachments_label->setBuddy(attachments_);
    grid->addWidget(attachments_label, 7, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(attachments_, 7, 1, 1, 3);
    auto* buttons = new QHBoxLayout();
    auto* add = new QPushButton(Words::tr("Add attachment\u2026"), body_);
    add->setObjectName(QStringLiteral("einvoice_add_attachment"));
    auto* remove = new QPushButton(Words::tr("Remove attachment"), body_);
    remove->setObjectName(QStringLiteral("einvoice_remove_attachment"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    grid->addLayout(buttons, 8, 1, 1, 3);
    // With no chooser set through set_file_chooser the button does nothing. A chooser that returns
    // an empty path adds no row.
    connect(add, &QPushButton::clicked, this, [this] {
        if (!choose_file_) return;
        const QString path = choose_file_();
        if (!path.isEmpty()) _add_attachment(path, QString());
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = attachments_->currentRow();
        // currentRow is -1 when no row is current, and then nothing is removed.
        if (row >= 0) attachments_->removeRow(row);
    });

    // The section starts closed, matching make_disclosure(toggle_, false) and the right arrow set
    // above.
    body_->setVisible(false);
    // Each click reads the state from the toggle and sets the opposite, so the arrow, the
    // disclosure state and the body stay in step.
    connect(toggle_, &QToolButton::clicked, this, [this] { set_open(!is_open()); });
}

// The order in which the section's widgets take focus: the toggle first, then the fields row by
// row, left pair before right.
std::vector<QWidget*> EinvoiceSection::focus_chain() const {
    return {toggle_,          street_,        postcode_,     city_,
            country_,         vat_id_,        reference_,    endpoint_,
            endpoint_scheme_, delivery_date_, vat_category_, exemption_reason_};
}

void EinvoiceSection::set_file_chooser(std::function<QString()> choose) {
    choose_file_ = std::move(choose);
}

// Appends a row and makes its description cell current.
void EinvoiceSection::_add_attachment(const QString& path, const QString& description) {
    const int row = attachments_->rowCount();
    attachments_->insertRow(row);
    auto* file = new QTableWidgetItem(path);
    // The path cell is read-only and shows the full path as a tooltip; only the description can be
    // edited in place.
    file->setFlags(file->flags() & ~Qt::ItemIsEditable);
    file->setToolTip(path);
    attachments_->setItem(row, 0, file);
    attachments_->setItem(row, 1, new QTableWidgetItem(description));
    attachments_->setCurrentCell(row, 1);
}

// Depends on body_ already owning the grid set in the constructor. A caption outside column 0 gets
// a 24-pixel left margin that sets it off from the pair to its left. The edit is named for
// accessibility by the caption text and is tied to it as the caption's buddy.
QLineEdit* EinvoiceSection::_field(int row, int column, const QString& label, const char* name) {
    auto* grid = static_cast<QGridLayout*>(body_->layout());
    auto* caption = new QLabel(label, body_);
    label_colour(caption);
    caption->setContentsMargins(column > 0 ? 24 : 0, 0, 0, 0);
    auto* edit = new QLineEdit(body_);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(label);
    edit->setFixedHeight(FIELD_HEIGHT);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

// The open state lives on the toggle, through the disclosure helpers; the section keeps no flag of
// its own.
bool EinvoiceSection::is_open() const { return disclosure_open(toggle_); }

// Sets the disclosure state, the arrow (down when open, right when closed) and the body's
// visibility together.
void EinvoiceSection::set_open(bool open) {
    set_disclosure_open(toggle_, open);
    toggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    body_->setVisible(open);
}

// Every field is read as raw text with no checks here. The scheme is the edit text, so a typed
// code counts, and the category is the selected item's code.
EinvoiceDetails EinvoiceSection::details() const {
    EinvoiceDetails d;
    d.buyer_street = ss(street_->text());
    d.buyer_postcode = ss(postcode_->text());
    d.buyer_city = ss(city_->text());
    d.buyer_country = ss(country_->text());
    d.buyer_vat_id = ss(vat_id_->text());
    d.buyer_endpoint = ss(endpoint_->text());
    d.buyer_endpoint_scheme = ss(endpoint_scheme_->currentText());
    d.buyer_reference = ss(reference_->text());
    d.delivery_date = ss(delivery_date_->text());
    d.vat_category = ss(vat_category_->currentData().toString());
    d.exemption_reason = ss(exemption_reason_->text());
    d.period_start = ss(period_start_->text());
    d.period_end = ss(period_end_->text());
    std::vector<exporters::EinvoiceAttachment> files;
    // Each row gives a path and a description, and a row with no description item gives an empty
    // description. attachments_text then folds the whole list into one text.
    for (int row = 0; row < attachments_->rowCount(); ++row)
        files.push_back(
            {ss(attachments_->item(row, 0)->text()),
             ss(attachments_->item(row, 1) ? attachments_->item(row, 1)->text() : QString())});
    d.attachments = exporters::attachments_text(files);
    return d;
}

// Only the buyer's fields are set here. Delivery date, category, exemption reason, period and
// attachments keep their current values.
void EinvoiceSection::set_buyer(const EinvoiceDetails& d) {
    street_->setText(qs(d.buyer_street));
    postcode_->setText(qs(d.buyer_postcode));
    city_->setText(qs(d.buyer_city));
    country_->setText(qs(d.buyer_country));
    vat_id_->setText(qs(d.buyer_vat_id));
    endpoint_->setText(qs(d.buyer_endpoint));
    endpoint_scheme_->setEditText(qs(d.buyer_endpoint_scheme));
    reference_->setText(qs(d.buyer_reference));
}

void EinvoiceSection::set_details(const EinvoiceDetails& d) {
    set_buyer(d);
    delivery_date_->setText(qs(d.delivery_date));
    // A code that no item carries selects the first item, the standard rate.
    const int category = vat_category_->findData(qs(d.vat_category));
    vat_category_->setCurrentIndex(category >= 0 ? category : 0);
    exemption_reason_->setText(qs(d.exemption_reason));
    period_start_->setText(qs(d.period_start));
    period_end_->setText(qs(d.period_end));
    // Clearing first makes loading replace the rows already shown instead of adding to them.
    attachments_->setRowCount(0);
    try {
        for (const exporters::EinvoiceAttachment& a : exporters::attachment_list(d.attachments))
            _add_attachment(qs(a.path), qs(a.description));
    } catch (const UserError&) {
        // A list that cannot be read shows as none; the pre-flight names it on export.
    }
}

}  // namespace tallyforge::app
