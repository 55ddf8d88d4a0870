// Reading bank statements: camt.053 and camt.054 of the versions read, their booked credits
// only; CSV with named columns; and the sentences for what is not read.
#include "exporters/bank_statement.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "support/error_of.h"

namespace tallyforge::exporters {
namespace {

using testing::error_of;

// A statement (053) or notification (054) of `version` ("02" ... "08") with three credits
// and one debit: booked, pending, reversed, booked again.
std::string camt(const std::string& message, const std::string& version) {
    // A notification wraps its entries in other outer and inner elements; the entries are the
    // same.
    const bool notification = message == "054";
    // Version 02 to 05 write the status as text, later ones as a code; from 08 the payer's
    // name sits in a party.
    const int v = std::stoi(version);
    // Versions below 06 write the status as bare text, later ones as a code.
    const auto status = [&](const char* code) {
        return v < 6 ? std::string("<Sts>") + code + "</Sts>"
                     : std::string("<Sts><Cd>") + code + "</Cd></Sts>";
    };
    // From 08 the payer's name sits one level deeper, inside a party.
    const auto payer = [&](const char* name) {
        return v < 8 ? std::string("<Dbtr><Nm>") + name + "</Nm></Dbtr>"
                     : std::string("<Dbtr><Pty><Nm>") + name + "</Nm></Pty></Dbtr>";
    };
    // An entry carries its amount, direction, optional reversal flag, status, booking date, bank
    // reference and any transaction details.
    const auto entry = [&](const char* ref, const char* amount, const char* indicator,
                           const char* sts, const std::string& details, bool reversal = false) {
        return std::string("<Ntry><Amt Ccy=\"EUR\">") + amount + "</Amt><CdtDbtInd>" + indicator +
               "</CdtDbtInd>" + (reversal ? "<RvslInd>true</RvslInd>" : "") + status(sts) +
               "<BookgDt><Dt>2026-03-09</Dt></BookgDt><AcctSvcrRef>" + ref +
               "</AcctSvcrRef><NtryDtls><TxDtls>" + details + "</TxDtls></NtryDtls></Ntry>";
    };
    // Of the five entries only B1 and B5 are booked, undeleted credits: B2 is a debit, B3 is
    // pending and B4 is reversed.
    const std::string body =
        "<Acct><Id><IBAN>DE89370400440532013000</IBAN></Id><Ccy>EUR</Ccy></Acct>" +
        entry("B1", "119.00", "CRDT", "BOOK",
              "<RltdPties>" + payer("Acme &amp; Co") +
                  "</RltdPties><RmtInf><Ustrd>INV-1 part</Ustrd><Ustrd>two</Ustrd></RmtInf>") +
        entry("B2", "10.00", "DBIT", "BOOK", "") + entry("B3", "20.00", "CRDT", "PDNG", "") +
        entry("B4", "30.00", "CRDT", "BOOK", "", true) +
        entry("B5", "40.50", "CRDT", "BOOK",
              "<RmtInf><Strd><CdtrRefInf><Ref>RF18 5390</Ref></CdtrRefInf></Strd></RmtInf>");
    const std::string outer = notification ? "BkToCstmrDbtCdtNtfctn" : "BkToCstmrStmt";
    const std::string inner = notification ? "Ntfctn" : "Stmt";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:"
           "tech:xsd:camt." +
           message + ".001." + version + "\"><" + outer + "><GrpHdr><MsgId>M</MsgId></GrpHdr><" +
           inner + "><Id>S</Id>" + body + "</" + inner + "></" + outer + "></Document>";
}

TEST(BankStatement, EveryReadVersionGivesItsBookedCredits) {
    for (const char* message : {"053", "054"})
        for (const char* version : {"02", "04", "06", "08"}) {
            SCOPED_TRACE(std::string(message) + ".001." + version);
            // Each version read must give the same two credits with the same fields.
            const BankStatement s = read_camt(camt(message, version));
            EXPECT_EQ(s.currency, "EUR");
            ASSERT_EQ(s.credits.size(), 2u);
            EXPECT_EQ(s.credits[0].entry_reference, "B1");
            EXPECT_EQ(s.credits[0].date, "2026-03-09");
            EXPECT_DOUBLE_EQ(s.credits[0].amount, 119.0);
            // The escaped ampersand comes back as a plain one.
            EXPECT_EQ(s.credits[0].counterparty, "Acme & Co");
            // Two unstructured remittance parts are joined with a space.
            EXPECT_EQ(s.credits[0].remittance, "INV-1 part two");
            EXPECT_EQ(s.credits[1].entry_reference, "B5");
            EXPECT_DOUBLE_EQ(s.credits[1].amount, 40.5);
            // A structured creditor reference is used when there is no unstructured text.
            EXPECT_EQ(s.credits[1].remittance, "RF18 5390");
        }
}

TEST(BankStatement, WhatIsNotReadIsSaidInASentence) {
    std::string other_currency = camt("053", "08");
    // The account's currency is an element, not an attribute, so the first match is B1's amount:
    // one credit in CHF, the rest in EUR.
    other_currency.replace(other_currency.find("Ccy=\"EUR\""), 9, "Ccy=\"CHF\"");
    struct Case {
        std::string bytes;
        std::string sentence_start;
    };
    // Unread versions, another camt message, XML that is not ISO 20022, a file cut off after 400
    // bytes, and mixed currencies.
    const std::vector<Case> cases = {
        {camt("053", "09"), "The file is a camt.053.001.09 message; this program reads camt.053"},
        {camt("053", "01"), "The file is a camt.053.001.01 message"},
        {camt("052", "08"), "The file is a camt.052.001.08 message"},
        {"<?xml version=\"1.0\"?><Invoice xmlns=\"urn:oasis:names\"/>",
         "The file is not a bank statement this program reads: it is XML, but no ISO 20022"},
        {camt("053", "08").substr(0, 400), "The file is not a bank statement this program reads: "},
        {other_currency, "The statement holds credits in EUR and in CHF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence_start);
        // `rfind` at position 0 checks that the message starts with the expected sentence.
        EXPECT_EQ(error_of([&] { read_camt(c.bytes); }).rfind(c.sentence_start, 0), 0u)
            << error_of([&] { read_camt(c.bytes); });
    }
}

TEST(BankStatement, ACsvExportIsReadByTheColumnsNamed) {
    // Columns in the order date, amount, remittance, name, reference; the header row may list them
    // in any order.
    const StatementColumns columns{"Buchungstag", "Betrag", "Verwendungszweck", "Name", "Ref"};
    // Semicolon-separated, with a quoted field holding a semicolon, doubled quotes, a decimal
    // comma with thousands dots, a debit and a blank line.
    const std::string csv =
        "Buchungstag;Name;Verwendungszweck;Betrag;Ref\r\n"
        "09.03.2026;\"Acme; Co\";\"INV-1 \"\"March\"\"\";1.234,56;R1\r\n"
        "2026-03-10;Landlord;Rent;-800,00;R2\r\n"
        "\r\n"
        "2026-03-11;Bolt;INV-2;12.5;R3\r\n";
    const BankStatement s = read_statement_csv(csv, columns);
    // The negative rent is a debit and the blank line gives no row, so two credits remain.
    ASSERT_EQ(s.credits.size(), 2u);
    // A day-month-year date comes back in year-month-day form.
    EXPECT_EQ(s.credits[0].date, "2026-03-09");
    EXPECT_DOUBLE_EQ(s.credits[0].amount, 1234.56);
    EXPECT_EQ(s.credits[0].counterparty, "Acme; Co");
    EXPECT_EQ(s.credits[0].remittance, "INV-1 \"March\"");
    EXPECT_EQ(s.credits[0].entry_reference, "R1");
    // A plain decimal point is read too.
    EXPECT_DOUBLE_EQ(s.credits[1].amount, 12.5);

    // A named column missing from the header is refused.
    EXPECT_NE(error_of([&] {
                  read_statement_csv(csv, {"Date", "Betrag", "V", "N", ""});
              }).find("its first line names no column \"Date\""),
              std::string::npos);
    // With no columns named, the message points to the command-line option.
    EXPECT_NE(error_of([&] { read_statement_csv(csv, {}); }).find("--date-column"),
              std::string::npos);
    // A comma-separated file with month 13 is refused, and the message quotes the bad date.
    EXPECT_NE(error_of([&] {
                  read_statement_csv("D,A,R,N\n2026-13-01,5,x,y\n", {"D", "A", "R", "N", ""});
              }).find("the date \"2026-13-01\""),
              std::string::npos);
}

}  // namespace
}  // namespace tallyforge::exporters
