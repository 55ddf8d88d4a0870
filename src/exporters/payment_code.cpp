/*
 * Builds the European Payments Council credit-transfer QR payload for an invoice. payment_code_for
 * checks the currency, amount, IBAN and payee in turn, and returns nothing at the first failed
 * check. book_payment_code supplies the stored seller settings and the on/off setting. epc_payload
 * then renders a PaymentCode's fields as line-feed-separated text.
 */
#include "exporters/payment_code.h"

#include <cmath>
#include <cstdio>

#include "core/einvoice_store.h"
#include "core/invoice_rules.h"
#include "core/payments.h"
#include "exporters/einvoice_codes.h"

namespace tallyforge::exporters {
namespace {

// The first `count` characters of UTF-8 text, never cutting one in two.
std::string first_characters(const std::string& text, std::size_t count) {
    // `at` stops on the lead byte of the character numbered `count` from 0, so the cut keeps whole
    // characters: for "héllo" and 2, h and é are counted, é's second byte is skipped, and l at
    // byte 3 stops the loop, giving "hé".
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        if (seen++ == count) break;
    }
    return text.substr(0, at);
}

// A line of the code holds no line break of its own.
std::string one_line(const std::string& text) {
    std::string out = invoice_rules::trim(text);
    for (char& c : out)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return out;
}

}  // namespace

std::string epc_payload(const PaymentCode& code) {
    char amount[32];
    // The amount was rounded to whole cents, so two decimals state it exactly: 19.999 became 2000
    // cents and prints as EUR20.00.
    std::snprintf(amount, sizeof amount, "EUR%.2f", code.amount);
    return "BCD\n002\n1\nSCT\n" + code.bic + "\n" + code.name + "\n" + code.iban + "\n" + amount +
           "\n\n\n" + code.remittance;
}

std::optional<PaymentCode> payment_code_for(const InvoiceRecord& invoice,
                                            const EinvoiceSettings& seller, bool enabled) {
    if (!enabled) return std::nullopt;
    std::string currency = proposed_currency_code(invoice.currency_symbol);
    if (currency.empty() && invoice_rules::trim(invoice.currency_symbol) == "EUR") currency = "EUR";
    if (currency != "EUR") return std::nullopt;
    const double balance = invoice.balance_due.value();
    // Rounding first applies the limits to the amount the code will state: 0.004 rounds to 0 cents
    // and is refused.
    const double cents = std::round(balance * 100.0);
    if (!std::isfinite(balance) || cents < 1.0 || cents > 99999999999.0) return std::nullopt;
    PaymentCode code;
    code.iban = compact_identifier(seller.iban);
    if (!is_valid_iban(code.iban)) return std::nullopt;
    code.bic = compact_identifier(seller.bic);
    // A BIC that fails validation is dropped rather than refusing the whole code.
    if (!is_valid_bic(code.bic)) code.bic.clear();  // optional in version 002
    code.name = first_characters(one_line(invoice.business_name), 70);
    if (code.name.empty()) return std::nullopt;
    code.amount = cents / 100.0;
    code.remittance = first_characters(one_line(invoice.invoice_number), 140);
    return code;
}

std::optional<PaymentCode> book_payment_code(const InvoiceRecord& invoice) {
    return payment_code_for(invoice, database::load_einvoice_settings(),
                            payments::payment_code_enabled());
}

}  // namespace tallyforge::exporters
