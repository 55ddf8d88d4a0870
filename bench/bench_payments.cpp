// Bank statements: a camt.053 of 10,000 credits read and matched against a book of 100,000
// invoices (goal: under 2 s), and the matching alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/book_sql.h"
#include "core/database.h"
#include "core/payment_matching.h"
#include "exporters/bank_statement.h"

namespace db = tallyforge::database;
namespace match = tallyforge::payment_matching;
namespace fs = std::filesystem;

namespace {

constexpr int INVOICES = 100000;
constexpr int ENTRIES = 10000;

// i = 42 gives INV-2026-000042, the same form the book's SQL uses, so a credit can name a real
// invoice.
std::string number(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "INV-2026-%06d", i);
    return buf;
}

// A book of 100,000 open invoices, made once.
const fs::path& book() {
    // A lambda-initialised static, so the book is built once per process; it also leaves the
    // database path set to this book for the matching that follows.
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / "tallyforge-bench-payments";
        fs::remove_all(d);
        fs::create_directories(d);
        db::set_database_path(d / "invoices.db");
        db::initialize_database();
        db::run_book_work(true, [](db::BookSql& sql) {
            // One INSERT over a recursive CTE of 1 to $1 makes every invoice; amount 100 + i % 900
            // and payer Customer i % 20000 use the same formulas as statement(), so amounts and
            // payers line up with the credits.
            sql.query(
                "INSERT INTO invoices (invoice_number, invoice_date, customer_name, total, "
                "balance_due, status, created_at, updated_at) WITH RECURSIVE n(i) AS (SELECT 1 "
                "UNION ALL SELECT i + 1 FROM n WHERE i < $1) SELECT printf('INV-2026-%06d', i), "
                "'2026-03-01', 'Customer ' || (i % 20000), 100 + i % 900, 100 + i % 900, 'Unpaid', "
                "'2026-03-01T00:00:00', '2026-03-01T00:00:00' FROM n",
                {std::int64_t{INVOICES}});
        });
        return d;
    }();
    return dir;
}

// Half the credits name their invoice (written in several ways), a quarter come from a
// customer with the right amount, a quarter match nothing.
std::string statement() {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:"
        "xsd:camt.053.001.08\"><BkToCstmrStmt><Stmt><Acct><Ccy>USD</Ccy></Acct>";
    for (int e = 0; e < ENTRIES; ++e) {
        // Spreads credits across the book without repeats: e = 3 gives invoice 22, and the last
        // entry, e = 9,999, gives 69,994, so the modulo never wraps.
        const int i = e * 7 % INVOICES + 1;
        std::string text, payer = "Someone Else";
        // e % 4 picks the kind: 0 names the invoice in full, 1 writes it as "inv 2026 " plus the
        // last six digits (substr(9) drops "INV-2026-"), 2 gives no number but the right payer and
        // amount, and the rest carry an unrelated reference.
        switch (e % 4) {
            case 0:
                text = "Invoice " + number(i) + " thank you";
                break;
            case 1:
                text = "inv 2026 " + number(i).substr(9) + " March";
                break;
            case 2:
                text = "March services";
                payer = "Customer " + std::to_string(i % 20000);
                break;
            default:
                text = "Reference " + std::to_string(e);
                break;
        }
        // The amount uses the same 100 + i % 900 as the book, so the credit for invoice 22 is
        // 122.00.
        s += "<Ntry><Amt Ccy=\"USD\">" + std::to_string(100 + i % 900) +
             ".00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts><BookgDt><Dt>"
             "2026-03-09</Dt></BookgDt><AcctSvcrRef>E" +
             std::to_string(e) + "</AcctSvcrRef><NtryDtls><TxDtls><RltdPties><Dbtr><Pty><Nm>" +
             payer + "</Nm></Pty></Dbtr></RltdPties><RmtInf><Ustrd>" + text +
             "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>";
    }
    return s + "</Stmt></BkToCstmrStmt></Document>";
}

void BM_MatchStatementOf10000AgainstBookOf100000(benchmark::State& state) {
    const fs::path file = book() / "statement.xml";
    // The statement is written once before timing; reading it back is part of every timed
    // iteration.
    std::ofstream(file, std::ios::binary) << statement();
    std::size_t exact = 0;
    for (auto _ : state) {
        const auto read = tallyforge::exporters::read_bank_statement(file, {});
        const auto proposals = match::match_statement(read.credits, read.currency, false);
        exact = 0;
        // Reset on each iteration, so the counter reports how many proposals the last run marked
        // exact.
        for (const auto& p : proposals) exact += p.confidence == match::Confidence::exact;
        benchmark::DoNotOptimize(proposals.data());
    }
    state.counters["exact"] = static_cast<double>(exact);
}
BENCHMARK(BM_MatchStatementOf10000AgainstBookOf100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
