// The identifiers an e-invoice carries and how each is checked: country, currency and
// electronic-address scheme codes from the EN 16931 code lists, IBAN and Leitweg-ID check
// digits, and the country prefix of a VAT identifier.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallyforge::exporters {

// ISO 3166-1 alpha-2 as EN 16931 lists it (with 1A for Kosovo and XI for Northern Ireland).
bool is_country_code(std::string_view code);
// ISO 4217 alphabetic codes.
bool is_currency_code(std::string_view code);
// An electronic address scheme: "EM" for e-mail or an EAS code ("0088", "9930", "0204").
bool is_endpoint_scheme(std::string_view code);
// A scheme that Peppol's own list takes (PEPPOL-EN16931-CL008): no "EM", and not every EAS code.
bool is_peppol_endpoint_scheme(std::string_view code);
// The Peppol schemes a business is most likely to have, for the sentences that name them.
inline constexpr const char* PEPPOL_SCHEME_EXAMPLES =
    "0088 (GLN), 0192 (Norway), 0204 (Leitweg-ID), 0208 (Belgium), 9930 (German VAT number), "
    "0009 (SIRET) or 9925 (Belgian VAT number)";
// The help beside a scheme field.
inline constexpr const char* PEPPOL_SCHEME_HELP =
    "Peppol takes no e-mail address (EM): for Peppol use one of its schemes, such as "
    "0088 (GLN), 0192 (Norway), 0204 (Leitweg-ID), 0208 (Belgium), 9930 (German VAT number), "
    "0009 (SIRET) or 9925 (Belgian VAT number).";
// A GLN (scheme 0088): 13 digits with the GS1 check digit right.
bool is_valid_gln(std::string_view gln);
// A Belgian enterprise number (scheme 0208): 10 digits, the last two 97 less the first eight
// modulo 97.
bool is_valid_belgian_enterprise_number(std::string_view number);
// A Norwegian organisation number (scheme 0192): 9 digits with the modulo 11 check digit.
bool is_valid_norwegian_organisation_number(std::string_view number);

// The ISO 4217 codes a currency symbol can stand for: one for "€" (EUR), several for "$"
// (USD first, the one proposed), the code itself for a symbol that is an ISO 4217 code, and
// none for a symbol this list does not know.
std::vector<std::string_view> currency_codes_of_symbol(std::string_view symbol);

// Text with every blank taken out and letters upper-cased: how IBANs, BICs and VAT
// identifiers are typed in groups and read as one.
std::string compact_identifier(std::string_view text);

// An IBAN (already compact): country code, two check digits, 11 to 30 letters or digits,
// and the ISO 7064 mod 97-10 checksum right.
bool is_valid_iban(std::string_view iban);
// A BIC: 4 letters, a country code, 2 letters or digits, optionally 3 more.
bool is_valid_bic(std::string_view bic);
// A VAT identifier (compact) that starts with a country prefix (ISO 3166 or EL for Greece)
// followed by 2 to 13 letters or digits.
bool is_valid_vat_id(std::string_view vat_id);
// A Leitweg-ID: coarse address of 2 to 12 digits, an optional fine address of up to 30
// letters or digits, two check digits (ISO 7064 mod 97-10), separated by hyphens.
bool is_valid_leitweg_id(std::string_view id);
// True when a buyer reference reads as meant for a Leitweg-ID: 2 to 12 digits and a hyphen.
bool looks_like_leitweg_id(std::string_view reference);
// Something@something.something, without blanks.
bool is_email_address(std::string_view text);

}  // namespace tallyforge::exporters
