// The data an e-invoice needs beyond the invoice record: the seller's e-invoicing settings,
// and the buyer's and the invoice's details. They live in tables of their own beside the
// four of the book, so stored files and other readers of those tables are unaffected.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tallyforge {

// The seller's e-invoicing settings (the "E-invoicing" card of the settings page).
struct EinvoiceSettings {
    std::string seller_street;
    std::string seller_postcode;
    std::string seller_city;
    std::string seller_country;       // ISO 3166-1 alpha-2
    std::string seller_vat_id;        // with its country prefix
    std::string seller_tax_number;
    std::string seller_endpoint;      // electronic address
    std::string seller_endpoint_scheme;  // "EM" for e-mail or a Peppol scheme ("0088", "9930")
    std::string seller_contact_name;
    std::string seller_contact_phone;
    std::string seller_contact_email;
    std::string iban;
    std::string bic;
    std::string currency_code;        // ISO 4217; empty proposes one from the currency symbol

    bool operator==(const EinvoiceSettings&) const = default;
};

// The buyer's and the invoice's e-invoice details, kept with each invoice. The eight buyer
// fields are also kept per customer, so that picking a customer fills them.
struct EinvoiceDetails {
    std::string buyer_street;
    std::string buyer_postcode;
    std::string buyer_city;
    std::string buyer_country;
    std::string buyer_vat_id;
    std::string buyer_endpoint;
    std::string buyer_endpoint_scheme;
    std::string buyer_reference;   // Leitweg-ID for German public buyers
    std::string delivery_date;     // empty: the invoice date
    std::string vat_category;      // for a tax rate of 0: Z, E, AE, K, G or O
    std::string exemption_reason;
    std::string period_start;  // the invoicing period (BG-14), YYYY-MM-DD; both or neither
    std::string period_end;
    // Files attached (BG-24): a JSON list of {"path", "description"}, empty for none.
    std::string attachments;

    bool operator==(const EinvoiceDetails&) const = default;
    bool empty() const { return *this == EinvoiceDetails{}; }
};

template <typename Record>
struct FieldKey {
    std::string_view name;
    std::string Record::*field;
    // Keys added later are left out of a JSON object while empty, so that what was written
    // before they came stays as it was.
    bool written_when_empty = true;
};

// Every field with its key (the settings key, the JSON key and the column), in order.
inline constexpr std::array<FieldKey<EinvoiceSettings>, 14> EINVOICE_SETTING_KEYS = {{
    {"seller_street", &EinvoiceSettings::seller_street},
    {"seller_postcode", &EinvoiceSettings::seller_postcode},
    {"seller_city", &EinvoiceSettings::seller_city},
    {"seller_country", &EinvoiceSettings::seller_country},
    {"seller_vat_id", &EinvoiceSettings::seller_vat_id},
    {"seller_tax_number", &EinvoiceSettings::seller_tax_number},
    {"seller_endpoint", &EinvoiceSettings::seller_endpoint},
    {"seller_endpoint_scheme", &EinvoiceSettings::seller_endpoint_scheme},
    {"seller_contact_name", &EinvoiceSettings::seller_contact_name},
    {"seller_contact_phone", &EinvoiceSettings::seller_contact_phone},
    {"seller_contact_email", &EinvoiceSettings::seller_contact_email},
    {"iban", &EinvoiceSettings::iban},
    {"bic", &EinvoiceSettings::bic},
    {"currency_code", &EinvoiceSettings::currency_code},
}};

// The first eight are the buyer's, which are also kept per customer.
inline constexpr std::size_t BUYER_KEY_COUNT = 8;
inline constexpr std::array<FieldKey<EinvoiceDetails>, 14> EINVOICE_DETAIL_KEYS = {{
    {"buyer_street", &EinvoiceDetails::buyer_street},
    {"buyer_postcode", &EinvoiceDetails::buyer_postcode},
    {"buyer_city", &EinvoiceDetails::buyer_city},
    {"buyer_country", &EinvoiceDetails::buyer_country},
    {"buyer_vat_id", &EinvoiceDetails::buyer_vat_id},
    {"buyer_endpoint", &EinvoiceDetails::buyer_endpoint},
    {"buyer_endpoint_scheme", &EinvoiceDetails::buyer_endpoint_scheme},
    {"buyer_reference", &EinvoiceDetails::buyer_reference},
    {"delivery_date", &EinvoiceDetails::delivery_date},
    {"vat_category", &EinvoiceDetails::vat_category},
    {"exemption_reason", &EinvoiceDetails::exemption_reason},
    {"period_start", &EinvoiceDetails::period_start, false},
    {"period_end", &EinvoiceDetails::period_end, false},
    {"attachments", &EinvoiceDetails::attachments, false},
}};

// The columns that came after the tables were first made: the start-up adds them to a book
// made before them, on both engines.
inline constexpr std::array<std::string_view, 3> EINVOICE_ADDED_DETAIL_COLUMNS = {
    "period_start", "period_end", "attachments"};

// The first BUYER_KEY_COUNT fields of `details` (the buyer's), the others empty: the part
// that is kept with the customer.
inline EinvoiceDetails buyer_fields(const EinvoiceDetails& details) {
    EinvoiceDetails buyer;
    for (std::size_t i = 0; i < BUYER_KEY_COUNT; ++i)
        buyer.*(EINVOICE_DETAIL_KEYS[i].field) = details.*(EINVOICE_DETAIL_KEYS[i].field);
    return buyer;
}

// The ISO 4217 code proposed for a currency symbol: "$" USD, "€" EUR, "£" GBP, "CHF" CHF;
// empty for any other symbol.
std::string proposed_currency_code(std::string_view symbol);

}  // namespace tallyforge
