// The companion's ledger: pay, payments and unpay, and what they refuse.
#include <gtest/gtest.h>

#include <string>

#include "cli_runner.h"
#include "support/pdf_reader.h"

namespace tallyforge::testing {
namespace {

// Each test starts from a local book holding the sample invoice as id 1.
class PaymentCommands : public CliTest {
protected:
    void SetUp() override {
        write_file(file("invoice.json"), SAMPLE_INVOICE);  // total 275.00, 75.00 paid
        // Comparing the output with "1\n" confirms the import gave id 1, which every command below
        // names.
        ASSERT_EQ(run({"--db", db(), "import", file("invoice.json").string()}).out, "1\n");
    }
    std::string db() const { return file("books.db").string(); }
    // Returns the text from `"key": ` up to the next comma, e.g. "\"amount_paid\": 175.5". Only
    // keys followed by a comma in the show output can be read this way.
    std::string shown(const char* key) {
        const std::string out = run({"--db", db(), "show", "1"}).out;
        const std::size_t at = out.find(std::string("\"") + key + "\": ");
        return out.substr(at, out.find(',', at) - at);
    }
};

TEST_F(PaymentCommands, PayPrintsTheIdAndPaymentsListsTheLedger) {
    // The date, method and reference all end up in the ledger entry checked below.
    const CliResult paid = run({"--db", db(), "pay", "1", "100.50", "--date", "2025-03-10",
                                "--method", "direct-debit", "--reference", "SEPA 77"});
    ASSERT_EQ(paid.status, 0) << paid.err;
    EXPECT_EQ(paid.out, "2\n");  // 1 is what was paid before the ledger
    EXPECT_EQ(paid.err, "");
    // 75 + 100.50 = 175.5, still below the 275 total, hence Partial.
    EXPECT_EQ(shown("amount_paid"), "\"amount_paid\": 175.5");
    EXPECT_EQ(shown("status"), "\"status\": \"Partial\"");

    const std::string listed = run({"--db", db(), "payments", "1"}).out;
    // rfind at position 0 is a starts-with test. The ledger must open with the 75.00 paid before
    // the ledger, as entry 1 with no date and method "other".
    EXPECT_EQ(listed.rfind("[\n  {\n    \"id\": 1,\n    \"date\": \"\",\n    \"amount\": 75.0,\n"
                           "    \"method\": \"other\",\n    \"reference\": \"\",\n"
                           "    \"note\": \"recorded before the ledger\",\n",
                           0),
              0u)
        << listed;
    EXPECT_NE(listed.find("\"id\": 2,\n    \"date\": \"2025-03-10\",\n    \"amount\": 100.5,\n"
                          "    \"method\": \"direct-debit\",\n    \"reference\": \"SEPA 77\""),
              std::string::npos)
        << listed;

    // unpay takes the payment's id, not the invoice's. Removing entry 2 brings the amount paid
    // back to 75.
    ASSERT_EQ(run({"--db", db(), "unpay", "2"}).status, 0);
    EXPECT_EQ(shown("amount_paid"), "\"amount_paid\": 75.0");
}

TEST_F(PaymentCommands, ImportKeepsTheLedgersSumAsTheAmountPaid) {
    ASSERT_EQ(run({"--db", db(), "pay", "1", "25"}).status, 0);
    const std::string shown_file = run({"--db", db(), "show", "1"}).out;
    write_file(file("same.json"), shown_file);
    // Re-importing the shown JSON over id 1 is accepted because its amount paid, 75 + 25 = 100,
    // equals the ledger's sum.
    const CliResult same = run({"--db", db(), "import", "--id", "1", file("same.json").string()});
    EXPECT_EQ(same.status, 0) << same.err;

    std::string edited = run({"--db", db(), "show", "1"}).out;
    const std::string paid = "\"amount_paid\": 100.0";
    edited.replace(edited.find(paid), paid.size(), "\"amount_paid\": 275.0");
    write_file(file("edited.json"), edited);
    // Only amount_paid differs from the ledger, and the refusal leaves the invoice at 100.
    const CliResult refused =
        run({"--db", db(), "import", "--id", "1", file("edited.json").string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "The invoice's amount paid is the sum of the payments in its ledger "
              "(100.00), not 275.00: record or remove a payment instead.\n");
    EXPECT_EQ(shown("amount_paid"), "\"amount_paid\": 100.0");
}

TEST_F(PaymentCommands, AnOverpaymentIsRecordedAndSaidOnStandardError) {
    // 75 + 250 = 325, which is 50 over the 275 total. The payment is still recorded with status 0,
    // and the note goes to standard error.
    const CliResult over = run({"--db", db(), "pay", "1", "250"});
    EXPECT_EQ(over.status, 0);
    EXPECT_EQ(over.out, "2\n");
    EXPECT_EQ(over.err,
              "The payments exceed the invoice's total by 50.00: the payment was recorded as an "
              "overpayment.\n");
    // The balance due stops at 0.0 rather than going to -50.
    EXPECT_EQ(shown("balance_due"), "\"balance_due\": 0.0");
    EXPECT_EQ(shown("status"), "\"status\": \"Paid\"");
}

TEST_F(PaymentCommands, WrongInputIsRefusedAndNothingIsRecorded) {
    struct Case {
        std::vector<std::string> args;
        int status;
        // Matched anywhere in the error output, not only at its start.
        std::string err_start;
    };
    const std::vector<Case> cases = {
        {{"pay", "1", "0"}, 1, "The payment's amount must be above 0."},
        {{"pay", "1", "abc"}, 1, "AMOUNT must contain a valid number."},
        // A negative amount is the amount's fault, not taken for an option or the ID.
        {{"pay", "1", "-5"}, 1, "AMOUNT cannot be negative.\n"},
        {{"pay", "1", "-5", "--date", "2025-03-10"}, 1, "AMOUNT cannot be negative."},
        {{"pay", "1", "--method", "cash", "-0.5"}, 1, "AMOUNT cannot be negative."},
        {{"pay", "-1", "5"},
         2,
         "ID must be a positive whole number (ids are 1, 2, 3 and so on), "
         "not '-1'."},
        {{"pay", "1", "5", "--method", "cheque"}, 1, "The payment method \"cheque\" is unknown"},
        {{"pay", "1", "5", "--date", "10.03.2025"}, 1, "The payment's date \"10.03.2025\""},
        {{"pay", "9", "5"}, 1, "Invoice not found."},
        {{"pay", "1"}, 2, "missing arguments."},
        {{"unpay", "7"}, 1, "Payment not found."},
        {{"unpay", "x"}, 2, "ID must be a positive whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = {"--db", db()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = run_cli(args);
        // Status 1 marks a refused value or a missing invoice or payment. Status 2 marks a usage
        // error: a malformed ID or missing arguments.
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.err_start), std::string::npos) << r.err;
    }
    // An empty ledger shows that none of the refused cases recorded a payment.
    EXPECT_EQ(run({"--db", db(), "payments", "1"}).out, "[]\n");
    // An option's value may look like a negative number and stays the option's.
    const CliResult paid = run({"--db", db(), "pay", "1", "5", "--reference", "-7"});
    ASSERT_EQ(paid.status, 0) << paid.err;
    EXPECT_NE(run({"--db", db(), "payments", "1"}).out.find("\"reference\": \"-7\""),
              std::string::npos);
}

TEST_F(PaymentCommands, TheExportedPdfCarriesThePaymentCodeUnlessTurnedOff) {
    std::string euro = SAMPLE_INVOICE;
    // Each replacement removes the match, so searching again from the start finds the next "$"
    // until none are left.
    for (std::size_t at = euro.find("\"$\""); at != std::string::npos; at = euro.find("\"$\""))
        euro.replace(at, 3, "\"\u20AC\"");
    write_file(file("euro.json"), euro);
    ASSERT_EQ(run({"--db", db(), "import", "--id", "1", file("euro.json").string()}).status, 0);
    // Exported before any IBAN is set, so this file has no payment code and serves as the
    // baseline.
    ASSERT_EQ(run({"--db", db(), "export", "1", file("plain.pdf").string()}).status, 0);
    ASSERT_EQ(run({"--db", db(), "settings", "--set", "iban=DE89370400440532013000"}).status, 0);
    ASSERT_EQ(run({"--db", db(), "export", "1", file("code.pdf").string()}).status, 0);
    const auto shows_code = [&](const char* name) {
        // The code's presence is judged by the "Scan to pay" caption in the PDF's text.
        return PdfReader(read_file(file(name))).text().find("Scan to pay") != std::string::npos;
    };
    EXPECT_TRUE(shows_code("code.pdf"));
    EXPECT_FALSE(shows_code("plain.pdf"));

    const CliResult off = run({"--db", db(), "settings", "--set", "payment_code=off"});
    ASSERT_EQ(off.status, 0) << off.err;
    ASSERT_EQ(run({"--db", db(), "export", "1", file("off.pdf").string()}).status, 0);
    // Turning the code off yields a file byte-for-byte equal to the one exported without an IBAN.
    EXPECT_EQ(read_file(file("off.pdf")), read_file(file("plain.pdf")));
    // A value other than on or off is a usage error.
    EXPECT_EQ(run({"--db", db(), "settings", "--set", "payment_code=maybe"}).status, 2);

    // Paid in full: nothing left to scan for.
    ASSERT_EQ(run({"--db", db(), "settings", "--set", "payment_code=on"}).status, 0);
    // Marking the invoice paid leaves nothing due, so no code appears even with the setting on.
    ASSERT_EQ(run({"--db", db(), "mark-paid", "1"}).status, 0);
    ASSERT_EQ(run({"--db", db(), "export", "1", file("paid.pdf").string()}).status, 0);
    EXPECT_FALSE(shows_code("paid.pdf"));
}

// Builds a camt.053 statement with two booked credit entries dated 2025-03-20. BANK-1, for 150.00,
// carries the invoice number spaced out as remittance text. BANK-2, for 9.99, matches nothing. The
// currency appears on the account and on each amount.
std::string statement(const std::string& currency) {
    const auto entry = [&](const char* ref, const char* amount, const char* text) {
        return std::string("<Ntry><Amt Ccy=\"") + currency + "\">" + amount +
               "</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts><BookgDt><Dt>2025-03-20"
               "</Dt></BookgDt><AcctSvcrRef>" +
               ref + "</AcctSvcrRef><NtryDtls><TxDtls><RmtInf><Ustrd>" + text +
               "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>";
    };
    return "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053."
           "001.08\"><BkToCstmrStmt><Stmt><Acct><Ccy>" +
           currency + "</Ccy></Acct>" + entry("BANK-1", "150.00", "inv 20250301 0001") +
           entry("BANK-2", "9.99", "unknown") + "</Stmt></BkToCstmrStmt></Document>";
}

TEST_F(PaymentCommands, AStatementImportedTwiceRecordsItsEntriesOnce) {
    write_file(file("statement.xml"), statement("USD"));
    // Without --apply the matches are only proposed. BANK-1 is matched to invoice 1 as "exact".
    const CliResult proposed = run({"--db", db(), "import-payments", file("statement.xml")});
    ASSERT_EQ(proposed.status, 0) << proposed.err;
    EXPECT_NE(
        proposed.out.find("\"invoice_id\": 1,\n    \"invoice_number\": \"INV-20250301-0001\",\n"
                          "    \"confidence\": \"exact\""),
        std::string::npos)
        << proposed.out;
    EXPECT_EQ(shown("amount_paid"), "\"amount_paid\": 75.0");  // nothing recorded without --apply

    // The same statement is applied twice. The first round records BANK-1. The second records
    // nothing, because that entry is already in the ledger. BANK-2 is listed unmatched both times.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const CliResult applied =
            run({"--db", db(), "import-payments", file("statement.xml"), "--apply"});
        ASSERT_EQ(applied.status, 0) << applied.err;
        EXPECT_EQ(applied.err, round == 0 ? "1 payment recorded.\n" : "0 payments recorded.\n");
        EXPECT_NE(applied.out.find("\"entry_reference\": \"BANK-2\""), std::string::npos);
        // 75 + 150 = 225 after the first round, unchanged after the second.
        EXPECT_EQ(shown("amount_paid"), "\"amount_paid\": 225.0");
    }
    const std::string ledger = run({"--db", db(), "payments", "1"}).out;
    // The entry is recorded as a transfer on its booking date, with the bank's reference as the
    // payment reference.
    EXPECT_NE(ledger.find("\"date\": \"2025-03-20\",\n    \"amount\": 150.0,\n    \"method\": "
                          "\"transfer\",\n    \"reference\": \"BANK-1\""),
              std::string::npos)
        << ledger;

    write_file(file("euro.xml"), statement("EUR"));
    // The same entries in EUR are refused as a whole because the books are in USD.
    const CliResult other = run({"--db", db(), "import-payments", file("euro.xml"), "--apply"});
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.err,
              "The statement is in EUR, but the books are kept in USD. Nothing was "
              "recorded.\n");
}

}  // namespace
}  // namespace tallyforge::testing
