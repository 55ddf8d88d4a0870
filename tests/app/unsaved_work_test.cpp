// Unsaved work driven like a user: leaving a changed invoice or settings card by the sidebar,
// a shortcut or closing the window asks Save, Discard or Cancel; the end of the desktop
// session keeps the invoice as a draft that the next start offers.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "app/einvoice_section.h"
#include "app/invoice_draft.h"
#include "app/item_row.h"
#include "app/line_vat_fields.h"
#include "core/database.h"
#include "core/einvoice_store.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using app::SaveChoice;
using Kind = ShownBox::Kind;

namespace {

// The title each save question in these tests is expected to carry.
const QString TITLE = QStringLiteral("Unsaved changes");

// Turns the recorded boxes into describe() strings, so a failed comparison prints readable text.
QStringList shown(const ScriptedDialogs& d) {
    QStringList all;
    for (const auto& b : d.boxes()) all << describe(b);
    return all;
}

// The expected record of a save question with this text under TITLE.
QString save_question(const QString& text) { return describe({Kind::save_question, TITLE, text}); }

// The first item row of the workspace; the caller must have an invoice page on show.
app::ItemRow& first_row(WindowFixture& f) { return *f.workspace()->item_rows().front(); }

}  // namespace

// Each slot builds its own WindowFixture, so each test starts with a fresh private HOME and no
// scripted answers.
class UnsavedWorkTest : public QObject {
    Q_OBJECT
private slots:
    void untouched_or_restored_forms_leave_without_a_question();
    void every_way_out_asks_about_a_changed_invoice_data();
    void every_way_out_asks_about_a_changed_invoice();
    void the_three_answers();
    void a_failed_save_keeps_the_page();
    void clear_all_asks_only_its_own_question();
    void settings_cards_with_edits_ask_and_save_together();
    void switching_books_asks_about_the_other_cards();
    void session_end_keeps_a_draft_offered_at_the_next_start();
    void a_declined_draft_is_gone();
};

void UnsavedWorkTest::untouched_or_restored_forms_leave_without_a_question() {
    WindowFixture f;
    // Stored before the window loads it, with one item row that matches the total of 50.
    const std::int64_t id =
        store_invoice({.number = "INV-OPEN", .total = 50, .items = {{"Work", 50, 1, 50, ""}}});
    // Leaving an untouched new invoice through History must ask nothing; an unscripted question
    // would show up in the box list checked at the end.
    f.window().new_invoice();
    QVERIFY(f.click("nav_history"));
    f.window().load_invoice(id);
    // Typed and typed back is no change; the settings page untouched neither.
    QVERIFY(!f.workspace()->has_unsaved_changes());
    QWidget* phone = f.find("customer_phone");
    phone->setFocus();
    // End puts the cursor after the stored phone number, so the typed 9 is appended and Backspace
    // removes exactly that character.
    QTest::keyClick(phone, Qt::Key_End);
    f.type(phone, "9");
    QVERIFY(f.workspace()->has_unsaved_changes());
    // Backspace restores the loaded text, which must count as no change again.
    QTest::keyClick(phone, Qt::Key_Backspace);
    QVERIFY(f.click("nav_settings"));
    QVERIFY(f.click("nav_dashboard"));
    // An empty list means no box was shown at all. Any save question here would have gone
    // unanswered, cancelled, and kept the page.
    QCOMPARE(shown(f.dialogs()).join(" | "), QString());
    QCOMPARE(f.window().current_page(), QStringLiteral("dashboard"));
}

// Four kinds of change times five ways out give 20 rows, named like "row ctrl_f".
void UnsavedWorkTest::every_way_out_asks_about_a_changed_invoice_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("way_out");
    for (const char* change : {"field", "row", "einvoice", "saved_then_typed"})
        for (const char* way : {"nav_dashboard", "nav_invoice", "ctrl_n", "ctrl_f", "close"})
            QTest::addRow("%s %s", change, way)
                << QString::fromLatin1(change) << QString::fromLatin1(way);
}

void UnsavedWorkTest::every_way_out_asks_about_a_changed_invoice() {
    QFETCH(QString, change);
    QFETCH(QString, way_out);
    WindowFixture f;
    f.window().new_invoice();
    // Read before the change, so the expected question names the number the form shows.
    const QString number = f.text("invoice_number");
    if (change == "field") {
        f.set("notes_text", "Call first");
    } else if (change == "row") {
        QVERIFY(f.click("add_product"));
    } else if (change == "einvoice") {
        EinvoiceDetails details;
        details.buyer_reference = "04011000-12345-67";
        f.workspace()->einvoice_section()->set_details(details);
    } else {
        // A saved invoice must ask again once edited. It is saved first, the save's boxes are
        // forgotten, and then the quantity is changed.
        f.type_minimal_invoice();
        QVERIFY(f.click("top_save"));
        f.dialogs().forget();
        f.replace_text(first_row(f).quantity(), "3");
    }
    // Cancel keeps everything as it was.
    if (way_out == "close") {
        QVERIFY(!f.window().close());
    } else if (way_out.startsWith("ctrl_")) {
        // The key click goes to the window; a way ending in n picks Ctrl+N, otherwise Ctrl+F.
        QTest::keyClick(&f.window(), way_out.endsWith('n') ? Qt::Key_N : Qt::Key_F,
                        Qt::ControlModifier);
    } else {
        QVERIFY(f.click(way_out));
    }
    QCOMPARE(shown(f.dialogs()),
             QStringList{save_question(QStringLiteral("Save changes to invoice %1?").arg(number))});
    QCOMPARE(f.dialogs().unanswered(), 1);  // answered by cancelling
    QCOMPARE(f.window().current_page(), QStringLiteral("invoice"));
    QVERIFY(f.window().isVisible());
    QVERIFY(f.workspace()->has_unsaved_changes());
}

void UnsavedWorkTest::the_three_answers() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice("Kept Ltd");
    const QString number = f.text("invoice_number");

    // A scripted Cancel behaves like no answer but is not counted as unanswered; the page and the
    // typed customer must stay.
    f.dialogs().answer_save(SaveChoice::cancel);
    QVERIFY(f.click("nav_history"));
    QCOMPARE(f.text("customer_combo"), QStringLiteral("Kept Ltd"));

    // Save stores the invoice quietly, then the page goes.
    f.dialogs().forget();
    f.dialogs().answer_save(SaveChoice::save);
    QVERIFY(f.click("nav_history"));
    QCOMPARE(shown(f.dialogs()),
             QStringList{save_question(QStringLiteral("Save changes to invoice %1?").arg(number))});
    QCOMPARE(f.window().current_page(), QStringLiteral("history"));
    // Exactly one stored row shows that the Save answer stored the invoice once, with the typed
    // customer.
    const auto stored = database::list_invoices();
    QCOMPARE(stored.size(), std::size_t{1});
    QCOMPARE(stored.front().customer_name, std::string("Kept Ltd"));

    // Discard leaves the stored invoice as it was.
    f.window().load_invoice(stored.front().id);
    f.set("customer_combo", "Changed Ltd");
    f.dialogs().forget();
    f.dialogs().answer_save(SaveChoice::discard);
    // Discard lets close succeed. The only box is the question, and the stored customer is still
    // Kept Ltd afterwards.
    QVERIFY(f.window().close());
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(database::get_invoice(stored.front().id).invoice.record.customer_name,
             std::string("Kept Ltd"));
}

void UnsavedWorkTest::a_failed_save_keeps_the_page() {
    WindowFixture f;
    f.window().new_invoice();
    // Notes alone change the form but leave the business name empty, so the save chosen from the
    // question fails its checks.
    f.set("notes_text", "No customer yet");
    f.dialogs().answer_save(SaveChoice::save);
    QVERIFY(f.click("nav_dashboard"));
    // First comes the save question, then the error box from the failed save attempt.
    QCOMPARE(shown(f.dialogs()).size(), 2);
    QCOMPARE(shown(f.dialogs()).at(1),
             describe({Kind::error, "Cannot save invoice", "Business name is required."}));
    // A failed save acts like Cancel: the page and its text stay, and nothing is stored.
    QCOMPARE(f.window().current_page(), QStringLiteral("invoice"));
    QCOMPARE(f.text("notes_text"), QStringLiteral("No customer yet"));
    QVERIFY(database::list_invoices().empty());
}

void UnsavedWorkTest::clear_all_asks_only_its_own_question() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    // Yes to the clear confirmation. No save question may follow, even though the form held
    // unsaved work.
    f.dialogs().answer_question(true);
    QVERIFY(f.click("top_clear"));
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(f.dialogs().boxes().front().title, QStringLiteral("Clear invoice form"));
    QCOMPARE(f.text("customer_combo"), QString());
}

void UnsavedWorkTest::settings_cards_with_edits_ask_and_save_together() {
    WindowFixture f;
    QVERIFY(f.click("nav_settings"));
    f.set("settings_business_name", "Edited Business");
    f.set("settings_seller_city", "Berlin");
    // One card's Save leaves the other card's edits unsaved, and leaving still asks.
    QVERIFY(f.click("save_settings"));
    // Only the business name is stored at this point; the city remains a pending edit on the other
    // card.
    QCOMPARE(database::load_settings()->business_name, std::string("Edited Business"));
    f.dialogs().forget();
    // With no answer queued the question cancels, so the page stays on settings and Berlin is
    // still typed.
    QVERIFY(f.click("nav_dashboard"));
    QCOMPARE(shown(f.dialogs()),
             QStringList{save_question(QStringLiteral("Save changes to the settings?"))});
    QCOMPARE(f.window().current_page(), QStringLiteral("settings"));
    QCOMPARE(f.text("settings_seller_city"), QStringLiteral("Berlin"));

    // Due days joins the pending city edit, and one Save answer must store both cards.
    f.set("settings_default_due_days", "14");
    f.dialogs().forget();
    f.dialogs().answer_save(SaveChoice::save);
    QTest::keyClick(&f.window(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});  // no "Settings saved" boxes
    QCOMPARE(f.window().current_page(), QStringLiteral("invoice"));
    // The city is read from the e-invoice settings and the due days from the main settings row,
    // which shows that both cards were saved.
    QCOMPARE(database::load_einvoice_settings().seller_city, std::string("Berlin"));
    QCOMPARE(database::load_settings()->default_due_days, std::int64_t{14});

    // Edits that cannot be saved keep the page, with the card's own error box.
    QVERIFY(f.click("nav_settings"));
    // A comma decimal fails the tax rate check, so the save chosen from the question fails and the
    // page stays.
    f.set("settings_default_tax_rate", "7,5");
    f.dialogs().forget();
    f.dialogs().answer_save(SaveChoice::save);
    QVERIFY(f.click("nav_history"));
    // Index 1 because the save question is recorded first and the card's error second.
    QCOMPARE(shown(f.dialogs()).at(1), describe({Kind::error, "Invalid settings",
                                                 "Default tax rate must contain a valid number."}));
    QCOMPARE(f.window().current_page(), QStringLiteral("settings"));
    QCOMPARE(f.text("settings_default_tax_rate"), QStringLiteral("7,5"));
}

void UnsavedWorkTest::switching_books_asks_about_the_other_cards() {
    WindowFixture f;
    QVERIFY(f.click("nav_settings"));
    f.set("settings_business_phone", "555-0100");
    // Cancelled: nothing moves, the edit stays.
    QVERIFY(f.click("books_switch"));
    QCOMPARE(shown(f.dialogs()),
             QStringList{save_question(QStringLiteral("Save changes to the settings?"))});
    QCOMPARE(f.window().current_page(), QStringLiteral("settings"));
    QCOMPARE(f.text("settings_business_phone"), QStringLiteral("555-0100"));
    // Saved into the books on show before they are switched.
    f.dialogs().forget();
    f.dialogs().answer_save(SaveChoice::save);
    QVERIFY(f.click("books_switch"));
    QCOMPARE(database::load_settings()->business_phone, std::string("555-0100"));
    QCOMPARE(f.window().current_page(), QStringLiteral("dashboard"));
}

void UnsavedWorkTest::session_end_keeps_a_draft_offered_at_the_next_start() {
    WindowFixture f;
    const std::int64_t id =
        store_invoice({.number = "INV-DRAFT", .total = 50, .items = {{"Work", 50, 1, 50, ""}}});
    // The stored updated_at, used later to check that the restored draft still refers to the
    // reading it was based on.
    const std::string stored_at = database::get_invoice(id).invoice.updated_at;
    f.window().load_invoice(id);
    f.set("customer_combo", "Draft Customer");
    f.replace_text(first_row(f).unit_price(), "12,50");  // kept as typed, not as a number
    // Adds a second row with its own description and quantity, so the draft must keep more than
    // one row.
    QVERIFY(f.click("add_hourly"));
    f.replace_text(f.workspace()->item_rows().back()->description(), "Labour");
    f.replace_text(f.workspace()->item_rows().back()->quantity(), "2");
    EinvoiceDetails details;
    details.buyer_city = "Hamburg";
    f.workspace()->einvoice_section()->set_details(details);
    InvoiceVat vat;
    // The first line keeps default VAT fields and the second has a rate of 7; the 5 percent
    // allowance adds a document-level part to compare.
    vat.lines = {LineVat{}, LineVat{7.0, "S", "", "HUR"}};
    AllowanceCharge discount;
    discount.percent = 5.0;
    discount.reason = "Early payment";
    vat.allowances_charges.push_back(discount);
    f.workspace()->set_vat(vat);
    vat.rates_per_line = true;  // turned on by the line with a rate of its own
    // Snapshots of the form as it stands, compared with the reopened window further down.
    const app::FormValues typed = f.workspace()->form_values();
    const auto typed_lines = f.workspace()->line_texts();

    // Stands for the end of the desktop session; a draft file must exist afterwards.
    f.window().keep_unsaved_work();
    QVERIFY(std::filesystem::exists(app::draft_path()));
    QVERIFY(f.window().close());  // the session's close asks nothing
    QCOMPARE(shown(f.dialogs()), QStringList());
    // The stored invoice is unchanged; the edits exist only in the draft file.
    QCOMPARE(database::get_invoice(id).invoice.record.customer_name, std::string("Acme Ltd"));

    // Yes to the offer the next window makes when it starts.
    f.dialogs().answer_question(true);
    // A second window on the same private HOME and dialogs picks up the draft as a new start
    // would.
    app::Tallyforge next(f.dialogs());
    next.show();
    QApplication::processEvents();
    // The offer is the only box shown, and accepting it removes the draft file.
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(describe(f.dialogs().boxes().front()),
             describe({Kind::question, "Unsaved invoice",
                       "The invoice INV-DRAFT was not saved when the desktop session ended.\n\n"
                       "Open it to go on with it? (No discards it.)"}));
    QVERIFY(!std::filesystem::exists(app::draft_path()));
    app::InvoicePage* page = next.invoice_page();
    QVERIFY(page);
    QVERIFY(page->form_values() == typed);
    QVERIFY(page->line_texts() == typed_lines);
    QCOMPARE(page->einvoice_section()->details().buyer_city, std::string("Hamburg"));
    QVERIFY(page->vat() == vat);
    QCOMPARE(page->item_rows().back()->vat_fields()->rate()->text(), QStringLiteral("7"));
    // The restored page stays tied to the stored invoice's id and updated_at, so saving updates
    // that row instead of adding a new one.
    QCOMPARE(page->current_invoice_id(), std::optional<std::int64_t>(id));
    QCOMPARE(page->reading().updated_at, std::optional<std::string>(stored_at));
    QVERIFY(page->has_unsaved_changes());
    QCOMPARE(page->save_state(), QStringLiteral("Unsaved invoice brought back"));
    // The draft is work on the stored invoice: fixing the amount and saving updates it.
    f.dialogs().forget();
    // The price kept as typed with a comma is replaced with a dotted number before saving.
    WindowFixture::replace_text(page->item_rows().front()->unit_price(), "12.50");
    // On failure the message lists every box that was shown.
    QVERIFY2(page->save_invoice(true), qPrintable(shown(f.dialogs()).join(" | ")));
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
    QCOMPARE(database::get_invoice(id).invoice.record.customer_name, std::string("Draft Customer"));
}

void UnsavedWorkTest::a_declined_draft_is_gone() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    f.window().keep_unsaved_work();
    // No to the offer: the next window starts on the dashboard and the draft file is deleted.
    f.dialogs().answer_question(false);
    {
        // The scope ensures the second window is destroyed before the file check and before the
        // fixture's window goes on.
        app::Tallyforge next(f.dialogs());
        next.show();
        QApplication::processEvents();
        QCOMPARE(next.current_page(), QStringLiteral("dashboard"));
    }
    QVERIFY(!std::filesystem::exists(app::draft_path()));
    // An unchanged invoice keeps no draft at all.
    f.dialogs().forget();
    f.window().new_invoice();
    f.window().keep_unsaved_work();
    QVERIFY(!std::filesystem::exists(app::draft_path()));
}

// Runs every slot under the application object that QTest creates.
QTEST_MAIN(UnsavedWorkTest)
#include "unsaved_work_test.moc"
