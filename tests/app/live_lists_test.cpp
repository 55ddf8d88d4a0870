// Lists that follow the book: what another desk or program stores, marks paid, deletes or
// restores reaches the history and the dashboard on show by itself, while the search text,
// the filter, the selection and the scroll position stay; the workspace is left alone.
// Runs on the local file and, as app_live_lists_on_server, on a shared book.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <filesystem>

#include "app/invoice_list_view.h"
#include "app/live_lists.h"
#include "core/database.h"
#include "support/live_book.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using app::InvoiceListModel;
using app::InvoiceListView;

namespace {

// Long enough for a change to arrive on a busy machine; the refresh itself comes within
// the settling time of the first notice (the figures measured are in the notes).
constexpr int ARRIVES_MS = 5000;

std::string number_of(int i) { return "INV-LIVE-" + std::to_string(1000 + i); }

// Sixty invoices on consecutive days; every third is Other Co's, every fifth is paid. The
// search "Acme" with the filter "Unpaid" lists 32 of them, newest first.
void store_sixty() {
    for (int i = 1; i <= 60; ++i) {
        const bool paid = i % 5 == 0;
        store_invoice({.number = number_of(i),
                       .date = QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate).toStdString(),
                       .customer = i % 3 == 0 ? "Other Co" : "Acme Ltd",
                       .total = 100.0 + i,
                       .paid = paid ? 100.0 + i : 0.0,
                       .status = paid ? "Paid" : "Unpaid"});
    }
}

QSet<std::int64_t> selected_ids(const InvoiceListView& tree) {
    QSet<std::int64_t> ids;
    for (const QModelIndex& index : tree.selectionModel()->selectedRows())
        ids.insert(tree.invoice_model().invoice_at(index.row()).id);
    return ids;
}

std::int64_t top_id(const InvoiceListView& tree) {
    return tree.invoice_model().invoice_at(tree.indexAt(QPoint(0, 0)).row()).id;
}

bool lists(const InvoiceListView& tree, const std::string& number) {
    const InvoiceListModel& model = tree.invoice_model();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.invoice_at(row).invoice_number == number) return true;
    return false;
}

void click_row(InvoiceListView& tree, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QPoint at = tree.visualRect(tree.model()->index(row, 0)).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers, at);
}

}  // namespace

class LiveListsTest : public QObject {
    Q_OBJECT
private slots:
    void history_follows_other_desks_and_keeps_the_users_place() {
        WindowFixture f(store_sixty);
        f.window().show_history();
        QApplication::processEvents();
        auto* tree = f.find<InvoiceListView>("history_tree");
        auto* search = f.find<QLineEdit>("history_search");
        auto* status = f.find<QComboBox>("history_status");
        WindowFixture::replace_text(search, "Acme");
        for (int i = 0; i < 2; ++i) QTest::keyClick(status, Qt::Key_Down);  // All, Draft, Unpaid
        QCOMPARE(status->currentText(), QStringLiteral("Unpaid"));
        QCOMPARE(tree->invoice_model().rowCount(), 32);
        tree->verticalScrollBar()->setValue(5);
        QCOMPARE(tree->verticalScrollBar()->value(), 5);
        const int top = tree->indexAt(QPoint(0, 0)).row();
        click_row(*tree, top + 2);
        click_row(*tree, top + 4, Qt::ControlModifier);
        const QSet<std::int64_t> selected = selected_ids(*tree);
        QCOMPARE(selected.size(), 2);
        const std::int64_t top_invoice = top_id(*tree);
        const std::int64_t neighbour = tree->invoice_model().invoice_at(top + 3).id;
        const auto place_kept = [&](const QSet<std::int64_t>& still_selected) {
            QCOMPARE(search->text(), QStringLiteral("Acme"));
            QCOMPARE(status->currentText(), QStringLiteral("Unpaid"));
            QCOMPARE(selected_ids(*tree), still_selected);
            QCOMPARE(top_id(*tree), top_invoice);
        };

        // Another desk stores a newer invoice: it comes in above, out of sight.
        QElapsedTimer arrival;
        arrival.start();
        store_invoice({.number = "INV-LIVE-NEW", .date = "2025-12-31", .customer = "Acme Ltd"});
        QTRY_VERIFY_WITH_TIMEOUT(lists(*tree, "INV-LIVE-NEW"), ARRIVES_MS);
        qInfo("a save elsewhere reached the history after %lld ms", arrival.elapsed());
        QCOMPARE(tree->invoice_model().invoice_at(0).invoice_number, std::string("INV-LIVE-NEW"));
        QCOMPARE(tree->invoice_model().rowCount(), 33);
        place_kept(selected);
        QCOMPARE(tree->verticalScrollBar()->value(), 6);

        // It marks a listed invoice paid: gone from the unpaid ones.
        database::mark_invoice_paid(neighbour);
        QTRY_COMPARE_WITH_TIMEOUT(tree->invoice_model().rowCount(), 32, ARRIVES_MS);
        place_kept(selected);

        // It deletes one of the two selected: the other stays selected.
        const std::int64_t removed = *selected.begin();
        database::delete_invoice(removed);
        QTRY_COMPARE_WITH_TIMEOUT(tree->invoice_model().rowCount(), 31, ARRIVES_MS);
        place_kept(QSet<std::int64_t>(selected).subtract({removed}));
    }

    void dashboard_follows_other_desks() {
        WindowFixture f([] {
            store_invoice({.number = "INV-A", .date = "2025-02-01", .total = 100});
            store_invoice({.number = "INV-B", .date = "2025-02-02", .total = 50});
        });
        auto* recent = f.find<InvoiceListView>("recent_tree");
        QCOMPARE(f.text("metric_invoice_count"), QStringLiteral("2"));
        click_row(*recent, 1);
        const QSet<std::int64_t> selected = selected_ids(*recent);
        QCOMPARE(selected.size(), 1);

        store_invoice({.number = "INV-C", .date = "2025-02-03", .total = 25.5});
        QTRY_COMPARE_WITH_TIMEOUT(f.text("metric_invoice_count"), QStringLiteral("3"), ARRIVES_MS);
        QCOMPARE(f.text("metric_total_invoiced"), QStringLiteral("$175.50"));
        QCOMPARE(recent->invoice_model().rowCount(), 3);
        QCOMPARE(recent->invoice_model().invoice_at(0).invoice_number, std::string("INV-C"));
        QCOMPARE(selected_ids(*recent), selected);
    }

    void a_typed_invoice_is_left_alone() {
        WindowFixture f;
        f.window().new_invoice();
        f.type_minimal_invoice("Typed Customer");
        app::InvoicePage* page = f.workspace();
        const QString number = f.text("invoice_number");

        store_invoice({.number = "INV-ELSEWHERE"});
        // Well past the settling time of the notice; nothing on the workspace may move.
        QTest::qWait(app::LiveLists::SETTLE_MS * 4);
        QCOMPARE(f.workspace(), page);
        QCOMPARE(f.text("customer_combo"), QStringLiteral("Typed Customer"));
        QCOMPARE(f.text("invoice_number"), number);
        QCOMPARE(f.text("save_state"), QStringLiteral("New unsaved invoice"));
        QVERIFY(f.dialogs().boxes().empty());
    }

    void a_restored_or_replaced_book_is_followed_on() {
        WindowFixture f([] { store_invoice({.number = "INV-KEPT"}); });
        const auto backup = f.home().root() / "before.db";
        database::backup_database(backup);
        f.window().show_history();
        auto* tree = f.find<InvoiceListView>("history_tree");

        store_invoice({.number = "INV-LATER"});
        QTRY_VERIFY_WITH_TIMEOUT(lists(*tree, "INV-LATER"), ARRIVES_MS);
        // Another program restores the backup: the book's file is replaced (locally) or
        // refilled (on the server), and what follows must still be heard.
        database::restore_database(backup);
        QTRY_VERIFY_WITH_TIMEOUT(!lists(*tree, "INV-LATER"), ARRIVES_MS);
        QVERIFY(lists(*tree, "INV-KEPT"));
        store_invoice({.number = "INV-AFTER"});
        QTRY_VERIFY_WITH_TIMEOUT(lists(*tree, "INV-AFTER"), ARRIVES_MS);
        if (test_server_location()) return;

        // A file manager moves another copy over the book's file: a new file, followed too.
        const auto moved = f.home().root() / "moved.db";
        std::filesystem::copy_file(backup, moved);
        std::filesystem::rename(moved, database::database_path());
        QTRY_VERIFY_WITH_TIMEOUT(!lists(*tree, "INV-AFTER"), ARRIVES_MS);
        store_invoice({.number = "INV-LAST"});
        QTRY_VERIFY_WITH_TIMEOUT(lists(*tree, "INV-LAST"), ARRIVES_MS);
    }

    void a_lost_server_connection_is_made_again() {
        if (!test_server_location()) QSKIP("shared books only");
        WindowFixture f;
        f.window().show_history();
        auto* tree = f.find<InvoiceListView>("history_tree");
        store_invoice({.number = "INV-BEFORE"});
        QTRY_VERIFY_WITH_TIMEOUT(lists(*tree, "INV-BEFORE"), ARRIVES_MS);
        // The server ends the window's listening session, as a restart would.
        live_exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                  "WHERE query = 'LISTEN tallyforge_invoices' AND pid <> pg_backend_pid()");
        QTest::qWait(app::LiveLists::SETTLE_MS);
        store_invoice({.number = "INV-AFTER"});
        QTRY_VERIFY_WITH_TIMEOUT(lists(*tree, "INV-AFTER"), 3 * ARRIVES_MS);
        QVERIFY(f.dialogs().boxes().empty());
    }
};

QTEST_MAIN(LiveListsTest)
#include "live_lists_test.moc"
