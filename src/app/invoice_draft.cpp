// The unsaved-invoice draft: its file format (JSON) and its way into and out of the workspace.
#include "app/invoice_draft.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSaveFile>
#include <stdexcept>

#include "app/einvoice_section.h"
#include "app/invoice_page.h"
#include "app/item_row.h"
#include "app/window_words.h"
#include "core/app_paths.h"
#include "core/database.h"

namespace tallyforge::app {
namespace {

// Pairs a JSON key with a pointer to one QString member of Record, so a single table drives both
// to_object and from_object and the two cannot drift apart.
template <typename Record>
struct TextKey {
    const char* name;
    QString Record::*field;
};

// The form's text fields, each written under its key; a key absent from an older draft file reads
// back as an empty string, since toString on a missing value gives an empty QString.
constexpr TextKey<FormValues> FORM_KEYS[] = {
    {"business_name", &FormValues::business_name},
    {"logo_path", &FormValues::logo_path},
    {"invoice_number", &FormValues::invoice_number},
    {"invoice_date", &FormValues::invoice_date},
    {"due_date", &FormValues::due_date},
    {"customer_name", &FormValues::customer_name},
    {"customer_phone", &FormValues::customer_phone},
    {"customer_email", &FormValues::customer_email},
    {"customer_address", &FormValues::customer_address},
    {"tax_rate", &FormValues::tax_rate},
    {"discount", &FormValues::discount},
    {"amount_paid", &FormValues::amount_paid},
    {"status", &FormValues::status},
    {"notes", &FormValues::notes},
    {"payment_terms", &FormValues::payment_terms},
    {"document_language", &FormValues::document_language},
};

// The texts of one item row, kept exactly as typed so that a half-filled row comes back unchanged.
constexpr TextKey<LineTexts> LINE_KEYS[] = {
    {"description", &LineTexts::description},
    {"unit_price", &LineTexts::unit_price},
    {"quantity", &LineTexts::quantity},
    {"receipt", &LineTexts::receipt},
};

// Every key in the table is inserted, empty texts included, so a written object always has the
// full set of keys.
template <typename Record, std::size_t N>
QJsonObject to_object(const Record& record, const TextKey<Record> (&keys)[N]) {
    QJsonObject object;
    for (const auto& key : keys) object.insert(QLatin1String(key.name), record.*(key.field));
    return object;
}

// A missing key or a value that is not a string leaves that field as an empty QString; nothing
// here rejects the object.
template <typename Record, std::size_t N>
Record from_object(const QJsonObject& object, const TextKey<Record> (&keys)[N]) {
    Record record;
    for (const auto& key : keys)
        record.*(key.field) = object.value(QLatin1String(key.name)).toString();
    return record;
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A number that may be missing: absent from the object when unset.
void insert_number(QJsonObject& object, const char* key, const std::optional<double>& value) {
    if (value) object.insert(QLatin1String(key), *value);
}
// Only a JSON number counts as set; a missing key, null or a string such as "5" all give nullopt.
std::optional<double> number_of(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}
std::string text_of(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString().toStdString();
}

// Mirrors vat_of key for key; a key added or renamed here has to be read there under the same
// name.
QJsonObject vat_object(const InvoiceVat& vat) {
    QJsonArray lines;
    for (const LineVat& line : vat.lines) {
        QJsonObject o;
        insert_number(o, "tax_rate", line.tax_rate);
        o.insert(QStringLiteral("vat_category"), qs(line.vat_category));
        o.insert(QStringLiteral("exemption_reason"), qs(line.exemption_reason));
        o.insert(QStringLiteral("unit_code"), qs(line.unit_code));
        lines.append(o);
    }
    QJsonArray entries;
    for (const AllowanceCharge& a : vat.allowances_charges) {
        QJsonObject o;
        o.insert(QStringLiteral("charge"), a.charge);
        insert_number(o, "amount", a.amount);
        insert_number(o, "percent", a.percent);
        insert_number(o, "base", a.base);
        o.insert(QStringLiteral("reason"), qs(a.reason));
        o.insert(QStringLiteral("reason_code"), qs(a.reason_code));
        o.insert(QStringLiteral("vat_category"), qs(a.vat_category));
        insert_number(o, "tax_rate", a.tax_rate);
        entries.append(o);
    }
    QJsonObject object;
    object.insert(QStringLiteral("rates_per_line"), vat.rates_per_line);
    object.insert(QStringLiteral("lines"), lines);
    object.insert(QStringLiteral("allowances_charges"), entries);
    return object;
}

// An empty or missing object yields rates_per_line false and no lines or entries; write_draft
// relies on this when it leaves a default InvoiceVat out.
InvoiceVat vat_of(const QJsonObject& object) {
    InvoiceVat vat;
    vat.rates_per_line = object.value(QStringLiteral("rates_per_line")).toBool();
    for (const auto& value : object.value(QStringLiteral("lines")).toArray()) {
        const QJsonObject o = value.toObject();
        // The braced values follow LineVat's member order: tax rate, category, exemption reason,
        // unit code.
        vat.lines.push_back({number_of(o, "tax_rate"), text_of(o, "vat_category"),
                             text_of(o, "exemption_reason"), text_of(o, "unit_code")});
    }
    for (const auto& value : object.value(QStringLiteral("allowances_charges")).toArray()) {
        const QJsonObject o = value.toObject();
        AllowanceCharge a;
        a.charge = o.value(QStringLiteral("charge")).toBool();
        a.amount = number_of(o, "amount");
        a.percent = number_of(o, "percent");
        a.base = number_of(o, "base");
        a.reason = text_of(o, "reason");
        a.reason_code = text_of(o, "reason_code");
        a.vat_category = text_of(o, "vat_category");
        a.tax_rate = number_of(o, "tax_rate");
        vat.allowances_charges.push_back(std::move(a));
    }
    return vat;
}

}  // namespace

std::filesystem::path draft_path() { return app_paths::app_data_dir() / "unsaved-invoice.json"; }

void write_draft(const InvoiceDraft& draft) {
    QJsonObject root;
    root.insert(QStringLiteral("form"), to_object(draft.values, FORM_KEYS));
    QJsonArray lines;
    for (const auto& line : draft.lines) lines.append(to_object(line, LINE_KEYS));
    root.insert(QStringLiteral("lines"), lines);
    QJsonObject details;
    for (const auto& key : EINVOICE_DETAIL_KEYS)
        details.insert(qs(std::string(key.name)), qs(draft.details.*(key.field)));
    root.insert(QStringLiteral("einvoice"), details);
    // A default VAT is left out; on reading, the missing "vat" becomes an empty object, which
    // vat_of turns back into empty lists.
    if (draft.vat != InvoiceVat{}) root.insert(QStringLiteral("vat"), vat_object(draft.vat));
    // The id and the revision are stored as decimal strings and read back with toLongLong, so they
    // never pass through a JSON double.
    if (draft.invoice_id)
        root.insert(QStringLiteral("invoice_id"), QString::number(*draft.invoice_id));
    // The reading is kept only alongside an id; read_draft ignores "read_at" and "read_revision"
    // when "invoice_id" does not parse.
    if (draft.read.updated_at) root.insert(QStringLiteral("read_at"), qs(*draft.read.updated_at));
    if (draft.read.revision)
        root.insert(QStringLiteral("read_revision"), QString::number(*draft.read.revision));
    root.insert(QStringLiteral("books"), qs(draft.books));

    // Written whole or not at all: a half-written draft must not replace an earlier one.
    QSaveFile file(QString::fromStdString(draft_path().string()));
    // Any failure before commit leaves the earlier draft in place, because QSaveFile only replaces
    // the target file on a successful commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 ||
        !file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}

// Nothing comes back for a missing file, an oversized one, text that is not a JSON object, or one
// without a "form" object; every other section may be absent.
std::optional<InvoiceDraft> read_draft() {
    QFile file(QString::fromStdString(draft_path().string()));
    // A draft is a few kilobytes; anything far larger is no draft of ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 16 * 1024 * 1024) return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    if (!root.value(QStringLiteral("form")).isObject()) return std::nullopt;
    InvoiceDraft draft;
    draft.values = from_object(root.value(QStringLiteral("form")).toObject(), FORM_KEYS);
    for (const auto& line : root.value(QStringLiteral("lines")).toArray())
        draft.lines.push_back(from_object(line.toObject(), LINE_KEYS));
    const QJsonObject details = root.value(QStringLiteral("einvoice")).toObject();
    for (const auto& key : EINVOICE_DETAIL_KEYS)
        draft.details.*(key.field) =
            details.value(qs(std::string(key.name))).toString().toStdString();
    draft.vat = vat_of(root.value(QStringLiteral("vat")).toObject());
    bool id_ok = false;
    // A number or a missing value gives an empty string here, so id_ok stays false and the draft
    // opens as a new invoice.
    const qlonglong id = root.value(QStringLiteral("invoice_id")).toString().toLongLong(&id_ok);
    if (id_ok) {
        draft.invoice_id = id;
        // Checked with contains so that a missing key leaves updated_at unset rather than set to
        // an empty string.
        if (root.contains(QStringLiteral("read_at")))
            draft.read.updated_at = root.value(QStringLiteral("read_at")).toString().toStdString();
        bool revision_ok = false;
        const qlonglong revision =
            root.value(QStringLiteral("read_revision")).toString().toLongLong(&revision_ok);
        if (revision_ok) draft.read.revision = revision;
    }
    draft.books = root.value(QStringLiteral("books")).toString().toStdString();
    return draft;
}

// The error_code overload keeps a missing file, or one that cannot be removed, from throwing.
void remove_draft() {
    std::error_code ignored;  // no draft, or one that goes with the next write
    std::filesystem::remove(draft_path(), ignored);
}

InvoiceDraft draft_of(const InvoicePage& page) {
    InvoiceDraft draft;
    draft.values = page.form_values();
    draft.lines = page.line_texts();
    draft.details = page.einvoice_section()->details();
    draft.vat = page.vat();
    draft.invoice_id = page.current_invoice_id();
    // Only an invoice that has been saved has a reading to restore; for a new one it stays
    // default, matching read_draft.
    if (draft.invoice_id) draft.read = page.reading();
    // Records which books were shared when the draft was taken.
    draft.books = database::shared_books_name();
    return draft;
}

// The id and its reading are set first, then the form, the VAT and the rows, and the e-invoice
// details last.
void open_draft(InvoicePage& page, const InvoiceDraft& draft) {
    page.set_current_invoice_id(draft.invoice_id, draft.read);
    page.fill_form(draft.values);
    page.set_vat(draft.vat);
    // Clears the existing rows; the second argument is true only when the draft has no lines of
    // its own.
    page.replace_items({}, draft.lines.empty());
    for (const auto& line : draft.lines) {
        // One fresh row is added for each saved line, and its four fields are filled from the
        // stored texts.
        ItemRow& row = page.add_item_row();
        row.description()->setText(line.description);
        row.unit_price()->setText(line.unit_price);
        row.quantity()->setText(line.quantity);
        row.receipt()->setText(line.receipt);
    }
    page.einvoice_section()->set_details(draft.details);
    page.set_save_state(Words::tr("Unsaved invoice brought back"));
}

}  // namespace tallyforge::app
