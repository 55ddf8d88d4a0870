// The store's saves of an invoice: its row and lines under the ledger's rule, and the whole
// invoice with the data kept beside it, each in one transaction.
#include "invoice_save.h"

#include "einvoice_store.h"
#include "payments.h"
#include "store_common.h"
#include "store_transaction.h"
#include "vat_store.h"

namespace tallyforge::database {

std::int64_t save_invoice(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                          std::optional<std::int64_t> invoice_id, const InvoiceReading& read,
                          InvoiceReading* saved) {
    StoreTransaction tx;
    InvoiceReading written;
    const std::int64_t id = write_invoice(invoice, items, invoice_id, read, &written);
    // While the ledger has payments, the amount paid is their sum. Checked after the write:
    // a save over a changed invoice has been told so first, and the written row stays locked
    // against a payment recorded meanwhile until the commit.
    if (invoice_id) payments::refuse_other_amount_paid(id, invoice.amount_paid);
    tx.commit();
    if (saved) *saved = written;
    return id;
}

std::int64_t save_invoice_whole(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                const InvoiceAttachments& attachments,
                                std::optional<std::int64_t> invoice_id, const InvoiceReading& read,
                                InvoiceReading* saved) {
    StoreTransaction tx;
    InvoiceReading written;
    const std::int64_t id = save_invoice(invoice, items, invoice_id, read, &written);
    // The details first: the VAT breakdown reads their category for lines at a rate of 0.
    if (attachments.einvoice) save_invoice_einvoice(id, *attachments.einvoice);
    if (attachments.vat) save_invoice_vat(id, *attachments.vat);
    tx.commit();
    if (saved) *saved = written;
    return id;
}

}  // namespace tallyforge::database
