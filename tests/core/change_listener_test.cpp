// Change notices of shared books: what another desk does reaches a listener, a lost
// connection is made again quietly, and an absent server never makes a caller wait.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/change_listener.h"
#include "core/database.h"
#include "core/server_engine.h"
#include "store_fixtures.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::testing::live_exec;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::StoreTest;
using tallyforge::testing::test_server_location;
using Clock = std::chrono::steady_clock;

namespace {

// Drives the listener as the window does (reads when its socket is readable, otherwise
// now and then) until it reports a change or `limit` has passed.
bool change_within(db::ChangeListener& listener, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (const int fd = listener.socket(); fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 50);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (listener.take_changes()) return true;
    }
    return false;
}

constexpr std::chrono::seconds LONG_ENOUGH{10};
// How long a book left alone is watched to see that nothing is reported.
constexpr std::chrono::milliseconds QUIET{400};

class ChangeListenerOnServer : public StoreTest {
protected:
    void SetUp() override {
        if (!test_server_location()) GTEST_SKIP() << "needs a server (core_store_on_server)";
        StoreTest::SetUp();
        listener_ = db::listen_for_changes();
        ASSERT_NE(listener_, nullptr);
        // Listening begins with one change reported: what happened before it is unknown.
        ASSERT_TRUE(change_within(*listener_, LONG_ENOUGH));
        ASSERT_GE(listener_->socket(), 0);
    }
    std::unique_ptr<db::ChangeListener> listener_;
};

}  // namespace

TEST(ChangeListener, TheLocalFileHasNone) {
    tallyforge::testing::TempHome home;
    if (test_server_location()) GTEST_SKIP() << "the local file only";
    EXPECT_EQ(db::listen_for_changes(), nullptr);
}

TEST_F(ChangeListenerOnServer, EveryKindOfChangeByAnotherDeskIsHeard) {
    EXPECT_FALSE(change_within(*listener_, QUIET)) << "nothing changed yet";
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"), {make_item("Work")});
    const std::int64_t other = db::save_invoice(make_invoice("INV-2"), {make_item("Work")});
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"save", [] { db::save_invoice(make_invoice("INV-3"), {make_item("Work")}); }},
        {"update", [&] { db::save_invoice(make_invoice("INV-1", "Beta"), {}, id); }},
        {"mark paid", [&] { db::mark_invoice_paid(id); }},
        {"delete", [&] { db::delete_invoice(other); }},
        {"settings", [] {
             auto settings = db::to_settings_input(*db::load_settings());
             settings["currency_symbol"] = std::string("€");
             db::save_settings(settings);
         }},
        {"restore", [this] {
             const auto backup = home_.root() / "copy.db";
             db::backup_database(backup);
             db::restore_database(backup);
         }},
    };
    // The saves above may still be on their way, in one read or two: take them all first.
    while (change_within(*listener_, QUIET)) {
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(change_within(*listener_, LONG_ENOUGH));
        EXPECT_FALSE(change_within(*listener_, QUIET)) << "one change, one report";
    }
}

TEST_F(ChangeListenerOnServer, ARefusedSaveIsNoChange) {
    db::save_invoice(make_invoice("INV-1"), {make_item("Work")});
    ASSERT_TRUE(change_within(*listener_, LONG_ENOUGH));
    EXPECT_ANY_THROW(db::save_invoice(make_invoice("INV-1"), {make_item("Work")}));
    EXPECT_FALSE(change_within(*listener_, QUIET));
}

TEST_F(ChangeListenerOnServer, ALostConnectionIsMadeAgainAndReportsOnce) {
    // The server ends the listener's session, as a restart or an administrator would.
    live_exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
              "WHERE query = 'LISTEN tallyforge_invoices' AND pid <> pg_backend_pid()");
    // Nothing is thrown and nothing waits; listening begins again with one report.
    EXPECT_TRUE(change_within(*listener_, LONG_ENOUGH));
    EXPECT_GE(listener_->socket(), 0);
    EXPECT_FALSE(change_within(*listener_, QUIET));
    db::save_invoice(make_invoice("INV-9"), {make_item("Work")});
    EXPECT_TRUE(change_within(*listener_, LONG_ENOUGH)) << "changes are heard again";
}

TEST(ChangeListener, AnAbsentServerIsTriedAgainWithoutWaiting) {
    tallyforge::testing::TempHome home;
    // Nothing listens on port 1: every attempt is refused.
    auto listener = db::server_engine().listen_for_changes("postgresql://localhost:1/books");
    const auto start = Clock::now();
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(listener->take_changes());
        EXPECT_EQ(listener->socket(), -1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Twenty calls in about a second: none of them waited for the connect limit.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
}
