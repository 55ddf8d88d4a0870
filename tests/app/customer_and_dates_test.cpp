// Typing helps of the workspace: the customer name completes from the known customers as it
// is typed, and each date field (the e-invoice's delivery date too) opens a calendar whose
// picked day is written as YYYY-MM-DD.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/date_picker.h"
#include "core/database.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

// Reads the completer's completion model, which holds only the entries that match the current
// prefix, not the full list of customers.
QStringList offered(QCompleter* completer) {
    QStringList names;
    QAbstractItemModel* model = completer->completionModel();
    for (int r = 0; r < model->rowCount(); ++r) names << model->index(r, 0).data().toString();
    return names;
}

}  // namespace

class CustomerAndDatesTest : public QObject {
    Q_OBJECT
private slots:
    void customer_name_completes_from_known_customers();
    void taking_a_completion_fills_the_details();
    void calendar_writes_the_picked_day_data();
    void calendar_writes_the_picked_day();
};

void CustomerAndDatesTest::customer_name_completes_from_known_customers() {
    WindowFixture f([] {
        database::initialize_database();
        for (const char* name : {"Acme Ltd", "Zenith ACME Works", "Bolt & Co"}) {
            // record_of only builds the record; save_invoice with no items is what writes it to
            // the store.
            InvoiceRecord r = record_of({.number = std::string("INV-") + name, .customer = name});
            r.customer_email = std::string(name, 4) + "@example.com";  // one customer each
            database::save_invoice(r, {});
        }
    });
    f.window().new_invoice();
    auto* combo = f.find<QComboBox>("customer_combo");
    QCompleter* completer = combo->lineEdit()->completer();
    QVERIFY(completer);
    // "acm" matches both names that contain "acme" in any letter case, but not "Bolt & Co".
    f.replace_text(combo, "acm");
    QVERIFY(completer->popup()->isVisible());
    // Any part of the name, any letter case; what was typed stays as typed.
    QCOMPARE(offered(completer), (QStringList{"Acme Ltd", "Zenith ACME Works"}));
    QCOMPARE(f.text("customer_combo"), QStringLiteral("acm"));
    // Typing "x" makes the text "acmx", which no name contains, so the popup closes.
    f.type(combo, "x");
    QVERIFY(!completer->popup()->isVisible());
    // Typing alone fills none of the customer's details; only taking a completion does.
    QCOMPARE(f.text("customer_phone"), QString());
}

void CustomerAndDatesTest::taking_a_completion_fills_the_details() {
    // The phone, e-mail and address expected below are not given here, so they come from what
    // store_invoice writes for the customer.
    WindowFixture f([] { store_invoice({.number = "INV-1", .customer = "Acme Ltd"}); });
    f.window().new_invoice();
    auto* combo = f.find<QComboBox>("customer_combo");
    f.replace_text(combo, "Acm");
    QAbstractItemView* popup = combo->lineEdit()->completer()->popup();
    QVERIFY(popup->isVisible());
    // Down moves to the first offered entry, and Return takes it, as a user would.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(f.text("customer_combo"), QStringLiteral("Acme Ltd"));
    QCOMPARE(f.text("customer_phone"), QStringLiteral("555-0100"));
    QCOMPARE(f.text("customer_email"), QStringLiteral("billing@example.com"));
    QCOMPARE(f.text("customer_address"), QStringLiteral("1 Main Street\nSpringfield"));
}

void CustomerAndDatesTest::calendar_writes_the_picked_day_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("by_keyboard");
    // Three fields, each opened in two ways, give six data rows.
    for (const char* field : {"invoice_date", "due_date", "einvoice_delivery_date"}) {
        QTest::addRow("%s button", field) << QString::fromLatin1(field) << false;
        QTest::addRow("%s Alt+Down", field) << QString::fromLatin1(field) << true;
    }
}

void CustomerAndDatesTest::calendar_writes_the_picked_day() {
    QFETCH(QString, field);
    QFETCH(bool, by_keyboard);
    WindowFixture f;
    f.window().new_invoice();
    // The delivery date field is hidden until the e-invoice details are opened.
    QVERIFY(f.click("einvoice_details_toggle"));  // shows the delivery date
    auto* entry = f.find<QLineEdit>(field);
    f.replace_text(entry, "2025-02-27");
    // No calendar is open before the button or key is used, so the later check proves that it was
    // this step that opened one.
    QVERIFY(!app::open_calendar(entry));
    if (by_keyboard) {
        QTest::keyClick(entry, Qt::Key_Down, Qt::AltModifier);
    } else {
        auto* action = entry->findChild<QAction*>(QStringLiteral("calendar_button"));
        QVERIFY(action);
        QVERIFY(action->text().startsWith(QStringLiteral("Choose ")));
        // The button inside the entry, as the user clicks it.
        QToolButton* button = nullptr;
        // The loop keeps the tool button inside the entry whose default action is the calendar
        // action.
        for (auto* b : entry->findChildren<QToolButton*>())
            if (b->defaultAction() == action) button = b;
        QVERIFY(button);
        WindowFixture::click(button);
    }
    QCalendarWidget* calendar = app::open_calendar(entry);
    QVERIFY(calendar);
    QCOMPARE(calendar->selectedDate(), QDate(2025, 2, 27));  // opens on the typed day
    // Two days on with the arrows, then Return takes it.
    QWidget* days = calendar->findChild<QAbstractItemView*>();
    QVERIFY(days);
    QTest::keyClick(days, Qt::Key_Right);
    // Two days after 2025-02-27 is 2025-03-01, because February 2025 has 28 days, so the arrows
    // also cross a month boundary.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    QCOMPARE(entry->text(), QStringLiteral("2025-03-01"));
    // Taking a day with Return closes the calendar again.
    QVERIFY(!app::open_calendar(entry));
}

QTEST_MAIN(CustomerAndDatesTest)
#include "customer_and_dates_test.moc"
