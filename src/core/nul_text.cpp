/*
 * Refuses texts that hold a NUL byte before they are written, throwing UserError with the field's
 * name. Checks by key turn the key's underscores into blanks for the label. The invoice check
 * walks a fixed list of invoice fields, then each line's description and receipt number. The
 * e-invoice checks walk key tables that pair a member pointer with its name. The first NUL found
 * throws, so later fields go unchecked.
 */
#include "nul_text.h"

#include <algorithm>
#include <string>

#include "errors.h"

namespace tallyforge::database {
namespace {

// The label is used as given, without the underscore replacement that refuse_nul applies.
void refuse_nul_labelled(std::string_view text, const std::string& label) {
    if (text.find('\0') == std::string_view::npos) return;
    throw UserError("The " + label +
                    " holds a NUL character (\\u0000), which the books cannot keep. Remove it "
                    "and save again.");
}

// A record's text fields by their keys.
template <typename Record, std::size_t N>
void refuse_nul_in(const Record& record, const std::array<FieldKey<Record>, N>& keys) {
    // record.*(key.field) reads the member through its pointer, and the key's name goes through
    // refuse_nul, so its underscores become blanks.
    for (const FieldKey<Record>& key : keys) refuse_nul(record.*(key.field), key.name);
}

}  // namespace

void refuse_nul(std::string_view text, std::string_view key) {
    // When the text has no NUL, the label is never built.
    if (text.find('\0') == std::string_view::npos) return;
    std::string label(key);
    // "customer_name" becomes "customer name", so the message reads "The customer name holds a NUL
    // character".
    std::replace(label.begin(), label.end(), '_', ' ');
    refuse_nul_labelled(text, label);
}

void refuse_nul(const InvoiceRecord& r, const std::vector<LineItem>& items) {
    const std::pair<std::string_view, const std::string*> texts[] = {
        {"invoice_number", &r.invoice_number},
        {"invoice_date", &r.invoice_date},
        {"due_date", &r.due_date},
        {"business_name", &r.business_name},
        {"business_address", &r.business_address},
        {"business_phone", &r.business_phone},
        {"business_email", &r.business_email},
        {"business_website", &r.business_website},
        {"logo_path", &r.logo_path},
        {"customer_name", &r.customer_name},
        {"customer_address", &r.customer_address},
        {"customer_phone", &r.customer_phone},
        {"customer_email", &r.customer_email},
        {"currency_symbol", &r.currency_symbol},
        {"status", &r.status},
        {"notes", &r.notes},
        {"payment_terms", &r.payment_terms},
    };
    // The invoice's own fields are checked before its lines, and that order decides which message
    // is shown when several texts hold a NUL.
    for (const auto& [key, text] : texts) refuse_nul(*text, key);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Lines are counted from 1: a NUL in the third line's description is reported as
        // "description of item 3".
        const std::string item = " of item " + std::to_string(i + 1);
        refuse_nul_labelled(items[i].description, "description" + item);
        refuse_nul_labelled(items[i].receipt_number, "receipt number" + item);
    }
}

void refuse_nul(const EinvoiceSettings& settings) {
    refuse_nul_in(settings, EINVOICE_SETTING_KEYS);
}

void refuse_nul(const EinvoiceDetails& details) { refuse_nul_in(details, EINVOICE_DETAIL_KEYS); }

}  // namespace tallyforge::database
