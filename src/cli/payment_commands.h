// The companion's ledger commands: recording, listing and removing an invoice's payments.
#pragma once

#include <ostream>

#include "arguments.h"

namespace tallyforge::cli {

// pay ID AMOUNT [--date] [--method] [--reference]: prints the payment's id; a payment above
// the balance is recorded and named on `err`.
int pay(const Invocation& inv, std::ostream& out, std::ostream& err);
// payments ID: the payments as JSON (id, date, amount, method, reference, note, recorded_at).
int list_payments(const Invocation& inv, std::ostream& out, std::ostream& err);
// unpay PAYMENT_ID.
int unpay(const Invocation& inv, std::ostream& out, std::ostream& err);
// import-payments STATEMENT [--apply] [--date-column NAME ...]: the proposals as JSON; with
// --apply, the exact matches are recorded and the proposals left are printed.
int import_payments(const Invocation& inv, std::ostream& out, std::ostream& err);

}  // namespace tallyforge::cli
