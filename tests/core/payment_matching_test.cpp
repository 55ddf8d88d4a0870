// Matching a statement's credits to open invoices: the number however it is spelt, but only
// standing as a whole; else the amount and the payer's name; else nothing.
#include "core/payment_matching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyforge::payment_matching {
namespace {

// Open invoices given as id, number, payer name and amount. Invoices 2 and 6 differ only by an
// extra zero in the suffix, 4 and 5 share an amount and a surname, and 1 and 3 share a payer with
// different amounts.
const std::vector<OpenInvoice> BOOK = {
    {1, "INV-20260301-0001", "Acme GmbH", 119.0},
    {2, "INV-20260301-0012", "Bolt & Nut Ltd", 50.0},
    {3, "RE-7", "Acme GmbH", 80.0},
    {4, "INV-20260301-0003", "Carla Diaz", 80.0},
    {5, "INV-20260301-0004", "Dora Diaz", 80.0},
    {6, "INV-20260301-00012", "Erwin", 10.0},
};

// Every credit gets the same entry reference "E" and date, so only the remittance, amount and
// payer vary between cases.
Credit credit(const std::string& remittance, double amount = 1.0,
              const std::string& payer = "Someone") {
    Credit c;
    c.entry_reference = "E";
    c.date = "2026-03-09";
    c.amount = amount;
    c.remittance = remittance;
    c.counterparty = payer;
    return c;
}

TEST(PaymentMatching, ProposalsByNumberThenAmountAndName) {
    struct Case {
        const char* what;
        Credit credit;
        std::optional<std::int64_t> invoice;
        Confidence confidence;
    };
    const std::vector<Case> cases = {
        {"number as written", credit("Invoice INV-20260301-0001"), 1, Confidence::exact},
        {"without dashes, lower case", credit("inv202603010001 thanks"), 1, Confidence::exact},
        {"blanks for dashes", credit("INV 20260301 0012, Bolt"), 2, Confidence::exact},
        {"a longer number is not the shorter one", credit("INV-20260301-00012"), 6,
         Confidence::exact},
        {"a number inside a longer word is none", credit("XINV-20260301-0001"), std::nullopt,
         Confidence::none},
        {"a number followed by more digits is none", credit("INV-20260301-00019"), std::nullopt,
         Confidence::none},
        {"amount and payer", credit("March", 119.0, "ACME GMBH, Berlin"), 1, Confidence::probable},
        {"the amount tells the payer's invoices apart", credit("March", 80.0, "Acme GmbH"), 3,
         Confidence::probable},
        {"a name two invoices of that amount share", credit("x", 80.0, "Diaz"), std::nullopt,
         Confidence::none},
        {"amount alone", credit("x", 50.0, "Unknown"), std::nullopt, Confidence::none},
        {"short numbers are not looked for", credit("RE-7", 1.0), std::nullopt, Confidence::none},
    };
    // One credit in gives one proposal out. Confidences are compared by their names, which print
    // readably when a case fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Proposal> p = match_credits({c.credit}, BOOK);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].invoice_id, c.invoice);
        // With no number found, a credit of 80 from "Diaz" fits invoices 4 and 5 alike and is left
        // unmatched, as is an amount whose payer matches no name.
        EXPECT_STREQ(confidence_name(p[0].confidence), confidence_name(c.confidence));
    }
}

// A reference of only spaces counts as none, so the key comes from the content: two entries that
// differ only in amount get different keys. A non-blank reference is the key as it stands, "E".
TEST(PaymentMatching, AnEntryWithoutTheBanksReferenceIsKeptByItsContent) {
    Credit a = credit("INV-20260301-0001", 10.0);
    a.entry_reference = "  ";
    Credit b = a;
    b.amount = 11.0;
    EXPECT_NE(entry_key(a), entry_key(b));
    EXPECT_EQ(entry_key(credit("x")), "E");
}

}  // namespace
}  // namespace tallyforge::payment_matching
