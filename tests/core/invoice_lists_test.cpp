#include <gtest/gtest.h>

#include "core/database.h"
#include "store_fixtures.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::InvoiceRecord;
using tallyforge::testing::make_invoice;
using tallyforge::testing::live_exec;

namespace {

class InvoiceLists : public tallyforge::testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        add("INV-A", "Acme", "2025-03-01", "Unpaid", 100, 0);
        add("INV-B", "Bolt", "2025-03-01", "Paid", 50, 50);
        add("INV-C", "Crane", "2025-04-15", "Void", 999, 0);
        add("INV-D", "Dune", "2024-12-31", "Partial", 80, 30);
    }
    std::int64_t add(const std::string& number, const std::string& customer,
                     const std::string& date, const std::string& status, double total,
                     double paid) {
        InvoiceRecord r = make_invoice(number, customer, total, date);
        r.status = status;
        r.amount_paid = paid;
        r.balance_due = total - paid;
        return db::save_invoice(r, {});
    }
    static std::vector<std::string> numbers(const std::vector<tallyforge::InvoiceSummary>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.invoice_number);
        return out;
    }
};

using Numbers = std::vector<std::string>;

TEST_F(InvoiceLists, SearchAndStatusFilter) {
    const struct {
        const char* search;
        const char* status;
        Numbers expected;
    } cases[] = {
        {"", "All", {"INV-C", "INV-B", "INV-A", "INV-D"}},  // newest date, then highest id
        {"   ", "", {"INV-C", "INV-B", "INV-A", "INV-D"}},
        {"paid", "All", {"INV-B", "INV-A"}},                 // "Paid" and "Unpaid" alike
        {"2025-03", "All", {"INV-B", "INV-A"}},
        {" acme ", "All", {"INV-A"}},
        {"", "Paid", {"INV-B"}},
        {"", "all", {}},                                     // the filter compares exactly
        {"_", "All", {"INV-C", "INV-B", "INV-A", "INV-D"}},  // underscore keeps its meaning
        {"example.com", "All", {}},                          // e-mail is not searched
        {"100", "All", {}},                                  // nor amounts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.search) + "|" + c.status);
        EXPECT_EQ(numbers(db::list_invoices(c.search, c.status)), c.expected);
    }
    const auto row = db::list_invoices("INV-D").at(0);
    EXPECT_EQ(row.customer_name, "Dune");
    EXPECT_EQ(row.due_date.value(), "2025-03-31");
    EXPECT_EQ(row.amount_paid.value(), 30);
    EXPECT_EQ(row.balance_due, 50);
    EXPECT_EQ(row.updated_at.value().size(), 19u);
}

TEST_F(InvoiceLists, PagesJoinIntoTheWholeListInItsOrder) {
    // Many invoices on few dates, so pages end in the middle of a day.
    for (int i = 0; i < 23; ++i)
        add("P-" + std::to_string(i), i % 2 ? "Acme" : "Bolt", i % 3 ? "2025-03-01" : "2025-02-01",
            i % 4 ? "Unpaid" : "Paid", 10, 0);
    for (const auto& [search, status] : std::vector<std::pair<std::string, std::string>>{
             {"", "All"}, {"acme", "All"}, {"ACM", "All"}, {"", "Paid"}, {"2025-03", "Unpaid"},
             {"zzz", "All"}}) {
        SCOPED_TRACE(search + "|" + status);
        const auto whole = db::list_invoices(search, status);
        for (int limit : {1, 4, 7, 100}) {
            std::vector<tallyforge::InvoiceSummary> joined;
            std::optional<db::ListPosition> after;
            for (;;) {
                const auto page = db::list_invoices_page(search, status, after, limit);
                ASSERT_LE(page.size(), static_cast<std::size_t>(limit));
                joined.insert(joined.end(), page.begin(), page.end());
                if (page.size() < static_cast<std::size_t>(limit)) break;
                after = db::ListPosition{page.back().invoice_date, page.back().id};
            }
            EXPECT_EQ(numbers(joined), numbers(whole)) << "limit " << limit;
        }
    }
}

// Letter case and Unicode forms are folded for every script; the matches are substring
// matches whatever their length (the index needs three letters, shorter texts still match).
TEST_F(InvoiceLists, SearchFoldsCaseAndUnicodeFormsInEveryScript) {
    add("F-1", "Café Olé", "2025-05-01", "Unpaid", 10, 0);
    add("F-2", "Cafe\u0301 Noir", "2025-05-02", "Unpaid", 10, 0);  // é decomposed
    add("F-3", "Müller GmbH", "2025-05-03", "Unpaid", 10, 0);
    add("F-4", "Łódź Sp. z o.o.", "2025-05-04", "Unpaid", 10, 0);
    add("F-5", "Ελληνική Εταιρεία", "2025-05-05", "Unpaid", 10, 0);
    add("F-6", "Hauptstraße 5", "2025-05-06", "Unpaid", 10, 0);
    add("F-7", "ﬁne ＡＲＴＳ", "2025-05-07", "Unpaid", 10, 0);  // ligature, full-width letters
    add("F-8", "Say \"Hi\" Ltd", "2025-05-08", "Unpaid", 10, 0);
    const struct {
        const char* search;
        Numbers expected;
    } cases[] = {
        {"CAFÉ", {"F-2", "F-1"}},
        {"cafe\u0301", {"F-2", "F-1"}},
        {"MÜLLER", {"F-3"}},
        {"müller gmbh", {"F-3"}},
        {"ŁÓDŹ", {"F-4"}},
        {"ΕΛΛΗΝΙΚΉ", {"F-5"}},
        {"εταιρεια", {}},  // accents are kept: ει without its tonos is another word
        {"STRASSE", {"F-6"}},
        {"fine arts", {"F-7"}},
        {"ÓD", {"F-4"}},   // two letters: below the index's three
        {"Ü", {"F-3"}},
        {"É_O", {"F-1"}},  // the underscore still stands for one character
        {"f-%olé", {}},    // a "%" does not reach from one field into the next
        {"ÉE", {}},
        {"\"HI\" L", {"F-8"}},  // quotes are letters like any other
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(numbers(db::list_invoices(c.search)), c.expected);
        EXPECT_EQ(numbers(db::list_invoices_page(c.search, "All", std::nullopt, 10)), c.expected);
    }
}

// The index follows every save, status change and delete, and a book changed by another
// program is indexed anew at the next start.
TEST_F(InvoiceLists, SearchFollowsEveryChangeOfTheBook) {
    const std::int64_t id = add("S-1", "Ærø Shipping", "2025-06-01", "Unpaid", 10, 0);
    EXPECT_EQ(numbers(db::list_invoices("ÆRØ")), Numbers{"S-1"});
    InvoiceRecord renamed = make_invoice("S-1", "Øresund Trading", 10, "2025-06-01");
    db::save_invoice(renamed, {}, id);
    EXPECT_EQ(numbers(db::list_invoices("ærø")), Numbers{});
    EXPECT_EQ(numbers(db::list_invoices("ØRESUND")), Numbers{"S-1"});
    db::mark_invoice_paid(id);
    EXPECT_EQ(numbers(db::list_invoices("ØRESUND", "Paid")), Numbers{"S-1"});
    db::delete_invoice(id);
    EXPECT_EQ(numbers(db::list_invoices("ØRESUND")), Numbers{});

    live_exec("INSERT INTO invoices (invoice_number, invoice_date, customer_name, status, "
              "created_at, updated_at) VALUES ('X-1', '2025-07-01', 'ŽELEZNIČNÁ', 'Unpaid', "
              "'2030-01-01T00:00:00', '2030-01-01T00:00:00')");
    // Before the next start the invoice is found all the same (read without the index).
    EXPECT_EQ(numbers(db::list_invoices("x-1")), Numbers{"X-1"});
    EXPECT_EQ(numbers(db::list_invoices_page("x-1", "All", std::nullopt, 5)), Numbers{"X-1"});
    db::initialize_database();
    EXPECT_EQ(numbers(db::list_invoices("železničná")), Numbers{"X-1"});
    EXPECT_EQ(numbers(db::list_invoices("Acme")), Numbers{"INV-A"});
    // Deleted by another program: gone from every search at once.
    live_exec("DELETE FROM invoices WHERE invoice_number = 'X-1'");
    for (const char* search : {"železničná", "že", "x-1"}) {
        SCOPED_TRACE(search);
        EXPECT_EQ(numbers(db::list_invoices(search)), Numbers{});
        EXPECT_EQ(numbers(db::list_invoices_page(search, "All", std::nullopt, 5)), Numbers{});
    }
}

// A text that most invoices hold is read in list order, a rare one through the index, a short
// one without it: each way lists the same invoices, page by page as whole.
TEST_F(InvoiceLists, CommonAndRareTextsListAlike) {
    if (tallyforge::testing::test_server_location()) GTEST_SKIP() << "the local file's index";
    live_exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
              "INSERT INTO invoices (invoice_number, invoice_date, customer_name, status, "
              "created_at, updated_at) SELECT 'N-' || i, '2025-01-' || printf('%02d', i % 28 + 1), "
              "'Kunde Nr ' || i || CASE WHEN i % 250 = 0 THEN ' Größe' ELSE '' END, 'Unpaid', "
              "'2031-01-01T00:00:00', '2031-01-01T00:00:00' FROM n");
    db::initialize_database();
    const struct {
        const char* search;
        std::size_t count;
    } cases[] = {{"KUNDE", 12000}, {"GRÖSSE", 48}, {"größe", 48}, {"Ö", 48}, {"nr 1", 3112}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        const auto whole = db::list_invoices(c.search);
        EXPECT_EQ(whole.size(), c.count);
        std::vector<tallyforge::InvoiceSummary> joined;
        std::optional<db::ListPosition> after;
        for (auto page = db::list_invoices_page(c.search, "All", after, 300); !page.empty();
             page = db::list_invoices_page(c.search, "All", after, 300)) {
            joined.insert(joined.end(), page.begin(), page.end());
            after = db::ListPosition{page.back().invoice_date, page.back().id};
        }
        EXPECT_EQ(numbers(joined), numbers(whole));
    }
}

TEST_F(InvoiceLists, RecentListIsShortAndFollowsUpdates) {
    live_exec("UPDATE invoices SET updated_at = '2000-01-01T00:00:00'");
    const std::int64_t id = db::list_invoices("INV-D").at(0).id;
    db::mark_invoice_paid(id);
    const auto recent = db::recent_invoices();
    ASSERT_EQ(recent.size(), 4u);
    EXPECT_EQ(recent[0].invoice_number, "INV-D");
    EXPECT_FALSE(recent[0].amount_paid);
    EXPECT_FALSE(recent[0].due_date);
    EXPECT_FALSE(recent[0].updated_at);
    EXPECT_EQ(recent[1].invoice_number, "INV-C");  // same time stamp: highest id first
    // The dashboard's form also carries the amount paid, the rows and their order unchanged.
    const auto with_paid = db::recent_invoices(8, true);
    ASSERT_EQ(with_paid.size(), recent.size());
    EXPECT_EQ(with_paid[0].invoice_number, "INV-D");
    ASSERT_TRUE(with_paid[0].amount_paid);
    EXPECT_EQ(*with_paid[0].amount_paid, with_paid[0].total);  // marked paid
    ASSERT_TRUE(with_paid[1].amount_paid);
    EXPECT_FALSE(with_paid[1].due_date);
    for (int i = 0; i < 10; ++i) add("X" + std::to_string(i), "", "2025-01-01", "Unpaid", 1, 0);
    EXPECT_EQ(db::recent_invoices().size(), 8u);
    EXPECT_EQ(db::recent_invoices(3).size(), 3u);
}

TEST_F(InvoiceLists, DashboardLeavesOutVoidInvoices) {
    const auto m = db::dashboard_metrics();
    EXPECT_EQ(m.invoice_count, 3);
    EXPECT_EQ(m.total_invoiced, 230);
    EXPECT_EQ(m.total_received, 80);
    EXPECT_EQ(m.outstanding, 150);
    live_exec("UPDATE invoices SET status = 'Void'");
    const auto none = db::dashboard_metrics();
    EXPECT_EQ(none.invoice_count, 0);
    EXPECT_EQ(none.total_invoiced, 0);
    EXPECT_EQ(none.outstanding, 0);
}

TEST_F(InvoiceLists, CustomerLookupSortsByCodeAndStopsAtAHundred) {
    live_exec("DELETE FROM customers");
    std::string sql = "INSERT INTO customers (name, email, phone, created_at, updated_at) VALUES ";
    for (int i = 0; i < 120; ++i)
        sql += "('c" + std::to_string(1000 + i) + "', 'c" + std::to_string(i) +
               "@x.org', '', '', ''),";
    sql += "('adam', 'adam@x.org', '555-1', '', ''), ('Zed', 'zed@y.org', '', '', '')";
    live_exec(sql);
    const auto all = db::list_customers();
    ASSERT_EQ(all.size(), 100u);
    EXPECT_EQ(all[0].name, "Zed");
    EXPECT_EQ(all[1].name, "adam");
    EXPECT_EQ(db::list_customers("y.org").at(0).name, "Zed");
    EXPECT_EQ(db::list_customers("555").at(0).name, "adam");
    EXPECT_EQ(db::list_customers("ZED").size(), 1u);
}

}  // namespace
