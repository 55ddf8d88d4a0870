// One invoice's whole road through the window, as a user walks it: typed in the workspace,
// saved, exported as a PDF, seen on the dashboard and in the history, duplicated, marked
// paid, and brought back by a restore of a backup taken on the way.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <filesystem>

#include "app/invoice_list_view.h"
#include "core/database.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using app::InvoiceListModel;
using app::InvoiceListView;

namespace {

QString cell(InvoiceListView* tree, int row, int column) {
    return tree->model()->index(row, column).data().toString();
}

void select_row(InvoiceListView* tree, int row) {
    const QPoint at = tree->visualRect(tree->model()->index(row, 0)).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
}

bool any_label_shows(WindowFixture& f, const QString& text) {
    for (QLabel* label : f.window().findChildren<QLabel*>())
        if (label->isVisibleTo(&f.window()) && label->text() == text) return true;
    return false;
}

}  // namespace

class InvoiceRoadTest : public QObject {
    Q_OBJECT
private slots:
    void one_invoice_from_typing_to_restore() {
        WindowFixture f;
        const auto path = [&](const char* name) {
            return QString::fromStdString((f.home().root() / name).string());
        };

        // Typed and saved with Ctrl+S.
        QVERIFY(f.click("nav_invoice"));
        QVERIFY(f.workspace());
        f.type_minimal_invoice(QStringLiteral("Road Customer"));
        QVERIFY(f.set("tax_rate", "10"));
        QCOMPARE(f.text("total"), QStringLiteral("$110.00"));
        QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.text("save_state").startsWith("Saved "));
        const QString number = f.text("invoice_number");
        QCOMPARE(database::list_invoices().size(), std::size_t{1});

        // Exported: saved quietly again, then written where the dialog said.
        f.dialogs().forget();
        f.dialogs().answer_file(path("road.pdf"));
        QVERIFY(f.click("top_pdf"));
        QFile pdf(path("road.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        QCOMPARE(database::list_invoices().size(), std::size_t{1});

        // On the dashboard: the figures and the recent list.
        QVERIFY(f.click("nav_dashboard"));
        QApplication::processEvents();
        auto* recent = f.find<InvoiceListView>("recent_tree");
        QVERIFY(recent);
        QCOMPARE(recent->model()->rowCount(), 1);
        QCOMPARE(cell(recent, 0, InvoiceListModel::Number), number);
        QCOMPARE(cell(recent, 0, InvoiceListModel::Total), QStringLiteral("$110.00"));
        QVERIFY(any_label_shows(f, QStringLiteral("$110.00")));

        // A backup taken now, from the settings page.
        QVERIFY(f.click("nav_settings"));
        f.dialogs().answer_file(path("road-backup.db"));
        QVERIFY(f.click("backup_db"));
        QVERIFY(std::filesystem::exists(f.home().root() / "road-backup.db"));

        // In the history: duplicated into a new invoice of its own, then marked paid.
        QVERIFY(f.click("nav_history"));
        QApplication::processEvents();
        auto* history = f.find<InvoiceListView>("history_tree");
        QVERIFY(history);
        select_row(history, 0);
        QVERIFY(f.click("history_duplicate"));
        QVERIFY(f.workspace());
        QVERIFY(!f.workspace()->current_invoice_id());
        QVERIFY(f.text("invoice_number") != number);
        QCOMPARE(f.text("customer_combo"), QStringLiteral("Road Customer"));
        QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(database::list_invoices().size(), std::size_t{2});

        QVERIFY(f.click("nav_history"));
        QApplication::processEvents();
        history = f.find<InvoiceListView>("history_tree");
        select_row(history, 0);
        f.dialogs().answer_question(true);
        QVERIFY(f.click("history_mark_paid"));
        QCOMPARE(cell(history, 0, InvoiceListModel::Status), QStringLiteral("Paid"));
        QCOMPARE(cell(history, 0, InvoiceListModel::Balance), QStringLiteral("$0.00"));

        // The restore brings back the moment of the backup: one unpaid invoice.
        QVERIFY(f.click("nav_settings"));
        f.dialogs().answer_file(path("road-backup.db"));
        f.dialogs().answer_question(true);
        QVERIFY(f.click("restore_db"));
        QCOMPARE(f.window().current_page(), QStringLiteral("dashboard"));
        const auto rows = database::list_invoices();
        QCOMPARE(rows.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(rows[0].invoice_number), number);
        QCOMPARE(QString::fromStdString(rows[0].status), QStringLiteral("Unpaid"));
        for (const auto& box : f.dialogs().boxes())
            QVERIFY2(box.kind != ShownBox::Kind::error, qPrintable(box.title + ": " + box.text));
    }
};

QTEST_MAIN(InvoiceRoadTest)
#include "invoice_road_test.moc"
