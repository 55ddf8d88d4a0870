// The VAT data's JSON keys, written and read beside the records' own (record_json).
#include "vat_json.h"

#include "common.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "document_json.h"
#include "record_json.h"

namespace tallyforge::exporters {
namespace {

// The key is always written, as null when unset. read_optional_number reads null back as unset, so
// the value survives a write and read.
void optional_member(JsonWriter& json, std::string_view key, const std::optional<double>& value) {
    json.key(key);
    if (value)
        json.value(*value);
    else
        json.null();
}

// Unset for a missing key, null or empty text; a number, or text that spells one, otherwise.
std::optional<double> read_optional_number(const JsonValue& object, const char* key,
                                           const std::string& where) {
    const JsonValue* v = object.find(key);
    if (!v || v->kind == JsonValue::Kind::Null) return std::nullopt;
    // Text of only blank characters counts as missing. For example, "  " gives unset, while "12.5"
    // gives 12.5.
    if (v->kind == JsonValue::Kind::String && invoice_rules::is_blank(v->text)) return std::nullopt;
    // A JSON number is also reparsed from its text by read_decimal. A number or text that
    // read_decimal rejects falls through to the throw below.
    if (v->kind == JsonValue::Kind::Number || v->kind == JsonValue::Kind::String)
        if (const auto number = read_decimal(v->text)) return number;
    // The key and the location name the failure. For example: "amount" of allowance or charge 2
    // must be a number.
    throw UserError("\"" + std::string(key) + "\" " + where + " must be a number.");
}

// Null or missing gives empty text, and any other value is trimmed. A number, boolean, array or
// object throws.
std::string read_optional_text(const JsonValue& object, const char* key, const std::string& where) {
    const JsonValue* v = object.find(key);
    if (!v || v->kind == JsonValue::Kind::Null) return {};
    if (v->kind != JsonValue::Kind::String)
        throw UserError("\"" + std::string(key) + "\" " + where + " must be text.");
    return invoice_rules::trim(v->text);
}

AllowanceCharge read_entry(const JsonValue& object, const std::string& where) {
    AllowanceCharge entry;
    // A missing or null "charge" leaves the entry's default. Any value other than true or false
    // throws.
    if (const JsonValue* charge = object.find("charge");
        charge && charge->kind != JsonValue::Kind::Null) {
        if (charge->kind != JsonValue::Kind::Boolean)
            throw UserError("\"charge\" " + where + " must be true or false.");
        entry.charge = charge->boolean;
    }
    entry.amount = read_optional_number(object, "amount", where);
    entry.percent = read_optional_number(object, "percent", where);
    entry.base = read_optional_number(object, "base", where);
    entry.reason = read_optional_text(object, "reason", where);
    entry.reason_code = read_optional_text(object, "reason_code", where);
    entry.vat_category = read_optional_text(object, "vat_category", where);
    entry.tax_rate = read_optional_number(object, "tax_rate", where);
    return entry;
}

}  // namespace

void write_items_json(JsonWriter& json, const std::vector<LineItem>& items, const InvoiceVat& vat) {
    json.begin_array();
    for (std::size_t i = 0; i < items.size(); ++i) {
        json.begin_object();
        write_item_members(json, items[i]);
        // The line's VAT keys follow the item's own five keys, each only when set, so a key left
        // out reads back as unset or empty.
        const LineVat& line = vat.line(i);
        if (line.tax_rate) json.member("tax_rate", *line.tax_rate);
        if (!line.vat_category.empty()) json.member("vat_category", line.vat_category);
        if (!line.exemption_reason.empty()) json.member("exemption_reason", line.exemption_reason);
        if (!line.unit_code.empty()) json.member("unit_code", line.unit_code);
        json.end_object();
    }
    json.end_array();
}

// Every key is written on each entry: unset numbers as null, and an empty VAT category as null
// rather than empty text.
void write_json(JsonWriter& json, const AllowanceCharge& e) {
    json.begin_object();
    json.member("charge", e.charge);
    optional_member(json, "amount", e.amount);
    optional_member(json, "percent", e.percent);
    optional_member(json, "base", e.base);
    json.member("reason", e.reason);
    json.member("reason_code", e.reason_code);
    json.key("vat_category");
    if (e.vat_category.empty())
        json.null();
    else
        json.value(e.vat_category);
    optional_member(json, "tax_rate", e.tax_rate);
    json.end_object();
}

void write_vat_breakdown(JsonWriter& json, const tax::TaxBreakdown& breakdown) {
    json.begin_array();
    for (const tax::VatGroup& g : breakdown.groups) {
        json.begin_object();
        json.member("vat_category", g.vat_category);
        json.member("tax_rate", g.tax_rate);
        json.member("taxable", g.taxable);
        json.member("tax", g.tax);
        json.end_object();
    }
    json.end_array();
}

namespace {

// "allowances_charges": [...], when the invoice has any.
void write_allowances_charges(JsonWriter& json, const InvoiceVat& vat) {
    // With no entries the key itself is left out, not written as an empty list.
    if (vat.allowances_charges.empty()) return;
    json.key("allowances_charges");
    json.begin_array();
    for (const AllowanceCharge& e : vat.allowances_charges) write_json(json, e);
    json.end_array();
}

}  // namespace

void write_vat_members(JsonWriter& json, const InvoiceVat& vat,
                       const tax::TaxBreakdown& breakdown) {
    write_allowances_charges(json, vat);
    // The breakdown is written only when shows_groups says so.
    if (breakdown.shows_groups()) {
        json.key("vat_breakdown");
        write_vat_breakdown(json, breakdown);
    }
}

std::string invoice_file_json(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                              const InvoiceVat& vat, std::string_view generated_at,
                              const std::optional<database::CreditLink>& credit) {
    const bool with_vat = vat.uses_new_data();
    std::string out;
    // Each line needs about 150 bytes (200 with its VAT keys); reserving avoids regrowing the
    // text for long invoices.
    out.reserve(1024 + (with_vat ? 200 : 160) * items.size());
    JsonWriter json(out);
    json.begin_object();
    json.member("generated_by", "Zelvio Tallyforge");
    json.member("generated_at", generated_at);
    json.key("invoice");
    write_json(json, invoice);
    json.key("items");
    // An invoice without VAT data is written exactly as before there were any.
    if (with_vat)
        write_items_json(json, items, vat);
    else
        write_json(json, items);
    // The allowances and charges go after "items" and before "document". The helper writes nothing
    // when the list is empty.
    write_allowances_charges(json, vat);
    if (credit) {
        json.key("document");
        json.begin_object();
        write_document_type(json, credit);
        json.end_object();
    }
    json.end_object();
    return out;
}

InvoiceVat read_vat_json(const JsonValue& root, double invoice_tax_rate,
                         std::string_view zero_rate_category) {
    InvoiceVat vat;
    const JsonValue* items = root.find("items");
    const std::size_t count = items ? items->elements.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const JsonValue& object = items->elements[i];
        // Items are counted from 1 in messages, for example "of item 3".
        const std::string where = "of item " + std::to_string(i + 1);
        LineVat& line = vat.lines.emplace_back();
        line.tax_rate = read_optional_number(object, "tax_rate", where);
        line.vat_category = read_optional_text(object, "vat_category", where);
        line.exemption_reason = read_optional_text(object, "exemption_reason", where);
        line.unit_code = read_optional_text(object, "unit_code", where);
    }
    while (!vat.lines.empty() && vat.lines.back().empty()) vat.lines.pop_back();
    if (const JsonValue* list = root.find("allowances_charges");
        list && list->kind != JsonValue::Kind::Null) {
        if (list->kind != JsonValue::Kind::Array)
            throw UserError("The invoice file's \"allowances_charges\" member is not a list.");
        for (std::size_t i = 0; i < list->elements.size(); ++i) {
            const std::string number = std::to_string(i + 1);
            if (list->elements[i].kind != JsonValue::Kind::Object)
                throw UserError("Allowance or charge " + number +
                                " of the invoice file is not an object.");
            vat.allowances_charges.push_back(
                read_entry(list->elements[i], "of allowance or charge " + number));
        }
    }
    // The rules across the whole result are checked after reading, against the item count, the
    // invoice's own rate and the zero-rate category.
    tax::check_vat(vat, count, invoice_tax_rate, zero_rate_category);
    return vat;
}

}  // namespace tallyforge::exporters
