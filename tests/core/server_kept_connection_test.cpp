// The server engine keeps one idle connection per thread between store calls: consecutive calls
// share it, and one that the server closed in between is replaced without a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/database.h"
#include "store_fixtures.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::testing::live_number;
using tallyforge::testing::make_invoice;
using tallyforge::testing::StoreTest;
using tallyforge::testing::test_server_location;

namespace {

class SharedBooksConnection : public StoreTest {
protected:
    void SetUp() override {
        if (!test_server_location()) GTEST_SKIP() << "needs the suite's throwaway server";
        StoreTest::SetUp();
    }

    // The server process behind the store's one connection, once connections that were closed
    // have gone; 0 when there is not exactly one.
    static std::int64_t store_backend() {
        const std::string mine =
            " FROM pg_stat_activity WHERE application_name = 'tallyforge' AND datname = "
            "current_database()";
        for (int i = 0; i < 50 && live_number("SELECT count(*)" + mine) > 1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (live_number("SELECT count(*)" + mine) != 1) return 0;
        return live_number("SELECT pid" + mine);
    }
};

TEST_F(SharedBooksConnection, ConsecutiveCallsShareOneConnection) {
    db::save_invoice(make_invoice("INV-1"), {});
    const std::int64_t backend = store_backend();
    ASSERT_NE(backend, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(db::list_invoices("INV").size(), 1u);
    db::mark_invoice_paid(db::list_invoices().at(0).id);
    EXPECT_EQ(store_backend(), backend);
}

TEST_F(SharedBooksConnection, AConnectionTheServerClosedIsReplaced) {
    db::save_invoice(make_invoice("INV-1"), {});
    ASSERT_NE(store_backend(), 0);
    // As a server restart or an administrator would; the call waits until the process is gone.
    ASSERT_EQ(live_number("SELECT count(*) FROM (SELECT pid FROM pg_stat_activity WHERE "
                          "application_name = 'tallyforge' OFFSET 0) store WHERE "
                          "pg_terminate_backend(store.pid, 5000)"),
              1);
    EXPECT_EQ(db::list_invoices().size(), 1u);
    EXPECT_NE(store_backend(), 0);
}

// A call that failed inside its transaction hands nothing of it to the next call.
TEST_F(SharedBooksConnection, AFailedCallLeavesNothingOpen) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"), {});
    EXPECT_THROW(db::get_invoice(id + 100), std::exception);
    EXPECT_THROW(db::mark_invoice_paid(id + 100), std::exception);
    EXPECT_THROW(db::save_invoice(make_invoice("INV-1"), {}), std::exception);  // duplicate
    const std::int64_t saved = db::save_invoice(make_invoice("INV-2"), {});
    EXPECT_EQ(db::get_invoice(saved).invoice.record.invoice_number, "INV-2");
    EXPECT_EQ(live_number("SELECT count(*) FROM invoices"), 2);
    EXPECT_EQ(live_number("SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                          "'tallyforge' AND state <> 'idle'"),
              0);
}

}  // namespace
