/*
 * Builds one history page of a single document type by reading the store's pages in turn, dropping
 * rows of the other type and marking credit notes, until `limit` rows are gathered or the list
 * ends.
 */
#include "app/typed_pages.h"

#include "app/window_words.h"

namespace tallyforge::app {

std::vector<InvoiceSummary> TypedPages::page(const std::string& search, const std::string& status,
                                             const std::optional<database::ListPosition>& after,
                                             int limit) const {
    std::vector<InvoiceSummary> out;
    std::optional<database::ListPosition> position = after;
    for (;;) {
        const std::vector<InvoiceSummary> rows =
            database::list_invoices_page(search, status, position, limit);
        for (const InvoiceSummary& row : rows) {
            // A row counts as a credit note only when its id is in `credit_notes`.
            const bool credit = credit_notes.contains(row.id);
            if ((keep == Keep::invoices && credit) || (keep == Keep::credit_notes && !credit))
                continue;
            out.push_back(row);
            if (credit)
                out.back().invoice_number =
                    Words::tr("%1 (credit note)")
                        .arg(QString::fromStdString(out.back().invoice_number))
                        .toStdString();
            // Full: the next page starts after the last row given.
            if (static_cast<int>(out.size()) == limit) return out;
        }
        // A short or empty store page means the list has ended.
        if (static_cast<int>(rows.size()) < limit || rows.empty()) return out;
        // The next read starts after the store's last row, not the last row kept. For example,
        // with limit 10 and keep set to invoices, a store page holding 4 credit notes gives 6
        // rows, and the next read starts after that page's tenth row.
        position = database::ListPosition{rows.back().invoice_date, rows.back().id};
    }
}

}  // namespace tallyforge::app
