// The payment code an invoice carries for its customer's banking app: the European Payments
// Council's "SEPA credit transfer" QR code (version 002, UTF-8), with the seller's IBAN, the
// balance in euros and the invoice number as the remittance text.
#pragma once

#include <optional>
#include <string>

#include "core/einvoice_data.h"
#include "core/records.h"

namespace tallyforge::exporters {

struct PaymentCode {
    std::string name;  // the payee, at most 70 characters
    std::string iban;  // compact
    std::string bic;   // compact; may be empty
    double amount = 0.0;
    std::string remittance;  // the invoice number, at most 140 characters
};

// The code's text, lines ending in a line feed as the EPC asks: BCD, 002, 1 (UTF-8), SCT, BIC,
// name, IBAN, "EUR123.45", purpose (empty), structured reference (empty), remittance.
std::string epc_payload(const PaymentCode& code);

// The code for `invoice`: only for an invoice in euros with a balance above 0.00 (and below
// the EPC's limit of 999,999,999.99), a valid IBAN in the seller's settings, a payee's name,
// and the setting not turned off. Nothing otherwise.
std::optional<PaymentCode> payment_code_for(const InvoiceRecord& invoice,
                                            const EinvoiceSettings& seller, bool enabled);

// The same, with the seller's settings and the setting read from the books in use.
std::optional<PaymentCode> book_payment_code(const InvoiceRecord& invoice);

}  // namespace tallyforge::exporters
