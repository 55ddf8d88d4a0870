/*
 * Makes credit notes for issued invoices and turns stored credit links into what other commands
 * need. credit makes the note and, with --issue, issues it with its kept files. corrected_invoice
 * gives the number and date an e-invoice refers to. keep_type filters list rows by whether a
 * credit link exists for each row's id.
 */
#include "credit_commands.h"

#include <algorithm>

#include "core/credit_notes.h"
#include "core/document_state.h"
#include "core/errors.h"
#include "exporters/kept_documents.h"

namespace tallyforge::cli {

void credit(const Invocation& inv, std::ostream& out) {
    database::CreditRequest request;
    // A later pair for the same position overwrites the earlier quantity.
    for (const auto& [position, quantity] : inv.credit_lines) request.lines[position] = quantity;
    const std::int64_t id = database::make_credit_note(*inv.invoice_id, request);
    if (!inv.issue_credit) {
        out << id << '\n';
        return;
    }
    try {
        // Issued as any invoice is: its PDF (and e-invoice) kept with it.
        const database::KeptFileMaker kept = exporters::kept_file_maker(id);
        out << id << ' ' << database::issue_invoice(id, &kept) << '\n';
    } catch (const UserError& e) {
        // The draft already exists when issuing is refused, so its id is appended to the refusal's
        // sentence instead of being lost.
        throw UserError(std::string(e.what()) + " The credit note was kept as draft " +
                        std::to_string(id) + ".");
    }
}

std::optional<exporters::CorrectedInvoice> corrected_invoice(std::int64_t invoice_id) {
    return corrected_invoice(database::load_credit_link(invoice_id));
}

std::optional<exporters::CorrectedInvoice> corrected_invoice(
    const std::optional<database::CreditLink>& link) {
    if (!link) return std::nullopt;
    return exporters::CorrectedInvoice{link->corrects_number, link->corrects_date};
}

void keep_type(const Invocation& inv, std::vector<InvoiceSummary>& rows) {
    if (!inv.type) return;
    const auto links = database::credit_links();
    const bool credit_notes = *inv.type == database::CREDIT_NOTE_TYPE;
    // A row stays only when having a link matches the requested type: with the credit-note type,
    // unlinked rows are erased; with any other type, linked rows are erased.
    std::erase_if(
        rows, [&](const InvoiceSummary& row) { return links.contains(row.id) != credit_notes; });
}

}  // namespace tallyforge::cli
