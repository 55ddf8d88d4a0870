// The invoice workspace driven like a user: a fresh invoice and its defaults, typing,
// saving and reopening, the order of the strict checks, the status box, the save failures,
// clearing, the customer pick and opening stored invoices.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "app/date_check.h"
#include "app/item_row.h"
#include "core/database.h"
#include "core/sqlite_connection.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;

namespace {

// The separator, with spaces on both sides, that the status texts put between their parts.
const QString BULLET = QStringLiteral(" \u2022 ");

// The one box shown since the dialogs were last cleared, as "kind: title: text".
QString only_box(const ScriptedDialogs& d) {
    // When there is not exactly one box, the count and every box are returned instead, e.g. "0
    // boxes: ". A failed comparison then shows what really appeared.
    if (d.boxes().size() != 1) {
        QStringList all;
        for (const auto& b : d.boxes()) all << describe(b);
        return QStringLiteral("%1 boxes: %2").arg(d.boxes().size()).arg(all.join(" | "));
    }
    return describe(d.boxes().front());
}

// Builds the expected description in the same "kind: title: text" form as only_box, so the two can
// be compared as strings.
QString error_box(const QString& title, const QString& text) {
    return describe({Kind::error, title, text});
}

// Returns a reference into the current row list; it must be fetched again after rows are added or
// removed.
app::ItemRow& row(WindowFixture& f, std::size_t i) { return *f.workspace()->item_rows().at(i); }

}  // namespace

class WorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    void built_page_before_filling();
    void fresh_invoice_takes_the_settings_defaults_data();
    void fresh_invoice_takes_the_settings_defaults();
    void typed_invoice_is_saved_and_reopened();
    void strict_checks_stop_at_the_first_failure_in_fixed_order();
    void accepted_dates_are_stored_as_typed();
    void date_check_data();
    void date_check();
    void status_box_follows_the_amounts();
    void status_follows_the_balance_as_shown();
    void hand_picked_derived_status_is_stored_by_the_rule();
    void duplicate_invoice_number_is_refused();
    void a_number_taken_by_another_desk_is_offered_anew();
    void save_over_a_change_made_elsewhere_is_refused();
    void save_in_the_same_second_as_another_desk_is_refused();
    void other_store_failures_show_save_failed();
    void clear_all_asks_before_starting_afresh();
    void picking_a_customer_fills_the_details();
    void opening_shows_stored_status_or_the_rule();
    void opening_a_missing_invoice_keeps_the_page();
    void unreadable_store_is_reported_once_and_the_form_goes_on();
    void store_without_settings_table_still_proposes_a_number();
};

// show_invoice_page builds the page without starting a fresh invoice, so these are the widgets'
// built-in values rather than the settings defaults.
void WorkspaceTest::built_page_before_filling() {
    WindowFixture f([] {
        WindowFixture::store_settings([](SettingsRecord& s) {
            s.business_name = "Harbour Tools";
            s.currency_symbol = "EUR ";
            s.default_tax_rate = 8.25;
        });
    });
    f.window().show_invoice_page();
    // Building runs no recalculation: the fixed dollar sign stays until the first one.
    for (const char* figure : {"subtotal", "tax_amount", "total", "balance"})
        QCOMPARE(f.text(figure), QStringLiteral("$0.00"));
    // The built page shows "0" and "0.00" where a fresh invoice shows empty fields; the next test
    // relies on that difference.
    QCOMPARE(f.text("tax_rate"), QStringLiteral("0"));
    QCOMPARE(f.text("discount"), QStringLiteral("0.00"));
    QCOMPARE(f.text("amount_paid"), QStringLiteral("0.00"));
    QCOMPARE(f.text("status"), QStringLiteral("Unpaid"));
    QCOMPARE(f.text("business_name"), QStringLiteral("Harbour Tools"));
    QCOMPARE(f.text("invoice_number"), QString());
    QCOMPARE(f.text("save_state"), QString());
    QVERIFY(f.workspace()->item_rows().empty());
    // The first edit triggers the first recalculation, which picks up the stored "EUR " symbol.
    f.set("discount", "1");
    QCOMPARE(f.text("subtotal"), QStringLiteral("EUR 0.00"));
}

// The first row pairs a zero default tax with an empty tax field. The second shows that a set rate
// and due period are copied into the fresh invoice.
void WorkspaceTest::fresh_invoice_takes_the_settings_defaults_data() {
    QTest::addColumn<double>("tax_rate");
    QTest::addColumn<int>("due_days");
    QTest::addColumn<QString>("tax_text");
    QTest::addColumn<int>("days_after_today");
    QTest::newRow("no default tax, default due period") << 0.0 << 30 << "" << 30;
    QTest::newRow("8.25 %, 14 days") << 8.25 << 14 << "8.25" << 14;
}

void WorkspaceTest::fresh_invoice_takes_the_settings_defaults() {
    QFETCH(double, tax_rate);
    QFETCH(int, due_days);
    QFETCH(QString, tax_text);
    QFETCH(int, days_after_today);
    WindowFixture f([&] {
        WindowFixture::store_settings([&](SettingsRecord& s) {
            s.business_name = "Harbour Tools";
            s.default_tax_rate = tax_rate;
            s.default_due_days = due_days;
            s.payment_terms = "Net 14";
            s.currency_symbol = "EUR ";
        });
    });
    // Navigating to the invoice page fills a fresh invoice, unlike show_invoice_page in the
    // previous test.
    QVERIFY(f.click("nav_invoice"));
    QVERIFY(f.workspace());
    const QDate today = QDate::currentDate();
    QCOMPARE(f.text("page_title"), QStringLiteral("Invoice Workspace"));
    QCOMPARE(f.text("quick_status"), QStringLiteral("Ctrl+S to save") + BULLET + "Zelvio");
    QCOMPARE(f.text("business_name"), QStringLiteral("Harbour Tools"));
    // With an empty store, the proposed number is "INV-", today's date as yyyyMMdd, and the first
    // sequence number "-0001".
    QCOMPARE(f.text("invoice_number"),
             QStringLiteral("INV-") + today.toString("yyyyMMdd") + QStringLiteral("-0001"));
    QCOMPARE(f.text("invoice_date"), today.toString(Qt::ISODate));
    QCOMPARE(f.text("due_date"), today.addDays(days_after_today).toString(Qt::ISODate));
    QCOMPARE(f.text("tax_rate"), tax_text);
    // Discount and amount paid start empty on a fresh invoice, not "0.00" as on the page built in
    // built_page_before_filling.
    QCOMPARE(f.text("discount"), QString());
    QCOMPARE(f.text("amount_paid"), QString());
    QCOMPARE(f.text("status"), QStringLiteral("Unpaid"));
    QCOMPARE(f.text("customer_combo"), QString());
    QCOMPARE(f.text("terms_text"), QStringLiteral("Net 14"));
    QCOMPARE(f.text("save_state"), QStringLiteral("New unsaved invoice"));
    QCOMPARE(f.text("powered_by"), QStringLiteral("Powered by Zelvio"));
    for (const char* figure : {"subtotal", "tax_amount", "total", "balance"})
        QCOMPARE(f.text(figure), QStringLiteral("EUR 0.00"));
    QCOMPARE(f.workspace()->item_rows().size(), std::size_t{1});
    // No id exists until the first successful save; saving without an id stores a new invoice.
    QCOMPARE(f.workspace()->current_invoice_id(), std::nullopt);
    QVERIFY(f.dialogs().boxes().empty());
}

void WorkspaceTest::typed_invoice_is_saved_and_reopened() {
    WindowFixture f([] {
        WindowFixture::store_settings([](SettingsRecord& s) {
            s.business_name = "Harbour Tools";
            s.business_address = "1 Quay Road";
            s.website = "harbour.example";
        });
    });
    QVERIFY(f.click("nav_invoice"));
    QVERIFY(f.set("customer_combo", QStringLiteral("Büro Müller")));
    // The spaces around the phone are trimmed when stored; see the check on customer_phone further
    // down.
    QVERIFY(f.set("customer_phone", QStringLiteral(" 555-0100 ")));
    QVERIFY(f.set("customer_email", QStringLiteral("buero@example.com")));
    // The trailing newline of the address is dropped when stored, while the inner line break is
    // kept.
    QVERIFY(f.set("customer_address", QStringLiteral("Hauptstraße 5\n10115 Berlin\n")));
    f.replace_text(row(f, 0).description(), QStringLiteral("Garden hose"));
    f.replace_text(row(f, 0).unit_price(), QStringLiteral("12.50"));
    f.replace_text(row(f, 0).quantity(), QStringLiteral("3"));
    QCOMPARE(f.text_of(row(f, 0).total()), QStringLiteral("$37.50"));
    QVERIFY(f.click("add_product"));
    f.replace_text(row(f, 1).description(), QStringLiteral("Labor"));
    // A price typed with a currency sign and thousands separator is read as 1040, so this row
    // totals 1040 × 1.5 = 1560.
    f.replace_text(row(f, 1).unit_price(), QStringLiteral("$1,040"));
    f.replace_text(row(f, 1).quantity(), QStringLiteral("1.5"));
    f.replace_text(row(f, 1).receipt(), QStringLiteral("R-7"));
    QVERIFY(f.set("tax_rate", QStringLiteral("7.5")));
    QVERIFY(f.set("discount", QStringLiteral("5")));
    QVERIFY(f.set("amount_paid", QStringLiteral("20")));
    QVERIFY(f.set("notes_text", QStringLiteral("Thanks!")));
    // 37.5 + 1560 = 1597.5; tax 119.8125; total 1712.3125; balance 1692.3125.
    QCOMPARE(f.text("subtotal"), QStringLiteral("$1,597.50"));
    // The labels round to cents, while the stored record keeps the unrounded 119.8125, as checked
    // below.
    QCOMPARE(f.text("tax_amount"), QStringLiteral("$119.81"));
    QCOMPARE(f.text("total"), QStringLiteral("$1,712.31"));
    QCOMPARE(f.text("balance"), QStringLiteral("$1,692.31"));
    // 20 paid against a positive balance gives Partial.
    QCOMPARE(f.text("status"), QStringLiteral("Partial"));
    const QString number = f.text("invoice_number");

    QVERIFY(f.click("top_save"));
    QCOMPARE(only_box(f.dialogs()),
             describe({Kind::information, "Invoice saved", "The invoice was saved successfully."}));
    // The save state is a zero-padded 12-hour time with AM or PM, the bullet, and the saved
    // number, for example "Saved 09:05 PM" followed by the bullet and the number.
    QVERIFY(QRegularExpression(QStringLiteral("^Saved (0[1-9]|1[0-2]):[0-5][0-9] (AM|PM)") +
                               BULLET + QRegularExpression::escape(number) + "$")
                .match(f.text("save_state"))
                .hasMatch());
    QCOMPARE(f.text("quick_status"), QStringLiteral("Saved locally") + BULLET + number);

    const auto listed = database::list_invoices();
    QCOMPARE(listed.size(), std::size_t{1});
    // The invoice is read back straight from the store, so these checks cover what was written,
    // not what the form shows.
    const auto stored = database::get_invoice(listed.front().id);
    const InvoiceRecord& r = stored.invoice.record;
    QCOMPARE(QString::fromStdString(r.customer_name), QStringLiteral("Büro Müller"));
    QCOMPARE(r.customer_phone, std::string("555-0100"));
    QCOMPARE(QString::fromStdString(r.customer_address), QStringLiteral("Hauptstraße 5\n10115 Berlin"));
    QCOMPARE(r.business_address, std::string("1 Quay Road"));
    QCOMPARE(r.business_website, std::string("harbour.example"));
    QCOMPARE(r.subtotal, 1597.5);
    QCOMPARE(r.tax_amount, 119.8125);
    QCOMPARE(r.total.value(), 1712.3125);
    QCOMPARE(r.balance_due.value(), 1692.3125);
    QCOMPARE(r.status, std::string("Partial"));
    QCOMPARE(r.notes, std::string("Thanks!"));
    QCOMPARE(stored.items.size(), std::size_t{2});
    QCOMPARE(stored.items[1].description, std::string("Labor"));
    QCOMPARE(stored.items[1].unit_price, 1040.0);
    QCOMPARE(stored.items[1].receipt_number, std::string("R-7"));

    // Away and back: the stored invoice fills the form again.
    QTest::keyClick(&f.window(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(f.text("customer_combo").isEmpty());
    f.window().load_invoice(listed.front().id);
    // An opened invoice is labelled "Editing " and its number, not with a save time.
    QCOMPARE(f.text("save_state"), QStringLiteral("Editing ") + number);
    QCOMPARE(f.text("customer_combo"), QStringLiteral("Büro Müller"));
    QCOMPARE(f.text("customer_address"), QStringLiteral("Hauptstraße 5\n10115 Berlin"));
    QCOMPARE(f.text_of(row(f, 0).unit_price()), QStringLiteral("12.50"));
    QCOMPARE(f.text_of(row(f, 0).quantity()), QStringLiteral("3"));
    // Loaded prices are reformatted to two decimals without separators, so the typed "$1,040"
    // comes back as "1040.00".
    QCOMPARE(f.text_of(row(f, 1).unit_price()), QStringLiteral("1040.00"));
    QCOMPARE(f.text_of(row(f, 1).quantity()), QStringLiteral("1.5"));
    QCOMPARE(f.text("tax_rate"), QStringLiteral("7.5"));
    QCOMPARE(f.text("discount"), QStringLiteral("5.00"));
    QCOMPARE(f.text("amount_paid"), QStringLiteral("20.00"));
    QCOMPARE(f.text("total"), QStringLiteral("$1,712.31"));

    // Saving the opened invoice updates it rather than storing a second one.
    f.dialogs().forget();
    QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    // Still one stored invoice: the open invoice's id turns the save into an update.
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
}

// Each case spoils a minimal valid invoice, often in more than one way. The expected sentence is
// the first failure in the fixed order: invoice date, due date, business name, invoice number,
// customer name, item rows, tax rate, discount, amount paid, and finally overflow.
void WorkspaceTest::strict_checks_stop_at_the_first_failure_in_fixed_order() {
    struct Case {
        const char* name;
        std::function<void(WindowFixture&)> spoil;
        QString sentence;
    };
    const auto add_row = [](WindowFixture& f, const QString& desc, const QString& price,
                            const QString& qty) {
        f.click(QStringLiteral("add_product"));
        auto& r = *f.workspace()->item_rows().back();
        f.replace_text(r.description(), desc);
        f.replace_text(r.unit_price(), price);
        f.replace_text(r.quantity(), qty);
    };
    const std::vector<Case> cases = {
        {"bad invoice date before everything",
         [](WindowFixture& f) {
             // Three failures at once: the invoice date is reported ahead of the empty business
             // name and the bad tax rate.
             f.set("invoice_date", "2025/03/01");
             f.set("business_name", "");
             f.set("tax_rate", "x");
         },
         "Invoice date must use YYYY-MM-DD."},
        {"empty invoice date", [](WindowFixture& f) { f.set("invoice_date", "  "); },
         "Invoice date must use YYYY-MM-DD."},
        {"30th of February", [](WindowFixture& f) { f.set("due_date", "2025-02-30"); },
         "Due date must use YYYY-MM-DD."},
        {"business name before customer",
         [](WindowFixture& f) {
             // A business name of only spaces counts as empty, and it is reported before the empty
             // customer name.
             f.set("business_name", " ");
             f.set("customer_combo", "");
         },
         "Business name is required."},
        {"invoice number", [](WindowFixture& f) { f.set("invoice_number", ""); },
         "Invoice number is required."},
        {"customer name", [](WindowFixture& f) { f.set("customer_combo", "  "); },
         "Customer name is required."},
        {"description of row 2 before price of row 3",
         [&](WindowFixture& f) {
             // Rows are checked one at a time, so row 2's blank description stops the save before
             // row 3's unreadable price is reached.
             add_row(f, "", "5", "1");
             add_row(f, "Parts", "abc", "1");
         },
         "Every item row must have a description."},
        {"negative price before blank description",
         [&](WindowFixture& f) { add_row(f, "", "-3", "1"); }, "Unit price cannot be negative."},
        {"quantity not a number", [&](WindowFixture& f) { add_row(f, "Parts", "2", "two"); },
         "Quantity must contain a valid number."},
        {"negative quantity", [&](WindowFixture& f) { add_row(f, "Parts", "2", "-1"); },
         "Quantity cannot be negative."},
        {"hourly row without hours",
         [](WindowFixture& f) { f.click(QStringLiteral("add_hourly")); },
         "Item quantity must be greater than zero."},
        {"tax rate before discount",
         [](WindowFixture& f) {
             // The percent sign makes the rate unreadable, and the rate is reported before the
             // unreadable discount.
             f.set("tax_rate", "7.5%");
             f.set("discount", "abc");
         },
         "Tax rate must contain a valid number."},
        {"discount", [](WindowFixture& f) { f.set("discount", "abc"); },
         "Discount must contain a valid number."},
        {"amount paid", [](WindowFixture& f) { f.set("amount_paid", "-1"); },
         "Amount paid cannot be negative."},
        {"amounts whose product overflows",
         [&](WindowFixture& f) { add_row(f, "Everything", "1e300", "1e300"); },
         "The amounts are too large to add up."},
        {"tax that overflows", [](WindowFixture& f) { f.set("tax_rate", "1e307"); },
         "The amounts are too large to add up."},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case, so no earlier case's rows, settings or saved invoices affect
        // the next.
        WindowFixture f;
        f.window().new_invoice();
        f.type_minimal_invoice();
        c.spoil(f);
        // Boxes from the typing are dropped, so only the box raised by the save is compared.
        f.dialogs().forget();
        QVERIFY2(f.click("bottom_save"), c.name);
        // On failure the message names the case and the box that actually appeared.
        QVERIFY2(only_box(f.dialogs()) == error_box("Cannot save invoice", c.sentence),
                 qPrintable(QString::fromLatin1(c.name) + " -> " + only_box(f.dialogs())));
        // A refused save stores nothing and leaves the page as a new unsaved invoice with no id.
        QVERIFY2(database::list_invoices().empty(), c.name);
        QCOMPARE(f.text("save_state"), QStringLiteral("New unsaved invoice"));
        QCOMPARE(f.workspace()->current_invoice_id(), std::nullopt);
    }
}

// Accepted dates are stored trimmed but otherwise as typed: basic, extended and week forms are not
// rewritten. An empty due date and a due date before the invoice date both pass.
void WorkspaceTest::accepted_dates_are_stored_as_typed() {
    struct Case {
        QString invoice_date, due_date;
        std::string stored_invoice_date, stored_due_date;
    };
    const std::vector<Case> cases = {
        {"2025-03-01", "", "2025-03-01", ""},
        {" 20250301 ", "2025-02-01", "20250301", "2025-02-01"},  // due before invoice date
        {"2025-W10-3", "2025W10", "2025-W10-3", "2025W10"},
    };
    // One fixture serves all cases. Each new_invoice starts again, and current_invoice_id then
    // refers to the invoice just saved.
    WindowFixture f;
    for (const auto& c : cases) {
        f.window().new_invoice();
        f.type_minimal_invoice();
        f.set("invoice_date", c.invoice_date);
        f.set("due_date", c.due_date);
        f.dialogs().forget();
        QVERIFY(f.click("top_save"));
        QCOMPARE(only_box(f.dialogs()), describe({Kind::information, "Invoice saved",
                                                  "The invoice was saved successfully."}));
        const auto stored = database::get_invoice(*f.workspace()->current_invoice_id());
        QCOMPARE(stored.invoice.record.invoice_date, c.stored_invoice_date);
        QCOMPARE(stored.invoice.record.due_date, c.stored_due_date);
        // The field keeps what was typed.
        QCOMPARE(f.text("invoice_date"), c.invoice_date);
    }
}

void WorkspaceTest::date_check_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Calendar and ISO week dates are accepted in basic or extended form, but not a mix of the
    // two. 2024 is a leap year and 2025 is not. Year 0000 is refused. 2026 has a week 53 and 2025
    // does not. Digits other than ASCII, a time part and a trailing newline are all refused.
    const std::pair<const char*, bool> cases[] = {
        {"2025-03-01", true},  {"20250301", true},     {"2024-02-29", true},
        {"2025-02-29", false}, {"2025-02-30", false},  {"2025-13-01", false},
        {"0000-01-01", false}, {"0001-01-01", true},   {"2025-3-1", false},
        {"2025-0301", false},  {"202503-01", false},   {"2025/03/01", false},
        {"2025-W01", true},    {"2025W01", true},      {"2025-W01-7", true},
        {"2025W017", true},    {"2025-W01-8", false},  {"2025-W01-0", false},
        {"2025-W00", false},   {"2026-W53", true},     {"2025-W53", false},
        {"2025-W011", false},  {"2025W01-1", false},   {"2025-03-01T10:00", false},
        {"9999-12-31", true},  {"9999-W52-5", true},   {"9999-W52-6", false},  // 1 Jan 10000
        {"9999W527", false},
        {"", false},           {"२०२५-०३-०१", false},  {"2025-03-01\n", false},
    };
    // QTest rows need a non-empty name, so the empty string is listed as "(empty)".
    for (const auto& [text, accepted] : cases)
        QTest::newRow(text[0] ? text : "(empty)") << QString::fromUtf8(text) << accepted;
}

void WorkspaceTest::date_check() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // The check takes a UTF-8 std::string, which is how the non-ASCII digits reach it.
    QCOMPARE(app::is_iso_date(text.toStdString()), accepted);
}

void WorkspaceTest::status_box_follows_the_amounts() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();  // one row of 100.00
    QCOMPARE(f.text("status"), QStringLiteral("Unpaid"));
    // 40 paid of 100 gives Partial and a balance of 60.
    f.set("amount_paid", "40");
    QCOMPARE(f.text("status"), QStringLiteral("Partial"));
    QCOMPARE(f.text("balance"), QStringLiteral("$60.00"));
    f.set("amount_paid", "100");
    QCOMPARE(f.text("status"), QStringLiteral("Paid"));
    QCOMPARE(f.text("balance"), QStringLiteral("$0.00"));
    f.set("amount_paid", "0");
    QCOMPARE(f.text("status"), QStringLiteral("Unpaid"));

    // A discount above subtotal plus tax: total 0, and never "Paid".
    f.set("discount", "150");
    QCOMPARE(f.text("total"), QStringLiteral("$0.00"));
    // Total and balance are both 0, but money was paid, so the rule gives Partial rather than
    // Paid, and the balance does not go negative.
    f.set("amount_paid", "5");
    QCOMPARE(f.text("status"), QStringLiteral("Partial"));
    QCOMPARE(f.text("balance"), QStringLiteral("$0.00"));
    f.set("discount", "0");

    // A chosen word stays whatever the amounts do; picking one recalculates nothing.
    auto* status = f.find<QComboBox>("status");
    // Picking Overdue by index marks the status as chosen by hand, so later amount changes leave
    // it alone.
    status->setCurrentIndex(status->findText("Overdue"));
    QCOMPARE(f.text("status"), QStringLiteral("Overdue"));
    // Even a fully paid balance of $0.00 does not replace the chosen word.
    f.set("amount_paid", "100");
    QCOMPARE(f.text("status"), QStringLiteral("Overdue"));
    QCOMPARE(f.text("balance"), QStringLiteral("$0.00"));
}

// The word never contradicts the balance on screen: one line of 13.33 at 7.5 % is 14.32975.
void WorkspaceTest::status_follows_the_balance_as_shown() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    f.replace_text(row(f, 0).unit_price(), QStringLiteral("13.33"));
    f.set("tax_rate", "7.5");
    // 14.32975 − 14.325 = 0.00475, which shows as $0.00, so the word is Paid.
    f.set("amount_paid", "14.325");
    QCOMPARE(f.text("balance"), QStringLiteral("$0.00"));
    QCOMPARE(f.text("status"), QStringLiteral("Paid"));
    // 14.32975 − 14.32 = 0.00975, which shows as $0.01, so the word is Partial.
    f.set("amount_paid", "14.32");
    QCOMPARE(f.text("balance"), QStringLiteral("$0.01"));
    QCOMPARE(f.text("status"), QStringLiteral("Partial"));

    // Saved with the same word, and the amounts as computed, unrounded.
    f.set("amount_paid", "14.325");
    QVERIFY(f.click("top_save"));
    const InvoiceRecord r =
        database::get_invoice(*f.workspace()->current_invoice_id()).invoice.record;
    QCOMPARE(r.status, std::string("Paid"));
    // The expected total is written as the same expression so that it matches the stored double
    // exactly: 14.32975, not rounded to cents.
    QCOMPARE(r.total.value(), 13.33 + 13.33 * 7.5 / 100);
    QCOMPARE(r.amount_paid, 14.325);
}

void WorkspaceTest::hand_picked_derived_status_is_stored_by_the_rule() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    // Typing the word in the box marks nothing as chosen and runs no recalculation, so the save
    // applies the rule. With nothing paid, the rule gives Unpaid.
    f.set("status", "Paid");  // typed over the box: no recalculation runs
    QCOMPARE(f.text("status"), QStringLiteral("Paid"));
    QVERIFY(f.click("top_save"));
    QCOMPARE(database::get_invoice(*f.workspace()->current_invoice_id()).invoice.record.status,
             std::string("Unpaid"));
    // The form keeps the typed word even though the store holds the rule's word.
    QCOMPARE(f.text("status"), QStringLiteral("Paid"));
}

void WorkspaceTest::duplicate_invoice_number_is_refused() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    const QString first_number = f.text("invoice_number");
    QVERIFY(f.click("top_save"));

    f.window().new_invoice();
    f.type_minimal_invoice("Other Customer");
    f.set("invoice_number", first_number);
    f.dialogs().forget();
    // The scripted dialogs answer the coming question with No.
    f.dialogs().answer_question(false);
    QVERIFY(f.click("top_save"));
    // The refusal offers the next free number; declined, nothing changes.
    const QString next = first_number.left(first_number.size() - 4) + QStringLiteral("0002");
    QCOMPARE(only_box(f.dialogs()),
             describe({Kind::question, "Duplicate invoice number",
                       "That invoice number already exists.\n\nUse " + next + " instead and save?"}));
    // Declining the offer leaves the number, the store and the unsaved state untouched.
    QCOMPARE(f.text("invoice_number"), first_number);
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
    QCOMPARE(f.text("save_state"), QStringLiteral("New unsaved invoice"));
    QCOMPARE(f.workspace()->current_invoice_id(), std::nullopt);
}

void WorkspaceTest::a_number_taken_by_another_desk_is_offered_anew() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice("Typed Customer");
    f.set("notes_text", "Typed before the other desk saved");
    const QString proposed = f.text("invoice_number");
    // Another desk, proposed the same number, saves first; then one more number goes.
    InvoiceRecord other;
    other.invoice_number = proposed.toStdString();
    other.invoice_date = f.text("invoice_date").toStdString();
    other.business_name = "Other Desk";
    other.customer_name = "Their Customer";
    // The first record takes the number the form was offered, with no items.
    database::save_invoice(other, {});
    // generate_invoice_number gives the next free number for the date, so a second number is taken
    // before the save.
    other.invoice_number = database::generate_invoice_number(other.invoice_date);
    database::save_invoice(other, {});
    // After two records the free number is the third in sequence, so the offer must not reuse the
    // form's stale proposal.
    const QString free = QString::fromStdString(database::generate_invoice_number(other.invoice_date));
    QVERIFY(free != proposed);

    // Yes is answered in advance, so the save retries under the offered number.
    f.dialogs().answer_question(true);
    QVERIFY(f.click("top_save"));
    // Two boxes appear in order: the duplicate question, then the saved confirmation.
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{2});
    QCOMPARE(describe(f.dialogs().boxes().front()),
             describe({Kind::question, "Duplicate invoice number",
                       "That invoice number already exists.\n\nUse " + free + " instead and save?"}));
    QCOMPARE(describe(f.dialogs().boxes().back()),
             describe({Kind::information, "Invoice saved", "The invoice was saved successfully."}));
    // The typed invoice is stored under the free number, and the form still holds it all.
    QCOMPARE(f.text("invoice_number"), free);
    QVERIFY(f.text("save_state").endsWith(BULLET + free));
    const auto id = f.workspace()->current_invoice_id();
    QVERIFY(id.has_value());
    const InvoiceRecord stored = database::get_invoice(*id).invoice.record;
    QCOMPARE(QString::fromStdString(stored.invoice_number), free);
    QCOMPARE(stored.customer_name, std::string("Typed Customer"));
    QCOMPARE(f.text("customer_combo"), QStringLiteral("Typed Customer"));
    QCOMPARE(f.text("notes_text"), QStringLiteral("Typed before the other desk saved"));
    // Three invoices: the two from the other desk and the typed one.
    QCOMPARE(database::list_invoices().size(), std::size_t{3});
}

void WorkspaceTest::save_over_a_change_made_elsewhere_is_refused() {
    WindowFixture f;
    // Another program's save, as the store sees it: other content and a later time stamp.
    const auto change_elsewhere = [](std::int64_t id, const char* customer, const char* at) {
        database::Connection db(database::database_path());
        db.prepare("UPDATE invoices SET customer_name = ?1, updated_at = ?2 WHERE id = ?3")
            .bind(1, std::string(customer))
            .bind(2, std::string(at))
            .bind(3, id)
            .run();
    };
    const auto stored_customer = [](std::int64_t id) {
        return database::get_invoice(id).invoice.record.customer_name;
    };

    // Typed, saved, and saved again: the page's own saves never count as changes elsewhere.
    f.window().new_invoice();
    f.type_minimal_invoice("First Customer");
    QVERIFY(f.click("top_save"));
    const std::int64_t typed_id = f.workspace()->current_invoice_id().value();
    QVERIFY(f.set("notes_text", "Second save"));
    // A second save from the same page is not refused: the page follows the revision its own saves
    // produce.
    QVERIFY(f.click("top_save"));
    f.dialogs().forget();

    // Changed elsewhere while the typed invoice stays open: refused, nothing overwritten, the
    // form keeps what was typed.
    change_elsewhere(typed_id, "Changed Elsewhere", "2030-01-02T03:04:05");
    QVERIFY(f.set("customer_combo", "Typed Over"));
    QVERIFY(f.click("top_save"));
    // The refusal shows the other change's time with the "T" replaced by a space.
    QCOMPARE(only_box(f.dialogs()),
             error_box("Cannot save invoice",
                       "This invoice was changed elsewhere at 2030-01-02 03:04:05. Reopen it to "
                       "see the changes, or save it as a new invoice."));
    // The refused save overwrote nothing: the store still holds the other desk's customer.
    QCOMPARE(stored_customer(typed_id), std::string("Changed Elsewhere"));
    QCOMPARE(f.text("customer_combo"), QStringLiteral("Typed Over"));

    // Opened from the store, changed elsewhere, saved: refused the same way. Reopened, the
    // newer version saves.
    f.window().load_invoice(typed_id);
    change_elsewhere(typed_id, "Third Desk", "2030-01-02T03:04:06");
    QVERIFY(f.set("customer_combo", "From This Desk"));
    f.dialogs().forget();
    QVERIFY(f.click("top_save"));
    // One box, the refusal. The store still holds the third desk's value below.
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(stored_customer(typed_id), std::string("Third Desk"));
    // Loading again picks up the newer revision, so the same edit now saves.
    f.window().load_invoice(typed_id);
    QVERIFY(f.set("customer_combo", "From This Desk"));
    f.dialogs().forget();
    QVERIFY(f.click("top_save"));
    QVERIFY2(f.dialogs().boxes().front().kind == Kind::information,
             qPrintable(only_box(f.dialogs())));
    QCOMPARE(stored_customer(typed_id), std::string("From This Desk"));
    // Every successful save updated the one record; none stored a second invoice.
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
}

// The page keeps the revision it opened: another desk's save within the same second (same
// time stamp) is noticed all the same.
void WorkspaceTest::save_in_the_same_second_as_another_desk_is_refused() {
    WindowFixture f;
    // Stored with one item of 10, and opened on the page before anything else changes.
    const std::int64_t id = tallyforge::testing::store_invoice(
        {.number = "INV-1", .customer = "Opened Here", .items = {{"Work", 10, 1, 10, ""}}});
    f.window().load_invoice(id);
    // The revision and stamp as the page saw them when it opened the invoice.
    const database::InvoiceReading opened{database::get_invoice(id).invoice.revision,
                                          database::get_invoice(id).invoice.updated_at};
    // The other desk saves with the matching reading, so its save succeeds and raises the
    // revision.
    database::save_invoice(tallyforge::testing::record_of({.number = "INV-1", .customer = "Other Desk"}),
                           {{"Work", 10, 1, 10, ""}}, id, opened);
    {
        database::Connection db(database::database_path());
        // Puts the old stamp back on every row (there is only one here). Only the revision now
        // differs, as if both saves fell in the same second.
        db.prepare("UPDATE invoices SET updated_at = ?1").bind(1, *opened.updated_at).run();
    }
    QVERIFY(f.set("customer_combo", "This Desk"));
    f.dialogs().forget();
    QVERIFY(f.click("top_save"));
    // Index 10 is the separator after "YYYY-MM-DD"; the message shows a space there.
    std::string when = *opened.updated_at;
    when[10] = ' ';
    QCOMPARE(only_box(f.dialogs()),
             error_box("Cannot save invoice",
                       "This invoice was changed elsewhere at " + QString::fromStdString(when) +
                           ". Reopen it to see the changes, or save it as a new invoice."));
    QCOMPARE(database::get_invoice(id).invoice.record.customer_name, std::string("Other Desk"));
    f.dialogs().forget();

    // Reopened, it saves, and saves again: the page follows its own revisions.
    f.window().load_invoice(id);
    QVERIFY(f.set("customer_combo", "This Desk"));
    QVERIFY(f.click("top_save"));
    QVERIFY(f.set("notes_text", "Again"));
    f.dialogs().forget();
    QVERIFY(f.click("top_save"));
    QVERIFY2(f.dialogs().boxes().front().kind == Kind::information,
             qPrintable(only_box(f.dialogs())));
    // Four revisions: the first store, the other desk's save and the two saves here. The refused
    // save added none.
    QCOMPARE(database::get_invoice(id).invoice.revision, 4);
}

void WorkspaceTest::other_store_failures_show_save_failed() {
    WindowFixture f;
    {
        database::Connection db(database::database_path());
        // The trigger aborts every insert with its own message, so a new invoice cannot be stored
        // while the save checks themselves all pass.
        db.exec(
            "CREATE TRIGGER frozen BEFORE INSERT ON invoices "
            "BEGIN SELECT RAISE(ABORT, 'invoices are frozen'); END;");
    }
    f.window().new_invoice();
    f.type_minimal_invoice();
    QVERIFY(f.click("top_save"));
    // The store's message follows the fixed sentence after a blank line.
    QCOMPARE(only_box(f.dialogs()),
             error_box("Save failed", "The invoice could not be saved.\n\ninvoices are frozen"));
    QCOMPARE(f.text("save_state"), QStringLiteral("New unsaved invoice"));
}

void WorkspaceTest::clear_all_asks_before_starting_afresh() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice("Kept Customer");
    QVERIFY(f.click("top_save"));
    const auto saved_id = f.workspace()->current_invoice_id();
    f.dialogs().forget();

    const ShownBox question{Kind::question, "Clear invoice form",
                            "Clear the current form and start a fresh invoice?\n\n"
                            "Saved invoices in Invoice History will not be deleted."};
    // The scripted answer is No, so the clear is called off and the saved invoice stays open.
    f.dialogs().answer_question(false);
    QVERIFY(f.click("top_clear"));
    QCOMPARE(only_box(f.dialogs()), describe(question));
    QCOMPARE(f.text("customer_combo"), QStringLiteral("Kept Customer"));
    QCOMPARE(f.workspace()->current_invoice_id(), saved_id);

    f.dialogs().forget();
    f.dialogs().answer_question(true);
    // The bottom button asks the same question. Answered Yes, it starts a fresh invoice.
    QVERIFY(f.click("bottom_clear"));
    QCOMPARE(only_box(f.dialogs()), describe(question));
    QCOMPARE(f.text("customer_combo"), QString());
    QCOMPARE(f.text("save_state"),
             QStringLiteral("Form cleared") + BULLET + QStringLiteral("fresh invoice ready"));
    // The first number is taken by the saved invoice, so the fresh one is offered "-0002".
    QCOMPARE(f.text("invoice_number"),
             QStringLiteral("INV-") + QDate::currentDate().toString("yyyyMMdd") + "-0002");
    QCOMPARE(f.workspace()->current_invoice_id(), std::nullopt);

    f.type_minimal_invoice("New Customer");
    QVERIFY(f.click("top_save"));
    QCOMPARE(database::list_invoices().size(), std::size_t{2});
    // Clearing the form deleted nothing: the earlier invoice keeps its customer.
    QCOMPARE(database::get_invoice(*saved_id).invoice.record.customer_name,
             std::string("Kept Customer"));
}

void WorkspaceTest::picking_a_customer_fills_the_details() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice("Acme Ltd");
    f.set("customer_phone", "555-0199");
    f.set("customer_email", "ap@acme.example");
    f.set("customer_address", "7 Mill Lane");
    QVERIFY(f.click("top_save"));

    f.window().new_invoice();
    auto* combo = f.find<QComboBox>("customer_combo");
    // The combo lists customers of saved invoices; after one save it holds exactly Acme Ltd.
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("Acme Ltd"));
    // Typing the name fills nothing.
    f.set("customer_combo", "Acme Ltd");
    QCOMPARE(f.text("customer_phone"), QString());
    // Picking it from the open list does.
    f.set("customer_combo", "");
    combo->showPopup();
    // showPopup may open the list asynchronously, so this waits until the view is visible.
    QTRY_VERIFY(combo->view()->isVisible());
    // Down moves to the only entry and Return picks it, going through the same path as a pick with
    // the mouse.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    // The pick and the filled details arrive through events, so this waits for the text before
    // checking the other fields.
    QTRY_COMPARE(f.text("customer_combo"), QStringLiteral("Acme Ltd"));
    QCOMPARE(f.text("customer_phone"), QStringLiteral("555-0199"));
    QCOMPARE(f.text("customer_email"), QStringLiteral("ap@acme.example"));
    QCOMPARE(f.text("customer_address"), QStringLiteral("7 Mill Lane"));
}

void WorkspaceTest::opening_shows_stored_status_or_the_rule() {
    WindowFixture f;
    // Saves straight to the store with one item at the given price and the given status word.
    const auto store = [](const std::string& number, double price, double paid,
                          const std::string& status) {
        InvoiceRecord r;
        r.invoice_number = number;
        r.invoice_date = "2025-03-01";
        r.business_name = "Harbour Tools";
        r.customer_name = "Acme Ltd";
        r.subtotal = price;
        r.total = price;
        r.amount_paid = paid;
        r.status = status;
        return database::save_invoice(r, {{"Work", price, 1, price, ""}});
    };
    // Void is stored with the invoice fully paid, to see whether opening keeps the stored word.
    const auto void_id = store("INV-V", 100, 100, "Void");
    const auto zero_id = store("INV-Z", 0, 0, "Unpaid");
    // Marking a zero invoice paid still leaves the rule's word, as checked below.
    database::mark_invoice_paid(zero_id);

    f.window().load_invoice(void_id);
    // A stored Void is shown as it is, not replaced by the rule's Paid.
    QCOMPARE(f.text("status"), QStringLiteral("Void"));
    QCOMPARE(f.text("amount_paid"), QStringLiteral("100.00"));
    f.window().load_invoice(zero_id);
    QCOMPARE(f.text("status"), QStringLiteral("Unpaid"));
    // Nothing to pay: marking it paid gives the rule's word too.
    QCOMPARE(database::get_invoice(zero_id).invoice.record.status, std::string("Unpaid"));
    QVERIFY(f.dialogs().boxes().empty());
}

void WorkspaceTest::opening_a_missing_invoice_keeps_the_page() {
    WindowFixture f;
    QCOMPARE(f.window().current_page(), QStringLiteral("dashboard"));
    // No invoice has id 4242 in the empty store.
    f.window().load_invoice(4242);
    QCOMPARE(only_box(f.dialogs()), error_box("Open failed", "Invoice not found."));
    // A failed open leaves the window on the page it was on.
    QCOMPARE(f.window().current_page(), QStringLiteral("dashboard"));
    QCOMPARE(f.text("page_title"), QStringLiteral("Dashboard"));
}

void WorkspaceTest::unreadable_store_is_reported_once_and_the_form_goes_on() {
    WindowFixture f([] {
        WindowFixture::store_settings([](SettingsRecord& s) {
            s.business_name = "Harbour Tools";
            s.currency_symbol = "EUR ";
        });
    });
    {
        // For the lifetime of this block the store points at a file that is not a database;
        // leaving the block points it back.
        StoreRedirect broken(write_not_a_database(f.home().root() / "broken.db"));
        f.dialogs().forget();
        QVERIFY(f.click("nav_invoice"));
        // Building the page and filling the fresh invoice both fail to read: one box.
        const QString broken_text =
            QString::fromStdString(not_a_database_text(f.home().root() / "broken.db"));
        // Building the page and filling the invoice both fail, yet only one box appears, carrying
        // the store's own text.
        QCOMPARE(only_box(f.dialogs()), error_box("Cannot load invoice workspace", broken_text));
        QVERIFY(f.workspace());
        QCOMPARE(f.text("invoice_number"), QString());
        QCOMPARE(f.text("business_name"), QString());
        // Without settings, the due date still falls 30 days ahead and the dollar sign is used.
        QCOMPARE(f.text("due_date"), QDate::currentDate().addDays(30).toString(Qt::ISODate));
        QCOMPARE(f.text("save_state"), QStringLiteral("New unsaved invoice"));

        // Typing, adding and removing rows go on, with the plain dollar sign.
        f.dialogs().forget();
        f.type_minimal_invoice();
        f.set("invoice_number", "INV-X");
        QCOMPARE(f.text("subtotal"), QStringLiteral("$100.00"));
        QVERIFY(f.click("add_product"));
        QCOMPARE(f.text_of(row(f, 1).total()), QStringLiteral("$0.00"));
        // Removing the added row still works with the store unreadable, and it raises no box.
        WindowFixture::click(row(f, 1).remove_button());
        QApplication::processEvents();
        QCOMPARE(f.workspace()->item_rows().size(), std::size_t{1});
        QVERIFY(f.dialogs().boxes().empty());

        // Picking a customer says why nothing was filled.
        f.workspace()->_customer_selected(QStringLiteral("Acme Ltd"));
        QCOMPARE(only_box(f.dialogs()), error_box("Cannot load customer", broken_text));
        QCOMPARE(f.text("customer_phone"), QString());

        // Saving reports the store's failure and keeps the form.
        f.dialogs().forget();
        QVERIFY(f.click("top_save"));
        QCOMPARE(only_box(f.dialogs()),
                 error_box("Save failed", "The invoice could not be saved.\n\n" + broken_text));
        // The failed save leaves no id, so the later save below stores a new invoice.
        QCOMPARE(f.workspace()->current_invoice_id(), std::nullopt);
    }
    // With the store back, the same form saves.
    f.dialogs().forget();
    // The same form, still filled, saves once the store is readable again.
    QVERIFY(f.click("top_save"));
    QCOMPARE(only_box(f.dialogs()),
             describe({Kind::information, "Invoice saved", "The invoice was saved successfully."}));
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
    // The figures keep the dollar sign until the next recalculation reads the restored settings.
    QCOMPARE(f.text("subtotal"), QStringLiteral("$100.00"));  // the next change shows EUR
    f.set("discount", "1");
    QCOMPARE(f.text("subtotal"), QStringLiteral("EUR 100.00"));
}

void WorkspaceTest::store_without_settings_table_still_proposes_a_number() {
    // A restored file needs only an invoices table; the settings table comes at the next start.
    WindowFixture f;
    const auto partial = f.home().root() / "partial.db";
    // The temporary connection creates the file with only an invoices table and closes at the end
    // of the statement.
    database::Connection(partial).exec(
        "CREATE TABLE invoices (id INTEGER PRIMARY KEY, invoice_number TEXT)");
    StoreRedirect redirect(partial);
    f.dialogs().forget();
    QVERIFY(f.click("nav_invoice"));
    // Reading the missing settings table raises one box whose text mentions the table.
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(f.dialogs().boxes().front().title, QStringLiteral("Cannot load invoice workspace"));
    QVERIFY2(f.dialogs().boxes().front().text.contains("settings"),
             qPrintable(f.dialogs().boxes().front().text));
    // The number is still proposed from the invoices table alone.
    QCOMPARE(f.text("invoice_number"),
             QStringLiteral("INV-") + QDate::currentDate().toString("yyyyMMdd") + "-0001");
    // Without settings, the tax rate stays empty and the figures use the dollar sign.
    QCOMPARE(f.text("tax_rate"), QString());
    QCOMPARE(f.text("subtotal"), QStringLiteral("$0.00"));
}

// Creates the application and runs each slot listed in WorkspaceTest in declaration order.
QTEST_MAIN(WorkspaceTest)
#include "workspace_test.moc"
