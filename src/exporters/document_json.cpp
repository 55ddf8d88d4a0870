/*
 * Writes and reads the members that mark a document as an invoice or a credit note.
 * write_document_type adds "type", and for a credit note a "corrects" object, to an object the
 * caller has already opened. read_document_type reads an invoice file's "document" object back
 * into a CreditLink, or nothing for a plain invoice. It throws UserError for any shape it does not
 * accept.
 */
#include "document_json.h"

#include <charconv>
#include <string>

#include "core/errors.h"

namespace tallyforge::exporters {

void write_document_type(JsonWriter& json, const std::optional<database::CreditLink>& link) {
    // Only the "type" member is written for an invoice; "corrects" is left out.
    json.member("type", link ? database::CREDIT_NOTE_TYPE : database::INVOICE_TYPE);
    if (!link) return;
    json.key("corrects");
    json.begin_object();
    json.member("id", link->corrects_id);
    json.member("invoice_number", link->corrects_number);
    json.member("invoice_date", link->corrects_date);
    json.end_object();
}

std::optional<database::CreditLink> read_document_type(const JsonValue& root) {
    const JsonValue* document = root.find("document");
    if (!document) return std::nullopt;
    if (document->kind != JsonValue::Kind::Object)
        throw UserError("The invoice file's \"document\" member is not an object.");
    const JsonValue* type = document->find("type");
    // A missing "type" counts as an invoice, so an older file without one still reads as an
    // invoice.
    if (!type || (type->kind == JsonValue::Kind::String && type->text == database::INVOICE_TYPE))
        return std::nullopt;
    // This is reached only for a "type" that is not the text "invoice"; anything but the text
    // "credit_note" is refused.
    if (type->kind != JsonValue::Kind::String || type->text != database::CREDIT_NOTE_TYPE)
        throw UserError(std::string("The invoice file's document \"type\" must be \"") +
                        database::INVOICE_TYPE + "\" or \"" + database::CREDIT_NOTE_TYPE + "\".");
    const JsonValue* corrects = document->find("corrects");
    const auto text_of = [&](const char* key) -> const std::string* {
        const JsonValue* value = corrects ? corrects->find(key) : nullptr;
        return value && value->kind == JsonValue::Kind::String ? &value->text : nullptr;
    };
    const std::string* number = text_of("invoice_number");
    const std::string* date = text_of("invoice_date");
    // The number and date are required and must be text; a missing or non-object "corrects" fails
    // here too.
    if (!corrects || corrects->kind != JsonValue::Kind::Object || !number || !date)
        throw UserError(
            "The invoice file's credit note needs a \"corrects\" object with the corrected "
            "invoice's \"invoice_number\" and \"invoice_date\", as show prints it.");
    database::CreditLink link;
    link.corrects_number = *number;
    link.corrects_date = *date;
    // The corrected invoice's id in the book it came from; only its number and date are
    // written on the credit note.
    if (const JsonValue* id = corrects->find("id"); id && id->kind == JsonValue::Kind::Number)
        std::from_chars(id->text.data(), id->text.data() + id->text.size(), link.corrects_id);
    return link;
}

}  // namespace tallyforge::exporters
