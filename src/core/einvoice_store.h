// The store of the e-invoice data: the seller's e-invoicing settings, each invoice's
// e-invoice details and each customer's buyer details. Like every store function, each opens
// its own connection and works inside one transaction.
#pragma once

#include <cstdint>

#include "document_settings.h"
#include "einvoice_data.h"
#include "records.h"

namespace tallyforge::database {

// The seller's e-invoicing settings; all empty when none were ever saved.
EinvoiceSettings load_einvoice_settings();
// Stores every field, trimmed.
void save_einvoice_settings(const EinvoiceSettings& settings);

// The invoice's e-invoice details; all empty when it has none.
EinvoiceDetails load_invoice_einvoice(std::int64_t invoice_id);
// Stores the details of a saved invoice (trimmed), and the buyer's part with the customer
// that saving the invoice updated, unless every buyer field is empty. Throws UserError
// "Invoice not found." when no invoice has the id.
void save_invoice_einvoice(std::int64_t invoice_id, const EinvoiceDetails& details);

// The buyer fields kept with a customer of list_customers; the others stay empty.
EinvoiceDetails load_customer_einvoice(std::int64_t customer_id);

// The documents' settings; all empty (letter paper) when none were ever saved.
DocumentSettings load_document_settings();
// Stores every field, trimmed.
void save_document_settings(const DocumentSettings& settings);

}  // namespace tallyforge::database
