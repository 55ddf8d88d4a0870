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
             {"", "All"}, {"acme", "All"}, {"", "Paid"}, {"2025-03", "Unpaid"}, {"zzz", "All"}}) {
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
