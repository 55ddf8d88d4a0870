// Bank statements read for their credits: ISO 20022 camt.053 account statements and camt.054
// notifications (versions .001.02 to .001.08), and CSV exports whose columns the user names.
// Nothing of a file that fails is used: a malformed file, another version or a statement with
// no readable credit gets a sentence.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/payment_matching.h"

namespace tallyforge::exporters {

// The header names of a CSV statement's columns; `entry` may be empty (the entries are then
// told apart by date, amount, payer and text).
struct StatementColumns {
    std::string date;
    std::string amount;
    std::string reference;
    std::string counterparty;
    std::string entry;
};

struct BankStatement {
    std::string currency;  // ISO 4217 of the account or of the credits, empty when not said
    std::vector<payment_matching::Credit> credits;  // booked credits only, in the file's order
};

inline constexpr std::size_t MAX_STATEMENT_BYTES = 256u * 1024u * 1024u;

// Throws UserError with a sentence naming the file's fault.
BankStatement read_camt(const std::string& bytes);
BankStatement read_statement_csv(const std::string& bytes, const StatementColumns& columns);
// An XML file (its first character '<') as camt, any other as CSV.
BankStatement read_bank_statement(const std::filesystem::path& path,
                                  const StatementColumns& columns);

}  // namespace tallyforge::exporters
