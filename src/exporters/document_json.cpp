#include "document_json.h"

namespace tallyforge::exporters {

void write_document_type(JsonWriter& json, const std::optional<database::CreditLink>& link) {
    json.member("type", link ? database::CREDIT_NOTE_TYPE : database::INVOICE_TYPE);
    if (!link) return;
    json.key("corrects");
    json.begin_object();
    json.member("id", link->corrects_id);
    json.member("invoice_number", link->corrects_number);
    json.member("invoice_date", link->corrects_date);
    json.end_object();
}

}  // namespace tallyforge::exporters
