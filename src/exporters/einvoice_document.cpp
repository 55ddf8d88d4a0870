// The pre-flight and the arithmetic of an e-invoice. Every check runs, so the user sees all
// that is missing at once; the amounts are reckoned in whole cents from the start.
#include "einvoice_document.h"

#include <QByteArray>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>

#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/tax_breakdown.h"
#include "document_words.h"
#include "einvoice_attachments.h"
#include "einvoice_codes.h"
#include "xml_writer.h"

namespace tallyforge::exporters {
namespace {

using invoice_rules::trim;
using tax::to_cents;

// Each problem sentence ends with one of these suffixes, which tells the user where to fix it;
// seller_settings_complete finds settings problems by matching SETTINGS with ends_with, so any
// sentence about a settings field has to end with exactly this string.
const std::string SETTINGS = " (Settings \u2192 E-invoicing).";
const std::string HEADER = " (Invoice details and business branding).";
const std::string BILL_TO = " (Bill to).";
const std::string DETAILS = " (Bill to \u2192 E-invoice details).";
const std::string ITEMS = " (Items and services).";
const std::string SUMMARY = " (Summary and notes).";

// Amounts this large lose their cents in a double; nobody invoices them.
constexpr double AMOUNT_LIMIT = 1e11;
// Quoted in every message about a sum that is over the limit, so that all of those messages state
// the same figure.
const std::string AMOUNT_LIMIT_TEXT = "99,999,999,999.99";

// A text as the XML will carry it, trimmed: a text of nothing but characters XML cannot carry
// counts as missing, and no element is written empty.
std::string written(std::string_view text) { return trim(xml_text(text)); }

// Puts typographic double quotes around a value the user typed, so the sentence shows exactly
// which value was refused.
std::string in_quotes(const std::string& text) { return "\u201C" + text + "\u201D"; }

// The shape and digits are checked before any stoi call, so stoi only ever sees digits and cannot
// throw. Year 0 is refused, and leap years follow the Gregorian rule: 2024-02-29 passes, while
// 2023-02-29 and 1900-02-29 fail, and 2000-02-29 passes.
bool is_iso_date(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(5, 2)),
              d = std::stoi(text.substr(8, 2));
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= DAYS[m - 1] + (m == 2 && leap ? 1 : 0);
}

// The shortest plain decimal that reads back as the same double ("0.333", "19", "7.5").
std::string decimal_text(double value) {
    // Fixed notation of the largest double needs over 300 digits, so 400 bytes always leave room;
    // to_chars without a precision gives the shortest text that reads back the same, so 0.1 comes
    // out as "0.1" and 1e20 as "100000000000000000000".
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    // If conversion ever failed the caller would get "0" rather than a partial buffer.
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// Only for the text of problem sentences: the cents go to a double for display, and an invoice
// with no symbol is shown in dollars, as the invoice's own text is.
std::string money(const InvoiceRecord& invoice, std::int64_t cents) {
    return invoice_rules::money_text(
        invoice.currency_symbol.empty() ? "$" : invoice.currency_symbol,
        static_cast<double>(cents) / 100.0);
}

// The exemption reason a category's group carries when none is given, in the document's
// language.
std::string default_exemption_reason(const std::string& category, std::string_view language) {
    // QT_TRANSLATE_NOOP only marks the literal for translation and yields it unchanged;
    // document_text translates it into the document's language. E has no default here, so an
    // exempt invoice (E) must give its reason explicitly.
    const char* reason = category == "AE"  ? QT_TRANSLATE_NOOP("Document", "Reverse charge")
                         : category == "K" ? QT_TRANSLATE_NOOP("Document", "Intra-community supply")
                         : category == "G" ? QT_TRANSLATE_NOOP("Document", "Export outside the EU")
                         : category == "O" ? QT_TRANSLATE_NOOP("Document", "Not subject to VAT")
                                           : nullptr;
    return reason ? document_text(language, reason) : std::string();
}

// Collects problem sentences into the document's problems list instead of stopping at the first
// one. It holds a reference to the document, so it must not outlive it. Each sentence is built
// from what is wrong plus a where suffix naming the screen.
class Preflight {
public:
    Preflight(EinvoiceDocument& doc) : doc_(doc) {}

    void add(std::string sentence) { doc_.problems.push_back(std::move(sentence)); }
    // Tests only for emptiness; callers pass values already passed through written, so a value of
    // only blanks counts as missing.
    void require(const std::string& value, const std::string& what, const std::string& where) {
        if (value.empty()) add(what + " is missing" + where);
    }
    // An empty date is not reported here; whether a date is required is decided by the caller, as
    // for the invoice date.
    void date(const std::string& value, const std::string& what, const std::string& where) {
        if (!value.empty() && !is_iso_date(value))
            add(what + " " + in_quotes(value) + " is not a date in the form YYYY-MM-DD" + where);
    }
    void country(const std::string& value, const std::string& what, const std::string& where) {
        if (value.empty())
            add(what + " is missing" + where);
        else if (!is_country_code(value))
            add(what + " " + in_quotes(value) + " is not an ISO 3166-1 alpha-2 country code" +
                where);
    }
    // The identifier is optional at this point; check_identifiers decides when it must be present.
    void vat_id(const std::string& value, const std::string& what, const std::string& where) {
        if (!value.empty() && !is_valid_vat_id(value))
            add(what + " " + in_quotes(value) +
                " does not start with a country prefix such as DE or FR" + where);
    }
    // The missing-address sentence and one scheme or address sentence can both appear. The chain
    // then stops at the first failure: a bad scheme is reported before any Peppol restriction, and
    // the Peppol restriction before the address format, so an EM address on Peppol is refused for
    // its scheme and never checked as an e-mail. Format checks skip an empty address, since
    // require has already reported it.
    void endpoint(const std::string& address, const std::string& scheme, const std::string& who,
                  const std::string& where, bool peppol) {
        require(address, who + " electronic address", where);
        if (scheme.empty())
            add(who + " electronic address scheme is missing" + where);
        else if (!is_endpoint_scheme(scheme))
            add(who + " electronic address scheme " + in_quotes(scheme) +
                " is neither EM (e-mail) nor a Peppol scheme code such as 0088 or 9930" + where);
        else if (peppol && !is_peppol_endpoint_scheme(scheme))
            add(who + " electronic address scheme " + in_quotes(scheme) +
                (scheme == "EM" ? " (e-mail)" : "") +
                " cannot be used on Peppol, which takes only the schemes of its own list, such "
                "as " +
                PEPPOL_SCHEME_EXAMPLES + where);
        else if (scheme == "0088" && !address.empty() && !is_valid_gln(address))
            add(who + " electronic address " + in_quotes(address) +
                " is not a GLN: 13 digits whose last is the check digit" + where);
        else if (scheme == "0208" && !address.empty() &&
                 !is_valid_belgian_enterprise_number(address))
            add(who + " electronic address " + in_quotes(address) +
                " is not a Belgian enterprise number: 10 digits whose last two are the check "
                "digits" +
                where);
        else if (scheme == "0192" && !address.empty() &&
                 !is_valid_norwegian_organisation_number(address))
            add(who + " electronic address " + in_quotes(address) +
                " is not a Norwegian organisation number: 9 digits whose last is the check digit" +
                where);
        else if (scheme == "EM" && !address.empty() && !is_email_address(address))
            add(who + " electronic address " + in_quotes(address) + " is not an e-mail address" +
                where);
        else if (scheme == "0204" && !address.empty() && !is_valid_leitweg_id(address))
            add(who + " electronic address " + in_quotes(address) + " is not a valid Leitweg-ID" +
                where);
    }

private:
    // A reference, so every sentence lands in the document passed to the constructor.
    EinvoiceDocument& doc_;
};

bool is_xrechnung(EinvoiceKind kind) {
    return kind == EinvoiceKind::xrechnung_cii || kind == EinvoiceKind::xrechnung_ubl;
}

// XRechnung and Peppol route the invoice by the parties' electronic addresses and the
// buyer's reference; a Factur-X PDF travels without them.
bool is_routed(EinvoiceKind kind) { return kind != EinvoiceKind::factur_x; }

// Peppol applies the German rules (DE-R) to a German seller's invoice: a seller contact and
// payment instructions, as XRechnung asks of every invoice.
bool seller_rules_of_germany(const EinvoiceDocument& doc) {
    // The seller country has been compacted (blanks removed, upper-cased) before this runs, so a
    // typed "de" also selects the German rules.
    return is_xrechnung(doc.kind) ||
           (doc.kind == EinvoiceKind::peppol_ubl && doc.seller.seller_country == "DE");
}

// The buyer's post code and city, which the German rules ask for when seller or buyer is German.
bool buyer_rules_of_germany(const EinvoiceDocument& doc) {
    // Every case of the seller rules is included, so an XRechnung invoice always asks for the
    // buyer's post code and city.
    return seller_rules_of_germany(doc) ||
           (doc.kind == EinvoiceKind::peppol_ubl && doc.buyer.buyer_country == "DE");
}

void check_seller(EinvoiceDocument& doc, Preflight& check) {
    const EinvoiceSettings& s = doc.seller;
    check.require(trim(doc.invoice.business_name), "Business name", HEADER);
    check.require(s.seller_street, "Seller street", SETTINGS);
    check.require(s.seller_postcode, "Seller post code", SETTINGS);
    check.require(s.seller_city, "Seller city", SETTINGS);
    check.country(s.seller_country, "Seller country", SETTINGS);
    check.vat_id(s.seller_vat_id, "Seller VAT identifier", SETTINGS);
    // For routed kinds the address is always checked; for Factur-X it is checked only when the
    // user filled it in, so a blank one is allowed but a typed one must be valid.
    if (is_routed(doc.kind) || !s.seller_endpoint.empty())
        check.endpoint(s.seller_endpoint, s.seller_endpoint_scheme, "Seller", SETTINGS,
                       doc.kind == EinvoiceKind::peppol_ubl);
    // These are required only under the German rules; elsewhere they are optional, but the format
    // checks below still apply whenever they are filled in.
    if (seller_rules_of_germany(doc)) {
        check.require(s.seller_contact_name, "Seller contact name", SETTINGS);
        check.require(s.seller_contact_phone, "Seller contact phone", SETTINGS);
        check.require(s.seller_contact_email, "Seller contact e-mail", SETTINGS);
        check.require(s.iban, "IBAN", SETTINGS);
    }
    const std::string& phone = s.seller_contact_phone;
    // Counts digits only, so "+49" (two digits) is refused while "(030) 1" (four digits) passes;
    // separators and letters are ignored.
    if (!phone.empty() && std::count_if(phone.begin(), phone.end(),
                                        [](unsigned char c) { return std::isdigit(c); }) < 3)
        check.add("Seller contact phone " + in_quotes(phone) + " has fewer than three digits" +
                  SETTINGS);
    if (!s.seller_contact_email.empty() && !is_email_address(s.seller_contact_email))
        check.add("Seller contact e-mail " + in_quotes(s.seller_contact_email) +
                  " is not an e-mail address" + SETTINGS);
    // An IBAN is checked whenever given, even when no rule requires one, because its presence
    // switches on credit transfer in prepare_einvoice.
    if (!s.iban.empty() && !is_valid_iban(s.iban))
        check.add("IBAN " + in_quotes(s.iban) +
                  " is not a valid IBAN: its check digits do not match" + SETTINGS);
    if (!s.bic.empty() && !is_valid_bic(s.bic))
        check.add("BIC " + in_quotes(s.bic) + " is not a valid BIC" + SETTINGS);
}

// The invoice's currency: its symbol decides when it names one currency, the settings' code
// when the symbol names several (which of the dollars) or none; a code that contradicts the
// symbol is refused, so that the e-invoice never states another currency than the invoice.
void resolve_currency(EinvoiceDocument& doc, Preflight& check) {
    const std::string& symbol = doc.invoice.currency_symbol;
    const std::string& code = doc.seller.currency_code;
    // The symbol is trimmed, while the code was compacted earlier, so "eur" and " EUR " both
    // arrive as EUR.
    const std::vector<std::string_view> named = currency_codes_of_symbol(trim(symbol));
    // With no code the symbol alone decides: "€" gives EUR, and "$" gives the first code listed
    // for it. On each refusal below doc.currency is left unset and a problem is added.
    if (code.empty()) {
        if (named.empty())
            check.add("Currency code is missing: no ISO 4217 code is known for the symbol " +
                      in_quotes(symbol) + SETTINGS);
        else
            doc.currency = std::string(named.front());
        return;
    }
    if (!is_currency_code(code)) {
        check.add("Currency code " + in_quotes(code) + " is not an ISO 4217 code" + SETTINGS);
        return;
    }
    // An unknown symbol with a valid code is accepted, since nothing contradicts it: an unlisted
    // symbol with CHF gives CHF. A known symbol accepts only a code it can stand for, so "€" with
    // USD is refused.
    if (!named.empty() && std::find(named.begin(), named.end(), code) == named.end()) {
        check.add("The invoice's currency symbol " + in_quotes(symbol) + " and the currency code " +
                  in_quotes(code) + " name different currencies; make them agree" + SETTINGS);
        return;
    }
    doc.currency = code;
}

void check_buyer(EinvoiceDocument& doc, Preflight& check) {
    const EinvoiceDetails& b = doc.buyer;
    check.require(trim(doc.invoice.customer_name), "Customer name", BILL_TO);
    if (buyer_rules_of_germany(doc)) {
        check.require(b.buyer_postcode, "Buyer post code", DETAILS);
        check.require(b.buyer_city, "Buyer city", DETAILS);
    }
    check.country(b.buyer_country, "Buyer country", DETAILS);
    check.vat_id(b.buyer_vat_id, "Buyer VAT identifier", DETAILS);
    if (is_routed(doc.kind) || !b.buyer_endpoint.empty())
        check.endpoint(b.buyer_endpoint, b.buyer_endpoint_scheme, "Buyer", DETAILS,
                       doc.kind == EinvoiceKind::peppol_ubl);
    // Only the routed kinds need a buyer reference. Any reference that looks like a Leitweg-ID is
    // checked below, whatever the kind; other references stay free text.
    if (is_routed(doc.kind)) check.require(b.buyer_reference, "Buyer reference", DETAILS);
    if (looks_like_leitweg_id(b.buyer_reference) && !is_valid_leitweg_id(b.buyer_reference))
        check.add("Buyer reference " + in_quotes(b.buyer_reference) +
                  " is not a valid Leitweg-ID: its form or its check digits are wrong" + DETAILS);
    check.date(b.delivery_date, "Delivery date", DETAILS);
    check.date(b.period_start, "Invoicing period start", DETAILS);
    check.date(b.period_end, "Invoicing period end", DETAILS);
    // Both dates are known to be valid YYYY-MM-DD here, and that fixed-width form sorts as text in
    // date order, so plain string comparison is enough.
    if (is_iso_date(b.period_start) && is_iso_date(b.period_end) && b.period_end < b.period_start)
        check.add("Invoicing period end " + b.period_end + " is before its start " +
                  b.period_start + DETAILS);
}

// The attached files, read now so that a file that is missing, too large or of a kind an
// e-invoice cannot carry is named before anything is written.
void attach_files(EinvoiceDocument& doc, const std::string& list_text, Preflight& check) {
    std::vector<EinvoiceAttachment> list;
    // A malformed list yields its one UserError message and no attachments at all; the other
    // checks still run.
    try {
        list = attachment_list(list_text);
    } catch (const UserError& e) {
        check.add(e.what());
        return;
    }
    // Names are compared case-insensitively, so "Scan.PDF" and "scan.pdf" clash. A file refused
    // for its type is skipped before this list is touched, so it never claims a name.
    std::vector<std::string> names;  // lower case, for BR-DE-22
    for (const EinvoiceAttachment& a : list) {
        const std::filesystem::path path = a.path;
        EinvoiceFile file{written(path.filename().string()),
                          std::string(attachment_mime_type(path)),
                          written(a.description),
                          {}};
        const std::string what = "Attachment " + in_quotes(a.path);
        std::string lower = file.file_name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (file.mime_type.empty()) {
            check.add(what + " is not a PDF, PNG, JPEG, CSV, XLSX or ODS file" + DETAILS);
            continue;
        }
        if (std::find(names.begin(), names.end(), lower) != names.end()) {
            check.add(what + " has the file name of another attachment; rename one" + DETAILS);
            continue;
        }
        names.push_back(lower);
        std::error_code error;
        // A path that is missing, or is a directory, gets size 0 and then takes the no-such-file
        // sentence below rather than the size check.
        const std::uintmax_t size = std::filesystem::is_regular_file(path, error)
                                        ? std::filesystem::file_size(path, error)
                                        : 0;
        if (error || !std::filesystem::is_regular_file(path, error)) {
            check.add(what + " cannot be read: there is no such file" + DETAILS);
            continue;
        }
        if (size > ATTACHMENT_SIZE_LIMIT) {
            check.add(what + " is larger than 10 MB, more than an e-invoice may carry" + DETAILS);
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // Reaching end of file is the normal way the read stops; any other stream failure means
        // the bytes are incomplete and the file is refused.
        if (!in.good() && !in.eof()) {
            check.add(what + " cannot be read" + DETAILS);
            continue;
        }
        // fromRawData wraps the string's bytes without copying, which holds only because bytes
        // lives until toBase64 has produced its own array.
        const QByteArray encoded =
            QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
        file.base64.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
        // A file is added only after it passes every check, so doc.files holds only files that
        // were fully read and encoded.
        doc.files.push_back(std::move(file));
    }
}

// What the invoice's VAT categories ask of the parties' identifiers.
void check_identifiers(EinvoiceDocument& doc, const std::vector<std::string>& categories,
                       Preflight& check) {
    const auto has = [&](const char* c) {
        return std::find(categories.begin(), categories.end(), c) != categories.end();
    };
    const EinvoiceSettings& s = doc.seller;
    // Category O returns early: none of the VAT identifier flags are set here, the AE and K
    // requirements are skipped, and the seller is named by tax number alone.
    if (has("O")) {
        if (categories.size() > 1)
            check.add(
                "VAT category O (outside the scope of VAT) cannot stand beside other VAT "
                "categories in one e-invoice" +
                ITEMS);
        // Outside the scope of VAT no VAT identifier may be written; the tax number names the
        // seller.
        if (s.seller_tax_number.empty())
            check.add(
                "Seller tax number is missing: an invoice outside the scope of VAT carries no "
                "VAT identifier" +
                SETTINGS);
        doc.seller_id_is_tax_number = true;
        return;
    }
    // Outside O, a VAT identifier is written whenever given, and the tax number names the seller
    // only when there is no VAT identifier.
    doc.seller_vat_id_written = !s.seller_vat_id.empty();
    doc.buyer_vat_id_written = !doc.buyer.buyer_vat_id.empty();
    doc.seller_id_is_tax_number = !doc.seller_vat_id_written;
    const bool needs_vat_ids = has("AE") || has("K");
    // The seller's VAT identifier is required for AE or K, and also whenever there is no tax
    // number, because one of the two has to name the seller.
    if (needs_vat_ids || s.seller_tax_number.empty())
        check.require(s.seller_vat_id, "Seller VAT identifier", SETTINGS);
    if (needs_vat_ids)
        check.require(doc.buyer.buyer_vat_id,
                      std::string("Buyer VAT identifier (needed for the VAT category ") +
                          (has("AE") ? "AE" : "K") + ")",
                      DETAILS);
    // Set only when K is among the categories.
    doc.deliver_to_buyer = has("K");
}

// The VAT category and what it asks of the parties' identifiers.
void resolve_category(EinvoiceDocument& doc, Preflight& check) {
    const double rate = doc.invoice.tax_rate;
    std::string& category = doc.buyer.vat_category;
    // An out-of-range or non-finite rate returns before any category is set, so doc.category and
    // doc.rate_text stay empty and no tax is reckoned later. A rate of 1000 or NaN is refused.
    if (!std::isfinite(rate) || rate < 0 || rate >= 1000) {
        check.add("Tax rate " + invoice_rules::general_number_text(rate) +
                  " is not a VAT rate from 0 to 999" + SUMMARY);
        return;
    }
    const bool known = category == "S" || category == "Z" || category == "E" || category == "AE" ||
                       category == "K" || category == "G" || category == "O";
    if (!category.empty() && !known) {
        check.add("VAT category " + in_quotes(category) + " is not one of S, Z, E, AE, K, G, O" +
                  DETAILS);
        // The tax is still reckoned, so that the totals are not reported as differing too.
        if (rate > 0) doc.rate_text = decimal_text(rate);
        return;
    }
    // A positive rate always ends as category S, even after a mismatch has been reported: rate 19
    // with Z adds the problem and continues as S, so the totals are still reckoned.
    if (rate > 0) {
        if (!category.empty() && category != "S")
            check.add("VAT category " + in_quotes(category) + " applies only to a tax rate of 0" +
                      DETAILS);
        category = "S";
    } else if (category.empty() || category == "S") {
        if (category.empty())
            check.add("VAT category for the tax rate of 0 is missing: choose Z, E, AE, K, G or O" +
                      DETAILS);
        else
            check.add(
                "VAT category \u201CS\u201D needs a tax rate above 0; for a tax rate of 0 "
                "choose Z, E, AE, K, G or O" +
                DETAILS);
        // Every category but O needs the seller's VAT identifier or tax number.
        if (doc.seller.seller_vat_id.empty() && doc.seller.seller_tax_number.empty())
            check.require("", "Seller VAT identifier", SETTINGS);
        return;
    }
    // Only a rate of 0 with Z, E, AE, K, G or O, or a positive rate (now S), reaches this point.
    doc.category = category;
    // Outside the scope of VAT the lines carry no rate; the breakdown says 0, as the German
    // rules (BR-DE-14) ask of every breakdown.
    doc.rate_text = category == "O" ? "" : decimal_text(rate);
    doc.breakdown_rate_text = category == "O" ? "0" : doc.rate_text;
    // Every category but S and Z needs a reason. The buyer's text comes first, then the default.
    // Only E has no default, which is why the sentence names E alone.
    if (category != "S" && category != "Z") {
        doc.exemption_reason = doc.buyer.exemption_reason;
        if (doc.exemption_reason.empty())
            doc.exemption_reason =
                default_exemption_reason(category, doc.invoice.document_language);
        if (doc.exemption_reason.empty())
            check.add("Exemption reason is missing for the VAT category E" + DETAILS);
    }
    // Unlike the early returns above, this path sets the identifier flags.
    check_identifiers(doc, {category}, check);
}

// The invoice's VAT groups as the breakdown reckons them, each with its category, rates and
// exemption reason; and what the categories ask of the parties. For an invoice with VAT data.
void resolve_groups(EinvoiceDocument& doc, const tax::TaxBreakdown& breakdown, Preflight& check) {
    // Every group from the breakdown is pushed, even one with a problem, so indices into
    // doc.tax_groups stay the same as the breakdown's group indices that lines and allowances
    // refer to.
    std::vector<std::string> categories;
    for (const tax::VatGroup& g : breakdown.groups) {
        EinvoiceTaxGroup out;
        out.category = g.vat_category;
        const std::string& category = out.category;
        const double rate = g.tax_rate;
        // At most one rate or category sentence per group; rates are checked first, because a
        // refused rate makes the category comparison meaningless.
        if (!std::isfinite(rate) || rate < 0 || rate >= 1000) {
            check.add("Tax rate " + invoice_rules::general_number_text(rate) +
                      " is not a VAT rate from 0 to 999" + SUMMARY);
        } else if (category.empty()) {
            check.add("VAT category for the tax rate of 0 is missing: choose Z, E, AE, K, G or O" +
                      DETAILS);
        } else if (!is_vat_category(category)) {
            check.add("VAT category " + in_quotes(category) +
                      " is not one of S, Z, E, AE, K, G, O" + DETAILS);
        } else if (category == "S" && rate == 0) {
            check.add(
                "VAT category \u201CS\u201D needs a tax rate above 0; for a tax rate of 0 "
                "choose Z, E, AE, K, G or O" +
                DETAILS);
        } else if (category != "S" && rate != 0) {
            check.add("VAT category " + in_quotes(category) + " applies only to a tax rate of 0" +
                      DETAILS);
        }
        out.rate_text = category == "O" ? "" : decimal_text(rate);
        out.breakdown_rate_text = category == "O" ? "0" : out.rate_text;
        if (is_exempt_category(category)) {
            // The reason is taken from the group's own reason first, then from the buyer's reason
            // when the group has the buyer's category, then from the default for that category.
            out.exemption_reason = written(g.exemption_reason);
            if (out.exemption_reason.empty() && category == doc.buyer.vat_category)
                out.exemption_reason = doc.buyer.exemption_reason;
            if (out.exemption_reason.empty())
                out.exemption_reason =
                    default_exemption_reason(category, doc.invoice.document_language);
            if (out.exemption_reason.empty())
                check.add("Exemption reason is missing for the VAT category " + category + ITEMS);
        }
        out.taxable_cents = g.taxable_cents;
        out.tax_cents = g.tax_cents;
        // Categories are collected once each, in the order first seen, and an empty category is
        // left out, so check_identifiers sees only named categories.
        if (!category.empty() &&
            std::find(categories.begin(), categories.end(), category) == categories.end())
            categories.push_back(category);
        doc.tax_groups.push_back(std::move(out));
    }
    // With no groups, the single-category fields keep whatever values they had before.
    if (!doc.tax_groups.empty()) {
        // The invoice's own category fields name its first group.
        const EinvoiceTaxGroup& first = doc.tax_groups.front();
        doc.category = first.category;
        doc.rate_text = first.rate_text;
        doc.breakdown_rate_text = first.breakdown_rate_text;
        doc.exemption_reason = first.exemption_reason;
    }
    check_identifiers(doc, categories, check);
}

// A line's VAT category, rate and unit (BT-151, BT-152, BT-130).
void describe_line_vat(EinvoiceLine& line, const EinvoiceDocument& doc,
                       const tax::TaxBreakdown& breakdown, const InvoiceVat& vat,
                       std::size_t position) {
    // Both indices are bounds-checked; a line the breakdown gives no valid group keeps its default
    // category and rate.
    if (position < breakdown.line_group.size() &&
        breakdown.line_group[position] < doc.tax_groups.size()) {
        const EinvoiceTaxGroup& group = doc.tax_groups[breakdown.line_group[position]];
        line.category = group.category;
        line.rate_text = group.rate_text;
    }
    // tax::check_vat has refused a unit that is no code.
    const std::string unit = written(vat.line(position).unit_code);
    // An empty unit leaves the line's default unit in place.
    if (!unit.empty()) line.unit_code = unit;
}

// The allowances and charges before tax (BG-20, BG-21), one per group each lands in, and
// the amount tax is reckoned on. False when they cannot be carried.
bool reckon_allowances_charges(EinvoiceDocument& doc, const tax::TaxBreakdown& breakdown,
                               Preflight& check) {
    // The basis starts equal to the line total, which is the result when there are no allowances
    // or charges.
    doc.tax_basis_cents = doc.line_total_cents;
    if (breakdown.parts.empty()) return true;
    if (!breakdown.entries_within_limit) {
        check.add("The allowances and charges come to more than an e-invoice can carry (" +
                  AMOUNT_LIMIT_TEXT + ")" + SUMMARY);
        return false;
    }
    int allowances = 0, charges = 0;
    // Starting one past the first entry makes the first part count as a new entry. Parts of one
    // entry must be adjacent: an allowance of 10.00 split 6.00 and 4.00 over two groups is counted
    // as one allowance, and its checks run once, on its first part.
    std::size_t last_entry = breakdown.parts.front().entry + 1;
    for (const tax::AllowanceChargePart& part : breakdown.parts) {
        EinvoiceAllowanceCharge out;
        out.charge = part.charge;
        out.amount_cents = part.amount_cents;
        out.base_cents = part.base_cents;
        if (part.percent) out.percent_text = decimal_text(*part.percent);
        out.reason = written(part.reason);
        out.reason_code = written(part.reason_code);
        // With only a code, the reason is looked up in the list for charges or allowances and
        // written in the document's language; an unknown code leaves the reason empty.
        if (out.reason.empty() && !out.reason_code.empty()) {
            for (const CodeName& known : part.charge
                                             ? std::span<const CodeName>(CHARGE_REASON_CODES)
                                             : std::span<const CodeName>(ALLOWANCE_REASON_CODES))
                if (known.code == out.reason_code)
                    out.reason =
                        document_code_word(doc.invoice.document_language, known.name,
                                           part.charge ? "charge reason" : "allowance reason");
        }
        if (part.entry != last_entry) {
            // Each entry counts once, however many groups it is split across.
            last_entry = part.entry;
            const std::string what = part.charge ? "Charge " + std::to_string(++charges)
                                                 : "Allowance " + std::to_string(++allowances);
            if (out.reason.empty() && out.reason_code.empty())
                check.add(what + " needs a reason or a reason code" + SUMMARY);
            if (part.amount_cents < 0)
                check.add(what + " cannot be negative in an e-invoice" + SUMMARY);
        }
        // A part pointing past the groups keeps an empty category and rate.
        if (part.group < doc.tax_groups.size()) {
            out.category = doc.tax_groups[part.group].category;
            out.rate_text = doc.tax_groups[part.group].rate_text;
        }
        (part.charge ? doc.charge_total_cents : doc.allowance_total_cents) += part.amount_cents;
        doc.allowances_charges.push_back(std::move(out));
    }
    // Lines of 100.00 with an allowance of 10.00 and a charge of 5.00 give 10000 − 1000 + 500 =
    // 9500 cents.
    doc.tax_basis_cents = doc.line_total_cents - doc.allowance_total_cents + doc.charge_total_cents;
    return true;
}

// True when the lines' sum is within what an e-invoice carries.
bool reckon_lines(EinvoiceDocument& doc, const std::vector<LineItem>& items,
                  const tax::TaxBreakdown& breakdown, const InvoiceVat& vat, Preflight& check) {
    // No lines is reported but does not stop the reckoning; the total then stays at zero.
    if (items.empty()) check.add(std::string("The invoice has no line items") + ITEMS);
    int number = 0;
    bool too_large = false;
    for (const LineItem& item : items) {
        ++number;
        // The number rises before any skip, so number − 1 always equals the item's index, which is
        // how describe_line_vat finds the line in the breakdown.
        const std::string line = "Line " + std::to_string(number);
        EinvoiceLine out;
        out.name = written(item.description);
        out.note = written(item.receipt_number);
        if (out.name.empty()) check.add(line + " has no description" + ITEMS);
        // The product is reckoned in double and rounded once by to_cents, which gives nothing when
        // the result cannot be carried.
        const double product = item.unit_price * item.quantity;
        const std::optional<std::int64_t> net = to_cents(product);
        // A negative price is refused, but a negative quantity is accepted as long as its size is
        // under the limit.
        if (!net || item.unit_price < 0 || item.unit_price >= AMOUNT_LIMIT ||
            std::fabs(item.quantity) >= AMOUNT_LIMIT) {
            check.add(line + " has a unit price or quantity that an e-invoice cannot carry" +
                      ITEMS);
            continue;
        }
        // Comparing with zero turns −0.0 into 0.0, so the text reads "0", not "-0".
        out.price_text = decimal_text(item.unit_price == 0 ? 0.0 : item.unit_price);
        out.quantity_text = decimal_text(item.quantity == 0 ? 0.0 : item.quantity);
        out.net_cents = *net;
        describe_line_vat(out, doc, breakdown, vat, static_cast<std::size_t>(number - 1));
        // The sum is kept within the limit and each net is too, so no addition leaves 64 bits.
        if (!too_large) {
            // Once the sum is too large nothing more is added, but the remaining lines are still
            // checked and pushed, so every line problem is still listed.
            doc.line_total_cents += out.net_cents;
            if (std::llabs(doc.line_total_cents) > EINVOICE_AMOUNT_LIMIT_CENTS) {
                check.add("The lines add up to more than an e-invoice can carry (" +
                          AMOUNT_LIMIT_TEXT + ")" + ITEMS);
                too_large = true;
            }
        }
        doc.lines.push_back(std::move(out));
    }
    // A too-large total is cleared and false is returned, so prepare_einvoice skips reckon_totals
    // and no grand total is written.
    if (too_large) doc.line_total_cents = 0;
    return !too_large;
}

void reckon_totals(EinvoiceDocument& doc, const tax::TaxBreakdown& breakdown, Preflight& check) {
    const InvoiceRecord& r = doc.invoice;
    // With a rate that was refused above there is no VAT to speak of.
    if (!doc.rate_text.empty() || breakdown.rounded) {
        if (!breakdown.tax_within_limit) {
            check.add("The VAT comes to more than an e-invoice can carry (" + AMOUNT_LIMIT_TEXT +
                      ")" + SUMMARY);
            return;
        }
        doc.tax_cents = 0;
        // The tax is the sum of each group's rounded tax, not the rate applied to the whole basis.
        for (const tax::VatGroup& g : breakdown.groups) doc.tax_cents += g.tax_cents;
    }
    if (!reckon_allowances_charges(doc, breakdown, check)) return;
    // All within the limit: the sum stays far inside 64 bits.
    doc.grand_total_cents = doc.tax_basis_cents + doc.tax_cents;
    if (std::llabs(doc.grand_total_cents) > EINVOICE_AMOUNT_LIMIT_CENTS) {
        check.add("The total comes to more than an e-invoice can carry (" + AMOUNT_LIMIT_TEXT +
                  ")" + SUMMARY);
        return;
    }
    // Each check from here stops the reckoning at its first failure, leaving paid and due unset.
    if (r.discount != 0) {
        check.add(
            "The discount cannot be carried into an e-invoice: this invoice takes it off after "
            "tax, while an e-invoice can only lower the amount that tax is reckoned on. "
            "Give it as a discount before tax (Allowances and charges) instead, and remove the "
            "discount, to write an e-invoice" +
            SUMMARY);
        return;
    }
    // Both the e-invoice total and the invoice's own total have to be non-negative.
    if (doc.grand_total_cents < 0 || r.total.value() < 0) {
        check.add(
            "An e-invoice cannot have a negative total; correct an invoice with a credit note.");
        return;
    }
    // A negative amount paid is refused outright; to_cents refuses an amount it cannot carry.
    const std::optional<std::int64_t> paid =
        r.amount_paid < 0 ? std::nullopt : to_cents(r.amount_paid);
    if (!paid) {
        check.add(std::string("Amount paid is not an amount an e-invoice can carry") + SUMMARY);
        return;
    }
    doc.paid_cents = *paid;
    doc.due_cents = doc.grand_total_cents - doc.paid_cents;
    // Both sides are compared as plain two-decimal texts: 1190 cents gives "11.90", which must
    // match the invoice's own total shown to two decimals. A non-finite invoice total skips the
    // comparison.
    const std::string shown = invoice_rules::two_decimal_text(r.total.value());
    if (std::isfinite(r.total.value()) && shown != cents_text(doc.grand_total_cents))
        check.add("The e-invoice total " + money(r, doc.grand_total_cents) +
                  " (each line rounded to the cent, then tax) differs from the invoice's total " +
                  invoice_rules::money_text(r.currency_symbol.empty() ? "$" : r.currency_symbol,
                                            r.total.value()) +
                  "; adjust the prices so that the lines come to whole cents" + SUMMARY);
    // Overpayment is reported, but the negative amount due is kept in the document.
    if (doc.due_cents < 0)
        check.add("Amount paid " + money(r, doc.paid_cents) + " is more than the e-invoice total " +
                  money(r, doc.grand_total_cents) + SUMMARY);
    // A due date or payment terms are needed only while something remains to pay.
    if (doc.due_cents > 0 && trim(r.due_date).empty() && trim(r.payment_terms).empty())
        check.add(std::string("Due date or payment terms are missing") + HEADER);
}

}  // namespace

// Works on the magnitude and adds the sign, so −1234 gives "-12.34" and 5 gives "0.05"; the %02lld
// pads the cents to two digits.
std::string cents_text(std::int64_t cents) {
    const std::int64_t whole = cents < 0 ? -cents : cents;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  static_cast<long long>(whole / 100), static_cast<long long>(whole % 100));
    return buf;
}

// Does no validation: it removes every hyphen, so "2024-03-15" becomes "20240315".
std::string compact_date_text(const std::string& iso_date) {
    std::string out;
    for (const char c : iso_date)
        if (c != '-') out += c;
    return out;
}

EinvoiceDocument prepare_einvoice(EinvoiceKind kind, const InvoiceRecord& invoice,
                                  const std::vector<LineItem>& items,
                                  const EinvoiceSettings& seller, const EinvoiceDetails& details) {
    // Passes a default-constructed InvoiceVat; all else is the same as the full overload.
    return prepare_einvoice(kind, invoice, items, InvoiceVat{}, seller, details);
}

EinvoiceDocument prepare_einvoice(EinvoiceKind kind, const InvoiceRecord& invoice,
                                  const std::vector<LineItem>& items, const InvoiceVat& vat,
                                  const EinvoiceSettings& seller, const EinvoiceDetails& details) {
    EinvoiceDocument doc;
    doc.kind = kind;
    doc.invoice = invoice;
    // The copied invoice fields are cleaned so every check and every element sees the text as the
    // XML will carry it.
    for (std::string* s :
         {&doc.invoice.invoice_number, &doc.invoice.invoice_date, &doc.invoice.due_date,
          &doc.invoice.business_name, &doc.invoice.customer_name, &doc.invoice.notes,
          &doc.invoice.payment_terms})
        *s = written(*s);
    // doc.seller and doc.buyer start empty and only the fields in the key lists are copied,
    // through member pointers, so a field missing from those lists keeps its default value.
    for (const auto& key : EINVOICE_SETTING_KEYS)
        doc.seller.*(key.field) = written(seller.*(key.field));
    for (const auto& key : EINVOICE_DETAIL_KEYS)
        doc.buyer.*(key.field) = written(details.*(key.field));
    // Compacting comes after written, so these codes and identifiers lose inner blanks and are
    // upper-cased: "de 123 456 789" becomes "DE123456789".
    for (std::string* id :
         {&doc.seller.seller_vat_id, &doc.seller.iban, &doc.seller.bic, &doc.seller.seller_country,
          &doc.seller.currency_code, &doc.seller.seller_endpoint_scheme, &doc.buyer.buyer_vat_id,
          &doc.buyer.buyer_country, &doc.buyer.buyer_endpoint_scheme, &doc.buyer.vat_category})
        *id = compact_identifier(*id);
    // Any IBAN switches on credit transfer, even one that fails its check.
    doc.credit_transfer = !doc.seller.iban.empty();

    Preflight check(doc);
    check.require(doc.invoice.invoice_number, "Invoice number", HEADER);
    // Stated here because date() ignores an empty value; the invoice date is the one date that is
    // always required.
    if (doc.invoice.invoice_date.empty())
        check.add(std::string("Invoice date is missing") + HEADER);
    check.date(doc.invoice.invoice_date, "Invoice date", HEADER);
    check.date(doc.invoice.due_date, "Due date", HEADER);
    // Problems appear in the order of these calls: the invoice header, then the seller, the
    // currency, the buyer, VAT, attachments, lines and totals.
    check_seller(doc, check);
    resolve_currency(doc, check);
    check_buyer(doc, check);
    // Without a delivery date the invoice date stands for it, unless a period says when.
    if (doc.buyer.delivery_date.empty() && doc.buyer.period_start.empty() &&
        doc.buyer.period_end.empty())
        doc.buyer.delivery_date = doc.invoice.invoice_date;
    // The breakdown is computed from the caller's invoice and items, not the cleaned copies, but
    // with the compacted VAT category.
    const tax::TaxBreakdown breakdown =
        tax::compute_breakdown(invoice, items, vat, doc.buyer.vat_category);
    if (vat.uses_new_data()) {
        // A UserError from check_vat is reported and the groups are still resolved, so their own
        // problems appear too.
        try {
            tax::check_vat(vat, items.size(), invoice.tax_rate, doc.buyer.vat_category);
        } catch (const UserError& e) {
            check.add(e.what());
        }
        resolve_groups(doc, breakdown, check);
    } else {
        resolve_category(doc, check);
        // The single group gets zero amounts for now; they are filled in below, once the lines and
        // totals are reckoned.
        doc.tax_groups.push_back(
            {doc.category, doc.rate_text, doc.breakdown_rate_text, doc.exemption_reason, 0, 0});
    }
    // The attachment list is read from the caller's details, not from the cleaned copy.
    attach_files(doc, details.attachments, check);
    if (reckon_lines(doc, items, breakdown, vat, check)) reckon_totals(doc, breakdown, check);
    // The legacy group takes the line total and tax even when problems were found; after a
    // too-large sum both are zero.
    if (!vat.uses_new_data()) {
        doc.tax_groups.front().taxable_cents = doc.line_total_cents;
        doc.tax_groups.front().tax_cents = doc.tax_cents;
    }
    // The document comes back whatever was found; it is fit to write only when problems is empty.
    return doc;
}

}  // namespace tallyforge::exporters

namespace tallyforge::exporters {

// True when no problem sentence ends with the settings suffix, that is, when the user has nothing
// left to fix under Settings; other problems do not count.
bool seller_settings_complete(const EinvoiceDocument& doc) {
    return std::none_of(doc.problems.begin(), doc.problems.end(),
                        [](const std::string& p) { return p.ends_with(SETTINGS); });
}

}  // namespace tallyforge::exporters
