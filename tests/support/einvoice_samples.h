// Sample e-invoices for the tests and benchmarks: a seller with every e-invoicing setting,
// a German public buyer, and invoices whose totals follow the invoice arithmetic.
#pragma once

#include <string>
#include <vector>

#include "core/einvoice_data.h"
#include "core/invoice_rules.h"
#include "core/records.h"

namespace tallyforge::testing {

inline EinvoiceSettings sample_seller() {
    EinvoiceSettings s;
    s.seller_street = "Hafenstra\u00DFe 12";
    s.seller_postcode = "20457";
    s.seller_city = "Hamburg";
    s.seller_country = "DE";
    s.seller_vat_id = "DE123456789";
    s.seller_tax_number = "22/815/08150";
    s.seller_endpoint = "invoices@harborlights.example";
    s.seller_endpoint_scheme = "EM";
    s.seller_contact_name = "Jana Reuter";
    s.seller_contact_phone = "+49 40 555 0100";
    s.seller_contact_email = "jana@harborlights.example";
    s.iban = "DE89 3704 0044 0532 0130 00";
    s.bic = "COBADEFFXXX";
    s.currency_code = "EUR";
    return s;
}

// The same seller as Peppol knows it: Peppol takes no e-mail address (EM), so the electronic
// address is the German VAT number (scheme 9930).
inline EinvoiceSettings peppol_seller(EinvoiceSettings s = sample_seller()) {
    if (s.seller_endpoint_scheme == "EM") {
        s.seller_endpoint = s.seller_vat_id.empty() ? "DE123456789" : s.seller_vat_id;
        s.seller_endpoint_scheme = "9930";
    }
    return s;
}

inline EinvoiceDetails sample_buyer() {
    EinvoiceDetails d;
    d.buyer_street = "Rathausmarkt 1";
    d.buyer_postcode = "20095";
    d.buyer_city = "Hamburg";
    d.buyer_country = "DE";
    d.buyer_vat_id = "DE987654321";
    d.buyer_endpoint = "991-33333TEST-33";
    d.buyer_endpoint_scheme = "0204";
    d.buyer_reference = "04011000-1234512345-06";
    return d;
}

// An invoice of `items` at `tax_rate` with `amount_paid`, its amounts and status as the
// workspace computes them, in euros.
inline InvoiceRecord einvoice_record(const std::vector<LineItem>& items, double tax_rate,
                                     double amount_paid = 0.0) {
    InvoiceRecord r;
    r.invoice_number = "RE-2024-0042";
    r.invoice_date = "2024-03-15";
    r.due_date = "2024-04-14";
    r.business_name = "Harbor Lights Studio GmbH";
    r.business_address = "Hafenstra\u00DFe 12\n20457 Hamburg";
    r.customer_name = "Freie und Hansestadt Hamburg";
    r.customer_email = "einkauf@hamburg.example";
    r.currency_symbol = "\u20AC";
    r.notes = "Thank you for your order.";
    r.payment_terms = "Payable within 30 days.";
    std::vector<double> lines;
    for (const LineItem& item : items) lines.push_back(item.line_total);
    const invoice_rules::InvoiceTotals t =
        invoice_rules::compute_totals(lines, tax_rate, 0.0, amount_paid);
    r.subtotal = t.subtotal;
    r.tax_rate = tax_rate;
    r.tax_amount = t.tax;
    r.total = t.total;
    r.amount_paid = amount_paid;
    r.balance_due = t.balance;
    r.status = invoice_rules::status_rule("Unpaid", t.total, amount_paid);
    return r;
}

inline LineItem line(std::string description, double price, double quantity,
                     std::string receipt = "") {
    return {std::move(description), price, quantity, price * quantity, std::move(receipt)};
}

}  // namespace tallyforge::testing
