// Code lists and check-digit rules of the e-invoice identifiers.
#include "einvoice_codes.h"

#include <algorithm>
#include <cctype>

namespace tallyforge::exporters {
namespace {

// The EN 16931 code lists (release 1.3.16): country codes (ISO 3166-1 alpha-2 with 1A and XI),
// currency codes (ISO 4217) and electronic address schemes (EAS).
constexpr std::string_view COUNTRY_CODES =
    " 1A AD AE AF AG AI AL AM AN AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BL BJ BM BN "
    "BO BQ BR BS BT BV BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK "
    "DM DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS "
    "GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP "
    "KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK ML MM MN MO MP MQ MR MS "
    "MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM PN PR PS "
    "PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR ST SV SX SY SZ TC TD "
    "TF TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS XI YE "
    "YT ZA ZM ZW ";
// Each list starts and ends with a space, and codes are separated by single spaces, so every code
// sits between two spaces; in_list relies on this.
constexpr std::string_view CURRENCY_CODES =
    " AED AFN ALL AMD AOA ARS AUD AWG AZN BAM BBD BDT BHD BIF BMD BND BOB BOV BRL BSD BTN BWP BYN "
    "BZD CAD CDF CHE CHF CHW CLF CLP CNH CNY COP COU CRC CUP CVE CZK DJF DKK DOP DZD EGP ERN ETB "
    "EUR FJD FKP GBP GEL GHS GIP GMD GNF GTQ GYD HKD HNL HTG HUF IDR ILS INR IQD IRR ISK JMD JOD "
    "JPY KES KGS KHR KMF KPW KRW KWD KYD KZT LAK LBP LKR LRD LSL LYD MAD MDL MGA MKD MMK MNT MOP "
    "MRU MUR MVR MWK MXN MXV MYR MZN NAD NGN NIO NOK NPR NZD OMR PAB PEN PGK PHP PKR PLN PYG QAR "
    "RON RSD RUB RWF SAR SBD SCR SDG SEK SGD SHP SLE SOS SRD SSP STD SVC SYP SZL THB TJS TMT TND "
    "TOP TRY TTD TWD TZS UAH UGX USD USN UYI UYU UYW UZS VES VED VND VUV WST XAF XAG XAU XBA XBB "
    "XBC XBD XCD XCG XDR XOF XPD XPF XPT XSU XTS XUA XXX YER ZAR ZMW ZWG ";
// Besides four-digit schemes, the list ends with two-letter ones; in_list looks them up the same
// way.
constexpr std::string_view ENDPOINT_SCHEMES =
    " 0002 0007 0009 0037 0060 0088 0096 0097 0106 0130 0135 0142 0147 0151 0154 0158 0170 0177 "
    "0183 0184 0188 0190 0191 0192 0193 0194 0195 0196 0198 0199 0200 0201 0202 0203 0204 0205 "
    "0208 0209 0210 0211 0212 0213 0215 0216 0217 0218 0219 0220 0221 0225 0230 0235 0240 0244 "
    "0242 0245 0246 0248 9910 9913 9914 9915 9918 9919 9920 9922 9923 9924 9925 9926 9927 9928 "
    "9929 9930 9931 9932 9933 9934 9935 9936 9937 9938 9939 9940 9941 9942 9943 9944 9945 9946 "
    "9947 9948 9949 9950 9951 9952 9953 9957 9959 AN AQ AS AU EM ";

// Peppol BIS Billing 3.0's list (release 3.0.19), which leaves out EM, AN, AQ, AS, AU and
// some of the newer EAS codes.
constexpr std::string_view PEPPOL_ENDPOINT_SCHEMES =
    " 0002 0007 0009 0037 0060 0088 0096 0097 0106 0130 0135 0142 0151 0177 0183 0184 0188 0190 "
    "0191 0192 0193 0195 0196 0198 0199 0200 0201 0202 0204 0208 0209 0210 0211 0212 0213 0215 "
    "0216 0218 0221 0230 0235 9910 9913 9914 9915 9918 9919 9920 9922 9923 9924 9925 9926 9927 "
    "9928 9929 9930 9931 9932 9933 9934 9935 9936 9937 9938 9939 9940 9941 9942 9943 9944 9945 "
    "9946 9947 9948 9949 9950 9951 9952 9953 9957 9959 0147 0154 0158 0170 0194 0203 0205 0217 "
    "0225 0240 ";

// Currency symbols and the codes each can stand for; the first is the one proposed.
struct SymbolCodes {
    std::string_view symbol;
    std::vector<std::string_view> codes;
};
// Built once on first call. The returned views point at string literals, so they outlive every
// caller.
const std::vector<SymbolCodes>& currency_symbols() {
    static const std::vector<SymbolCodes> symbols = {
        {"\u20AC", {"EUR"}},
        {"$", {"USD", "CAD", "AUD", "NZD", "SGD", "HKD", "MXN", "ARS", "CLP", "COP",
               "TWD", "BSD", "BBD", "BMD", "BND", "BZD", "FJD", "GYD", "JMD", "KYD",
               "LRD", "NAD", "SBD", "SRD", "TTD", "XCD", "CUP", "DOP", "UYU", "MOP", "CVE", "WST", "TOP"}},
        {"US$", {"USD"}},
        {"C$", {"CAD", "NIO"}},
        {"CA$", {"CAD"}},
        {"A$", {"AUD"}},
        {"AU$", {"AUD"}},
        {"NZ$", {"NZD"}},
        {"HK$", {"HKD"}},
        {"S$", {"SGD"}},
        {"R$", {"BRL"}},
        {"\u00A3", {"GBP", "GIP", "FKP", "SHP", "EGP", "SYP", "LBP", "SSP"}},
        {"\u00A5", {"JPY", "CNY"}},
        {"\uFFE5", {"JPY", "CNY"}},
        {"\u5186", {"JPY"}},
        {"\u5143", {"CNY"}},
        {"\u20B9", {"INR"}},
        {"\u20A9", {"KRW", "KPW"}},
        {"\u20BD", {"RUB"}},
        {"\u20B4", {"UAH"}},
        {"\u20BA", {"TRY"}},
        {"\u20AA", {"ILS"}},
        {"\u20B1", {"PHP"}},
        {"\u0E3F", {"THB"}},
        {"\u20AB", {"VND"}},
        {"\u20A6", {"NGN"}},
        {"\u20BE", {"GEL"}},
        {"\u20B8", {"KZT"}},
        {"z\u0142", {"PLN"}},
        {"K\u010D", {"CZK"}},
        {"Ft", {"HUF"}},
        {"lei", {"RON", "MDL"}},
        {"kr", {"SEK", "NOK", "DKK", "ISK"}},
    };
    return symbols;
}

// A code is accepted only where the match has a space on both sides, so "A" or "UR" never match
// inside "EUR". A code holding a space, or an empty one, is refused before the lookup.
bool in_list(std::string_view list, std::string_view code) {
    if (code.empty() || code.find(' ') != std::string_view::npos) return false;
    const std::size_t at = list.find(code);
    return at != std::string_view::npos && list[at - 1] == ' ' && list[at + code.size()] == ' ';
}

bool is_alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// ISO 7064 mod 97-10 over digits and letters (A = 10 .. Z = 35); `text` is upper-case.
int mod97(std::string_view text) {
    // Digits add one decimal place and letters two. For "A1": A = 10 gives 10, then 10 × 10 + 1 =
    // 101, and 101 mod 97 = 4.
    int rest = 0;
    for (const char c : text) {
        const int value = is_digit(c) ? c - '0' : c - 'A' + 10;
        // Taking the remainder at every step keeps rest below 97, so an identifier of any length
        // never overflows an int.
        rest = value >= 10 ? (rest * 100 + value) % 97 : (rest * 10 + value) % 97;
    }
    return rest;
}

// Upper-cases byte by byte in the C locale's sense, so letters outside ASCII are left as they are.
std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

}  // namespace

// Exact and case-sensitive: "de" is not a country code; callers upper-case first, for example
// through compact_identifier.
bool is_country_code(std::string_view code) { return in_list(COUNTRY_CODES, code); }
bool is_currency_code(std::string_view code) { return in_list(CURRENCY_CODES, code); }
bool is_endpoint_scheme(std::string_view code) { return in_list(ENDPOINT_SCHEMES, code); }
bool is_peppol_endpoint_scheme(std::string_view code) {
    return in_list(PEPPOL_ENDPOINT_SCHEMES, code);
}

// For example, "000000000001" has only its last digit, 1, at weight 3, so the sum is 3 and the
// check digit must be (10 − 3) mod 10 = 7, which makes "0000000000017" valid.
bool is_valid_gln(std::string_view gln) {
    if (gln.size() != 13 || !std::all_of(gln.begin(), gln.end(), is_digit)) return false;
    // GS1: from the right, the digits before the check digit weigh 3, 1, 3, 1 ...
    int sum = 0;
    // gln[11 − i] walks from the digit just left of the check digit back to the first, so weights
    // 3, 1, 3, … start at the right.
    for (std::size_t i = 0; i < 12; ++i) sum += (gln[11 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    // The outer mod 10 turns a sum ending in 0 into check digit 0 rather than 10.
    return (10 - sum % 10) % 10 == gln[12] - '0';
}

bool is_valid_belgian_enterprise_number(std::string_view number) {
    if (number.size() != 10 || !std::all_of(number.begin(), number.end(), is_digit)) return false;
    // At most eight digits, so std::stol cannot overflow and, with all digits checked, cannot
    // throw.
    const long first = std::stol(std::string(number.substr(0, 8)));
    // The check is 97 minus the first eight digits mod 97, so a remainder of 0 needs the check
    // digits "97", never "00".
    return 97 - first % 97 == std::stol(std::string(number.substr(8)));
}

bool is_valid_norwegian_organisation_number(std::string_view number) {
    if (number.size() != 9 || !std::all_of(number.begin(), number.end(), is_digit)) return false;
    // From the right, the digits before the check digit weigh 2, 3, 4, 5, 6, 7.
    int sum = 0;
    // i % 6 + 2 gives weights 2, 3, 4, 5, 6, 7, 2, 3 from the right for the eight leading digits.
    for (std::size_t i = 0; i < 8; ++i) sum += (number[7 - i] - '0') * static_cast<int>(i % 6 + 2);
    // A result of 10 can never equal a single digit, so such a number is always rejected.
    return (11 - sum % 11) % 11 == number[8] - '0';
}

// Symbols are compared exactly before any case change. "$" proposes USD first, and "kr" proposes
// SEK.
std::vector<std::string_view> currency_codes_of_symbol(std::string_view symbol) {
    for (const SymbolCodes& s : currency_symbols())
        if (s.symbol == symbol) return s.codes;
    // A symbol that is itself a code in any case, such as "eur", falls back to that one code.
    const std::string code = upper(symbol);
    if (is_currency_code(code)) {
        const std::size_t at = CURRENCY_CODES.find(code);
        // The view is cut from CURRENCY_CODES rather than from the local string, so it stays valid
        // after the function returns.
        return {CURRENCY_CODES.substr(at, 3)};
    }
    return {};
}

// Drops all whitespace and upper-cases the rest, so "de 123 456" becomes "DE123456". This is the
// form the validators below expect.
std::string compact_identifier(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool is_valid_iban(std::string_view iban) {
    // Length is checked first so the position checks below never read past the end. Lower-case
    // text fails, so callers compact it first.
    if (iban.size() < 15 || iban.size() > 34) return false;
    if (!std::all_of(iban.begin(), iban.end(), [](char c) { return is_digit(c) || is_upper(c); }))
        return false;
    if (!is_upper(iban[0]) || !is_upper(iban[1]) || !is_digit(iban[2]) || !is_digit(iban[3]))
        return false;
    if (!is_country_code(iban.substr(0, 2))) return false;
    // Moving the country code and check digits to the end before mod97 is the ISO 13616 check: a
    // valid IBAN leaves remainder 1.
    const std::string moved = std::string(iban.substr(4)) + std::string(iban.substr(0, 4));
    return mod97(moved) == 1;
}

bool is_valid_bic(std::string_view bic) {
    // Eight or eleven characters. The first six must be letters, the rest letters or digits.
    if (bic.size() != 8 && bic.size() != 11) return false;
    for (std::size_t i = 0; i < bic.size(); ++i) {
        const char c = bic[i];
        if (i < 6 ? !is_upper(c) : !(is_upper(c) || is_digit(c))) return false;
    }
    // Characters 5 and 6 must be a known country code, checked after the loop has already required
    // them to be letters.
    return is_country_code(bic.substr(4, 2));
}

bool is_valid_vat_id(std::string_view vat_id) {
    // Length 4 to 15 including the two-letter prefix, so at least two characters follow it.
    if (vat_id.size() < 4 || vat_id.size() > 15) return false;
    const std::string_view prefix = vat_id.substr(0, 2);
    // "EL" is accepted as a prefix although it is not in the country list.
    if (prefix != "EL" && !is_country_code(prefix)) return false;
    const std::string_view rest = vat_id.substr(2);
    return std::all_of(rest.begin(), rest.end(), [](char c) { return is_digit(c) || is_upper(c); });
}

// Only a quick shape test, leading digits then a dash, used to tell a reference that looks like
// one from any other text; is_valid_leitweg_id does the full check.
bool looks_like_leitweg_id(std::string_view reference) {
    std::size_t digits = 0;
    while (digits < reference.size() && is_digit(reference[digits])) ++digits;
    // digits < reference.size() keeps the dash test inside the text. "12-" passes this, while
    // "1-x" and "123" do not.
    return digits >= 2 && digits <= 12 && digits < reference.size() && reference[digits] == '-';
}

bool is_valid_leitweg_id(std::string_view id) {
    // The first and last dashes split the id into three parts. With a single dash they coincide
    // and there is no middle part.
    const std::size_t first = id.find('-');
    const std::size_t last = id.rfind('-');
    if (first == std::string_view::npos) return false;
    const std::string_view coarse = id.substr(0, first);
    // With three or more dashes the middle part holds a dash, which the alphanumeric test below
    // rejects.
    const std::string_view fine =
        first == last ? std::string_view() : id.substr(first + 1, last - first - 1);
    const std::string_view check = id.substr(last + 1);
    if (coarse.size() < 2 || coarse.size() > 12 || !std::all_of(coarse.begin(), coarse.end(), is_digit))
        return false;
    // The middle part may be empty only when there is a single dash. A middle part of more than 30
    // characters is refused.
    if (fine.size() > 30 || !std::all_of(fine.begin(), fine.end(), is_alnum)) return false;
    // Two dashes with nothing between them, as in "12--34", are rejected here.
    if (first != last && fine.empty()) return false;
    if (check.size() != 2 || !std::all_of(check.begin(), check.end(), is_digit)) return false;
    // Upper-casing lets a lower-case middle part count as letters in mod97, and the dashes are
    // left out of the checked text.
    return mod97(upper(std::string(coarse) + std::string(fine) + std::string(check))) == 1;
}

bool is_email_address(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos)
        return false;
    if (std::any_of(text.begin(), text.end(), [](char c) {
            return std::isspace(static_cast<unsigned char>(c)) != 0;
        }))
        return false;
    const std::string_view domain = text.substr(at + 1);
    const std::size_t dot = domain.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

}  // namespace tallyforge::exporters
