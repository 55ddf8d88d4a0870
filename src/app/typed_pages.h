// The history's pages of invoices kept by document type (all, invoices or credit notes), with
// each credit note marked in its number: the store's pages read on until a page is full.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/database.h"
#include "core/records.h"

namespace tallyforge::app {

// The texts of the "Type" filter, in its order (shown translated).
inline constexpr const char* TYPE_ALL = QT_TRANSLATE_NOOP("Words", "All");
inline constexpr const char* TYPE_INVOICES = QT_TRANSLATE_NOOP("Words", "Invoices");
inline constexpr const char* TYPE_CREDIT_NOTES = QT_TRANSLATE_NOOP("Words", "Credit notes");

struct TypedPages {
    enum class Keep { all, invoices, credit_notes };
    Keep keep = Keep::all;
    std::set<std::int64_t> credit_notes;  // the ids of the book's credit notes

    // At most `limit` rows of list_invoices_page after `after`, of the kept type; fewer only at
    // the end of the list. A credit note's number reads "NUMBER (credit note)", in the window's
    // language.
    std::vector<InvoiceSummary> page(const std::string& search, const std::string& status,
                                     const std::optional<database::ListPosition>& after,
                                     int limit) const;
};

}  // namespace tallyforge::app
