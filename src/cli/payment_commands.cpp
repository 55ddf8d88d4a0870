/*
 * Runs the ledger commands against the payments, payment-matching and bank-statement code. Each
 * command reads its positional arguments and the payment_options map of the parsed Invocation,
 * then calls the core. It writes its result to `out`, either as a payment id or as a JSON array
 * that JsonWriter builds in a string and that is written in one piece. Notices go to `err`, and
 * failures leave as exceptions.
 */
#include "payment_commands.h"

#include <cmath>
#include <string>

#include "core/invoice_rules.h"
#include "core/payment_matching.h"
#include "core/payments.h"
#include "exporters/bank_statement.h"
#include "exporters/json_writer.h"
#include "run.h"

namespace tallyforge::cli {
namespace {

// A missing option yields `fallback`. Because `fallback` is an ordinary argument, it is evaluated
// either way, so pay calls payments::today() even when --date is given.
std::string option(const Invocation& inv, const std::string& name, std::string fallback) {
    const auto it = inv.payment_options.find(name);
    return it == inv.payment_options.end() ? fallback : it->second;
}

}  // namespace

int pay(const Invocation& inv, std::ostream& out, std::ostream& err) {
    payments::NewPayment p;
    p.amount = invoice_rules::parse_number(inv.arguments[1], "AMOUNT");
    p.date = option(inv, "date", payments::today());
    p.method = option(inv, "method", "transfer");
    p.reference = option(inv, "reference", "");
    const payments::Outcome done = payments::record_payment(*inv.invoice_id, p);
    out << done.payment_id << "\n";
    // The balance is rounded to cents first, so an overpayment under half a cent is not named. An
    // open() of -0.004 gives round(-0.4) = -0, which is not below zero, while -0.005 gives -1.
    if (std::round(done.open() * 100.0) < 0.0)
        err << "The payments exceed the invoice's total by "
            << invoice_rules::two_decimal_text(-done.open())
            << ": the payment was recorded as an overpayment.\n";
    return EXIT_OK;
}

int list_payments(const Invocation& inv, std::ostream& out, std::ostream&) {
    std::string text;
    // An invoice with no payments still prints an empty array.
    exporters::JsonWriter json(text);
    json.begin_array();
    for (const payments::Payment& p : payments::list_payments(*inv.invoice_id)) {
        json.begin_object();
        json.member("id", p.id);
        json.member("date", p.date);
        json.member("amount", p.amount);
        json.member("method", p.method);
        json.member("reference", p.reference);
        json.member("note", p.note);
        json.member("recorded_at", p.recorded_at);
        json.end_object();
    }
    json.end_array();
    out << text << '\n';
    return EXIT_OK;
}

int unpay(const Invocation& inv, std::ostream&, std::ostream&) {
    payments::remove_payment(*inv.invoice_id);
    return EXIT_OK;
}

int import_payments(const Invocation& inv, std::ostream& out, std::ostream& err) {
    exporters::StatementColumns columns;
    columns.date = option(inv, "date-column", "");
    columns.amount = option(inv, "amount-column", "");
    columns.reference = option(inv, "reference-column", "");
    columns.counterparty = option(inv, "counterparty-column", "");
    columns.entry = option(inv, "entry-column", "");
    // --apply is a flag, so only its presence is checked.
    const bool apply = inv.payment_options.contains("apply");
    const exporters::BankStatement statement =
        exporters::read_bank_statement(inv.arguments[0], columns);
    const auto proposals =
        payment_matching::match_statement(statement.credits, statement.currency, apply);
    std::string text;
    exporters::JsonWriter json(text);
    json.begin_array();
    std::size_t recorded = 0;
    for (const payment_matching::Proposal& p : proposals) {
        // A proposal with a payment id was recorded during this run, so it is counted for the
        // closing line rather than printed.
        if (p.payment_id) {
            ++recorded;
            continue;  // with --apply, only what was left is printed
        }
        json.begin_object();
        json.member("entry_reference", p.credit.entry_reference);
        json.member("date", p.credit.date);
        json.member("amount", p.credit.amount);
        json.member("counterparty", p.credit.counterparty);
        json.member("remittance", p.credit.remittance);
        // A credit that matched no invoice gets null here.
        json.key("invoice_id");
        if (p.invoice_id)
            json.value(*p.invoice_id);
        else
            json.null();
        json.member("invoice_number", p.invoice_number);
        json.member("confidence", payment_matching::confidence_name(p.confidence));
        json.member("recorded_before", p.recorded_before);
        json.end_object();
    }
    json.end_array();
    out << text << '\n';
    // This goes to `err`, so `out` holds only the JSON. A count of 1 gives "1 payment recorded."
    // and 3 gives "3 payments recorded.".
    if (apply) err << recorded << (recorded == 1 ? " payment" : " payments") << " recorded.\n";
    return EXIT_OK;
}

}  // namespace tallyforge::cli
