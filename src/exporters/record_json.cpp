// Records to JSON through JsonWriter, and the JSON invoice file back to records.
#include "record_json.h"

#include <charconv>
#include <utility>

#include "common.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "document_json.h"
#include "einvoice_attachments.h"
#include "json_reader.h"
#include "vat_json.h"

namespace tallyforge::exporters {
namespace {

// The record's members between the identity and the time stamps, in key order.
void write_members(JsonWriter& json, const InvoiceRecord& r) {
    // Keys are written in this fixed order; callers write "id" before them and the time stamps or
    // language after them.
    json.member("invoice_number", r.invoice_number);
    json.member("invoice_date", r.invoice_date);
    json.member("due_date", r.due_date);
    json.member("business_name", r.business_name);
    json.member("business_address", r.business_address);
    json.member("business_phone", r.business_phone);
    json.member("business_email", r.business_email);
    json.member("business_website", r.business_website);
    json.member("logo_path", r.logo_path);
    json.member("customer_name", r.customer_name);
    json.member("customer_address", r.customer_address);
    json.member("customer_phone", r.customer_phone);
    json.member("customer_email", r.customer_email);
    json.member("currency_symbol", r.currency_symbol);
    json.member("subtotal", r.subtotal);
    json.member("tax_rate", r.tax_rate);
    json.member("tax_amount", r.tax_amount);
    json.member("discount", r.discount);
    json.member("total", r.total);
    json.member("amount_paid", r.amount_paid);
    json.member("balance_due", r.balance_due);
    json.member("status", r.status);
    json.member("notes", r.notes);
    json.member("payment_terms", r.payment_terms);
}


// ---- reading ----

using TextKey = std::pair<const char*, std::string InvoiceRecord::*>;
using NumberKey = std::pair<const char*, double InvoiceRecord::*>;
using AmountKey = std::pair<const char*, ClampedAmount InvoiceRecord::*>;

// Each key is paired with the member it fills, so read_invoice reads all of them in one loop;
// "status" is in this table and gets its default afterwards.
constexpr TextKey INVOICE_TEXT_KEYS[] = {
    {"invoice_number", &InvoiceRecord::invoice_number},
    {"invoice_date", &InvoiceRecord::invoice_date},
    {"due_date", &InvoiceRecord::due_date},
    {"business_name", &InvoiceRecord::business_name},
    {"business_address", &InvoiceRecord::business_address},
    {"business_phone", &InvoiceRecord::business_phone},
    {"business_email", &InvoiceRecord::business_email},
    {"business_website", &InvoiceRecord::business_website},
    {"logo_path", &InvoiceRecord::logo_path},
    {"customer_name", &InvoiceRecord::customer_name},
    {"customer_address", &InvoiceRecord::customer_address},
    {"customer_phone", &InvoiceRecord::customer_phone},
    {"customer_email", &InvoiceRecord::customer_email},
    {"currency_symbol", &InvoiceRecord::currency_symbol},
    {"status", &InvoiceRecord::status},
    {"notes", &InvoiceRecord::notes},
    {"payment_terms", &InvoiceRecord::payment_terms},
};
// Keys read as plain numbers; whether they were written as whole numbers is dropped.
constexpr NumberKey INVOICE_NUMBER_KEYS[] = {
    {"subtotal", &InvoiceRecord::subtotal},     {"tax_rate", &InvoiceRecord::tax_rate},
    {"tax_amount", &InvoiceRecord::tax_amount}, {"discount", &InvoiceRecord::discount},
    {"amount_paid", &InvoiceRecord::amount_paid},
};
// Keys read into ClampedAmount, where a zero written without point or exponent becomes whole_zero.
constexpr AmountKey INVOICE_AMOUNT_KEYS[] = {
    {"total", &InvoiceRecord::total},
    {"balance_due", &InvoiceRecord::balance_due},
};

// A number as read, and whether it was written as a whole number (no point, no exponent).
struct ReadNumber {
    // The number as read_decimal parses it.
    double value = 0.0;
    // True when the text has no point and no exponent.
    bool whole = false;
};

// "12" and "-0" count as whole; "12.0" and "1e2" do not.
bool spells_whole_number(std::string_view text) {
    return text.find_first_of(".eE") == std::string_view::npos;
}

// `where` names the place for the message: "of the invoice", "of item 2".
std::string read_text(const JsonValue& object, const char* key, const std::string& where) {
    // A missing key gives empty text; a present value of another kind is an error naming the key
    // and place, e.g. "\"notes\" of the invoice must be text."
    const JsonValue* v = object.find(key);
    if (!v) return {};
    if (v->kind != JsonValue::Kind::String)
        throw UserError("\"" + std::string(key) + "\" " + where + " must be text.");
    return v->text;
}

ReadNumber read_number(const JsonValue& object, const char* key, const std::string& where) {
    const JsonValue* v = object.find(key);
    // A missing key counts as a whole zero, as though "0" had been written.
    if (!v) return {0.0, true};
    // An empty amount is 0, as an empty amount field of the form is.
    if (v->kind == JsonValue::Kind::String && invoice_rules::is_blank(v->text)) return {0.0, false};
    // Both JSON numbers and strings are parsed from their text by read_decimal, so "12.50" in
    // quotes is accepted like 12.50.
    if (v->kind == JsonValue::Kind::Number || v->kind == JsonValue::Kind::String) {
        if (const auto number = read_decimal(v->text)) return {*number, spells_whole_number(v->text)};
    }
    // Reached for booleans, null, arrays, objects and text read_decimal rejects.
    throw UserError("\"" + std::string(key) + "\" " + where + " must be a number.");
}

InvoiceRecord read_invoice(const JsonValue& object) {
    const std::string where = "of the invoice";
    InvoiceRecord r;
    // Each member pointer is applied to `r`, so the table alone decides which members are filled.
    for (const auto& [key, field] : INVOICE_TEXT_KEYS) r.*field = read_text(object, key, where);
    // Every invoice starts "Unpaid": a file without a status says nothing else.
    if (!object.find("status")) r.status = "Unpaid";
    for (const auto& [key, field] : INVOICE_NUMBER_KEYS)
        r.*field = read_number(object, key, where).value;
    for (const auto& [key, field] : INVOICE_AMOUNT_KEYS) {
        const ReadNumber n = read_number(object, key, where);
        // Example: "total": 0 or no "total" gives whole_zero; "total": 0.0 or "total": "" gives
        // ClampedAmount(0.0); "total": 12 gives ClampedAmount(12).
        r.*field = (n.whole && n.value == 0.0) ? ClampedAmount::whole_zero() : ClampedAmount(n.value);
    }
    return r;
}

// The "document_language" of `object`, when it has one; `where` names the object.
std::optional<std::string> read_document_language(const JsonValue& object,
                                                  const std::string& where) {
    // Missing gives nullopt; a present value must be text that is_document_language accepts.
    const JsonValue* v = object.find(DOCUMENT_LANGUAGE_KEY);
    if (!v) return std::nullopt;
    if (v->kind != JsonValue::Kind::String || !is_document_language(v->text))
        throw UserError("\"" + std::string(DOCUMENT_LANGUAGE_KEY) + "\" " + where +
                        " must be en, de or fr.");
    return v->text;
}

// Missing members keep their defaults: empty text or 0.
LineItem read_item(const JsonValue& object, const std::string& where) {
    LineItem item;
    item.description = read_text(object, "description", where);
    item.unit_price = read_number(object, "unit_price", where).value;
    item.quantity = read_number(object, "quantity", where).value;
    item.line_total = read_number(object, "line_total", where).value;
    item.receipt_number = read_text(object, "receipt_number", where);
    return item;
}

}  // namespace

// The language is written after the members, and only when it differs from the default.
void write_json(JsonWriter& json, const InvoiceRecord& invoice) {
    json.begin_object();
    write_members(json, invoice);
    write_document_language(json, invoice.document_language);
    json.end_object();
}

void write_document_language(JsonWriter& json, std::string_view language) {
    // The default language is left out, so files in the default language carry no language key.
    if (language != DEFAULT_DOCUMENT_LANGUAGE) json.member(DOCUMENT_LANGUAGE_KEY, language);
}

void write_json(JsonWriter& json, const LineItem& item) {
    json.begin_object();
    write_item_members(json, item);
    json.end_object();
}

void write_item_members(JsonWriter& json, const LineItem& item) {
    json.member("description", item.description);
    json.member("unit_price", item.unit_price);
    json.member("quantity", item.quantity);
    json.member("line_total", item.line_total);
    json.member("receipt_number", item.receipt_number);
}

// Writes id, the record's members and time stamps; `with_language` decides whether the language
// follows, still only when not the default.
void write_json(JsonWriter& json, const StoredInvoice& stored, bool with_language) {
    json.begin_object();
    json.member("id", stored.id);
    write_members(json, stored.record);
    json.member("created_at", stored.created_at);
    json.member("updated_at", stored.updated_at);
    if (with_language) write_document_language(json, stored.record.document_language);
    json.end_object();
}

namespace {

void write_settings_members(JsonWriter& json, const SettingsRecord& s) {
    json.member("id", s.id);
    json.member("business_name", s.business_name);
    json.member("business_address", s.business_address);
    json.member("business_phone", s.business_phone);
    json.member("business_email", s.business_email);
    json.member("website", s.website);
    json.member("logo_path", s.logo_path);
    json.member("default_tax_rate", s.default_tax_rate);
    json.member("default_due_days", s.default_due_days);
    json.member("currency_symbol", s.currency_symbol);
    json.member("payment_terms", s.payment_terms);
    json.member("theme", s.theme);
}

}  // namespace

void write_json(JsonWriter& json, const SettingsRecord& s) {
    json.begin_object();
    write_settings_members(json, s);
    json.end_object();
}

// The settings' own members, then the e-invoice and document settings through their key tables, in
// table order.
void write_json(JsonWriter& json, const SettingsRecord& s, const EinvoiceSettings& e,
                const DocumentSettings& d) {
    json.begin_object();
    write_settings_members(json, s);
    for (const auto& key : EINVOICE_SETTING_KEYS) json.member(key.name, e.*(key.field));
    for (const auto& key : DOCUMENT_SETTING_KEYS) json.member(key.name, d.*(key.field));
    json.end_object();
}

// As the overload above, followed by the two number patterns and the language, which is always
// written.
void write_json(JsonWriter& json, const SettingsRecord& s, const EinvoiceSettings& e,
                const DocumentSettings& d, std::string_view number_pattern,
                std::string_view credit_note_pattern, std::string_view language) {
    json.begin_object();
    write_settings_members(json, s);
    for (const auto& key : EINVOICE_SETTING_KEYS) json.member(key.name, e.*(key.field));
    for (const auto& key : DOCUMENT_SETTING_KEYS) json.member(key.name, d.*(key.field));
    json.member("number_pattern", number_pattern);
    json.member("credit_note_pattern", credit_note_pattern);
    json.member("language", language);
    json.end_object();
}

void write_json(JsonWriter& json, const EinvoiceDetails& d, std::string_view language) {
    json.begin_object();
    for (const auto& key : EINVOICE_DETAIL_KEYS) {
        // A key whose value is empty is skipped unless its table entry says it is written when
        // empty.
        if (!key.written_when_empty && (d.*(key.field)).empty()) continue;
        if (key.field == &EinvoiceDetails::attachments) {
            // Kept as text, shown as the list it is.
            json.key(key.name);
            write_json(json, attachment_list(d.attachments));
        } else {
            json.member(key.name, d.*(key.field));
        }
    }
    write_document_language(json, language);
    json.end_object();
}

void write_json(JsonWriter& json, const InvoiceSummary& s) {
    json.begin_object();
    json.member("id", s.id);
    json.member("invoice_number", s.invoice_number);
    json.member("invoice_date", s.invoice_date);
    // Members held as optionals are left out when they hold no value.
    if (s.due_date) json.member("due_date", *s.due_date);
    json.member("customer_name", s.customer_name);
    json.member("total", s.total);
    if (s.amount_paid) json.member("amount_paid", *s.amount_paid);
    json.member("balance_due", s.balance_due);
    json.member("status", s.status);
    if (s.updated_at) json.member("updated_at", *s.updated_at);
    json.end_object();
}

void write_json(JsonWriter& json, const CustomerRecord& c) {
    json.begin_object();
    json.member("id", c.id);
    json.member("name", c.name);
    json.member("address", c.address);
    json.member("phone", c.phone);
    json.member("email", c.email);
    write_document_language(json, c.document_language);
    json.end_object();
}

void write_json(JsonWriter& json, const DashboardMetrics& m) {
    json.begin_object();
    // With no invoices every sum is written as whole_zero, whatever the stored value.
    const auto sum = [&](double value) {
        return m.invoice_count == 0 ? ClampedAmount::whole_zero() : ClampedAmount(value);
    };
    json.member("invoice_count", m.invoice_count);
    json.member("total_invoiced", sum(m.total_invoiced));
    json.member("total_received", sum(m.total_received));
    json.member("outstanding", sum(m.outstanding));
    json.end_object();
}

std::string invoice_file_json(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                              std::string_view generated_at,
                              const std::optional<database::CreditLink>& credit) {
    // Delegates with an empty InvoiceVat.
    return invoice_file_json(invoice, items, InvoiceVat{}, generated_at, credit);
}

InvoiceDocument parse_invoice_json(std::string_view text) {
    // Editors on some systems start UTF-8 files with a byte-order mark, which JSON allows
    // a reader to skip.
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    // Only one leading byte-order mark is removed; one anywhere else is left for the parser.
    if (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
    JsonValue root;
    try {
        root = parse_json(text);
    } catch (const JsonSyntaxError& e) {
        // A syntax error becomes a user-facing error carrying the parser's message.
        throw UserError(std::string("The invoice file is not valid JSON: ") + e.what() + ".");
    }
    if (root.kind != JsonValue::Kind::Object)
        throw UserError("The invoice file must hold one JSON object with \"invoice\" and \"items\".");
    const JsonValue* invoice = root.find("invoice");
    if (!invoice || invoice->kind != JsonValue::Kind::Object)
        throw UserError("The invoice file has no \"invoice\" object.");
    const JsonValue* items = root.find("items");
    if (!items || items->kind != JsonValue::Kind::Array)
        throw UserError("The invoice file has no \"items\" list.");

    InvoiceDocument result;
    result.invoice = read_invoice(*invoice);
    const std::optional<std::string> invoice_language =
        read_document_language(*invoice, "of the invoice");
    // A non-string "updated_at" is ignored rather than rejected.
    if (const JsonValue* stamp = invoice->find("updated_at");
        stamp && stamp->kind == JsonValue::Kind::String)
        result.updated_at = stamp->text;
    if (const JsonValue* revision = root.find("revision")) {
        const JsonValue* number =
            revision->kind == JsonValue::Kind::Object ? revision->find("number") : nullptr;
        // -1 marks an unusable number: any failure below leaves or sets it, and the check after
        // turns it into one error.
        std::int64_t value = -1;
        if (number && number->kind == JsonValue::Kind::Number) {
            const char* end = number->text.data() + number->text.size();
            const auto [stop, error] = std::from_chars(number->text.data(), end, value);
            // from_chars must use the whole text, so 7 gives 7, while 7.0 or 1e2 stop early and
            // are rejected; a value out of int64 range fails too. A negative number is caught by
            // the check below.
            if (error != std::errc() || stop != end) value = -1;
        }
        if (value < 0)
            throw UserError(
                "The invoice file's \"revision\" member must be an object whose \"number\" is "
                "a whole number, as show prints it.");
        result.revision = value;
    }
    result.items.reserve(items->elements.size());
    for (std::size_t i = 0; i < items->elements.size(); ++i) {
        // Items are numbered from 1 in messages, e.g. "of item 2" for the second element.
        const std::string number = std::to_string(i + 1);
        if (items->elements[i].kind != JsonValue::Kind::Object)
            throw UserError("Item " + number + " of the invoice file is not an object.");
        result.items.push_back(read_item(items->elements[i], "of item " + number));
    }
    if (const JsonValue* einvoice = root.find("einvoice")) {
        if (einvoice->kind != JsonValue::Kind::Object)
            throw UserError("The invoice file's \"einvoice\" member is not an object.");
        EinvoiceDetails details;
        for (const auto& key : EINVOICE_DETAIL_KEYS) {
            // Attachments are read separately below, because they may be given as a list.
            if (key.field == &EinvoiceDetails::attachments) continue;
            details.*(key.field) =
                read_text(*einvoice, std::string(key.name).c_str(), "of the e-invoice details");
        }
        // Empty text, as every other key may be, stands for none.
        const JsonValue* list = einvoice->find("attachments");
        // Missing or blank attachments leave the default; any other value is read as a list by
        // attachment_list and stored back as text.
        if (list && !(list->kind == JsonValue::Kind::String && invoice_rules::is_blank(list->text)))
            details.attachments =
                attachments_text(attachment_list(*list, "of the e-invoice details"));
        result.einvoice = details;
        const std::optional<std::string> language =
            read_document_language(*einvoice, "of the e-invoice details");
        // Two languages are an error only when both are present and differ.
        if (language && invoice_language && *language != *invoice_language)
            throw UserError("The invoice file gives two document languages, \"" +
                            *invoice_language + "\" in the invoice and \"" + *language +
                            "\" in the e-invoice details: keep one.");
        if (language) result.invoice.document_language = *language;
    }
    // The invoice's language is applied last; when both are present they are equal, so either
    // order gives the same result, and with neither the record keeps its default.
    if (invoice_language) result.invoice.document_language = *invoice_language;
    // The VAT reader gets the invoice's tax rate and the e-invoice VAT category, or empty text
    // when the file has no e-invoice details.
    result.vat = read_vat_json(root, result.invoice.tax_rate,
                               result.einvoice ? result.einvoice->vat_category : "");
    result.credit = read_document_type(root);
    return result;
}

}  // namespace tallyforge::exporters
