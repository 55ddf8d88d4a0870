// The records as JSON: the one place where they are written to JSON text and read back.
// The JSON invoice file and the command-line companion's output both come from here, and
// the companion's invoice input is read here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/credit_notes.h"
#include "core/document_settings.h"
#include "core/einvoice_data.h"
#include "core/records.h"
#include "core/vat_lines.h"
#include "json_writer.h"

namespace tallyforge::exporters {

// The optional key of an invoice's document language, written only for a language other than
// English (in the "einvoice" object when there is one, else in the invoice's own object), so an
// English invoice's JSON is what it was before languages came.
inline constexpr const char* DOCUMENT_LANGUAGE_KEY = "document_language";
void write_document_language(JsonWriter& json, std::string_view language);

// Each writes one JSON object, keys in the record's own order, numbers in plain number text.
// The invoice: the 24 keys, then its document language unless English.
void write_json(JsonWriter& json, const InvoiceRecord& invoice);
void write_json(JsonWriter& json, const LineItem& item);              // the 5 keys
// The 5 keys of a line as members of an object the caller opened.
void write_item_members(JsonWriter& json, const LineItem& item);
// "id", the 24 keys, "created_at", "updated_at", then with `with_language` the document
// language unless English.
void write_json(JsonWriter& json, const StoredInvoice& stored, bool with_language = false);
void write_json(JsonWriter& json, const SettingsRecord& settings);
// The settings row with the e-invoicing settings and then the documents' settings after its
// eleven keys, in one object.
void write_json(JsonWriter& json, const SettingsRecord& settings, const EinvoiceSettings& einvoice,
                const DocumentSettings& documents);
// The same, with the numbering patterns of issued invoices and of credit notes after the
// documents' settings, then the window's language of this user ("system", "en", "de", "fr").
void write_json(JsonWriter& json, const SettingsRecord& settings, const EinvoiceSettings& einvoice,
                const DocumentSettings& documents, std::string_view number_pattern,
                std::string_view credit_note_pattern, std::string_view language);
// The eleven keys of an invoice's e-invoice details, then the invoice's document `language`
// unless English.
void write_json(JsonWriter& json, const EinvoiceDetails& details,
                std::string_view language = DEFAULT_DOCUMENT_LANGUAGE);
// The full form, or the short form, which has no "due_date", "amount_paid" or "updated_at":
// a key whose value is missing is left out.
void write_json(JsonWriter& json, const InvoiceSummary& summary);
void write_json(JsonWriter& json, const CustomerRecord& customer);
// With no invoice counted the sums are the whole number 0 (written "0"), as the store's sum
// over no rows is, not a sum of doubles ("0.0").
void write_json(JsonWriter& json, const DashboardMetrics& metrics);

// A list of records as an array, each element as its record writes it.
template <typename T>
void write_json(JsonWriter& json, const std::vector<T>& values) {
    json.begin_array();
    for (const T& v : values) write_json(json, v);
    json.end_array();
}

// The whole pretty text of one value, with no line end after it.
template <typename T>
std::string to_json_text(const T& value) {
    std::string out;
    JsonWriter json(out);
    write_json(json, value);
    return out;
}

// The JSON invoice file: "generated_by", "generated_at", "invoice" and "items", and for a credit
// note "document" with its type and the invoice it corrects.
std::string invoice_file_json(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                              std::string_view generated_at,
                              const std::optional<database::CreditLink>& credit = std::nullopt);

// An invoice and its lines as read from a JSON invoice file.
struct InvoiceDocument {
    InvoiceRecord invoice;
    std::vector<LineItem> items;
    // The invoice's "updated_at" as `show` prints it, when the file holds one as text: the
    // moment the invoice was read, which a save over the stored invoice checks.
    std::optional<std::string> updated_at;
    // The invoice's revision as `show` prints it ({"revision": {"number": N}}), when the file
    // holds one: a save over a stored invoice written since then is refused.
    std::optional<std::int64_t> revision;
    // The optional "einvoice" object: the buyer's and the invoice's e-invoice details.
    std::optional<EinvoiceDetails> einvoice;
    // The items' VAT keys and the "allowances_charges" list (vat_json.h); empty without them.
    InvoiceVat vat;
    // For a credit note's file, its "document" object's reference to the corrected invoice.
    std::optional<database::CreditLink> credit;
};

// Reads the text of a JSON invoice file: an object whose "invoice" member is an object of
// record keys and whose "items" member is an array of line objects; other members and
// unknown keys are ignored. A missing key reads as empty text or 0 (the record's text keys
// all start empty, the currency symbol included), except a missing "status", which reads as
// "Unpaid"; the whole number 0 for "total" or "balance_due" is the clamped zero. A number
// may also be given as text that spells a decimal number, or as empty text, which is 0. A
// leading byte-order mark is skipped. A "revision" member, when present, must be an object
// whose "number" is a whole number of 0 or more. Anything else malformed throws UserError with a
// sentence that says what and where. An "einvoice" member, when present, must be an object whose
// keys are text. The invoice's "document_language" is read from the "einvoice" member or the
// "invoice" member (one of en, de, fr; the two may not differ); without it the invoice is in
// English. A "document" member is read by read_document_type (document_json.h).
InvoiceDocument parse_invoice_json(std::string_view text);

}  // namespace tallyforge::exporters
