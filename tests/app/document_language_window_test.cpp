// The workspace's "Document language": each language named in itself, saved with the invoice,
// shown when it is opened, set by a pick of a customer, a change like any other, reached by Tab
// after "Bill to", and fixed on an issued invoice.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/invoice_page.h"
#include "app/item_row.h"
#include "core/database.h"
#include "core/document_state.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

// Stores one invoice with a single 100.00 line, with its document language set directly in the
// record.
std::int64_t store_in(const std::string& number, const std::string& customer,
                      const std::string& language) {
    InvoiceRecord r = record_of({.number = number, .customer = customer});
    r.customer_email = number + "@example.com";  // one customer each
    r.document_language = language;
    return database::save_invoice(r, {{"Consulting", 100.0, 1.0, 100.0, ""}});
}

std::string stored_language(std::int64_t id) {
    return database::get_invoice(id).invoice.record.document_language;
}

// Takes `name` from the customer name's completion, as a user picks it.
void pick_customer(WindowFixture& f, const QString& name) {
    auto* combo = f.find<QComboBox>("customer_combo");
    f.replace_text(combo, name.left(4));
    QAbstractItemView* popup = combo->lineEdit()->completer()->popup();
    QVERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(f.text("customer_combo"), name);
}

}  // namespace

class DocumentLanguageWindowTest : public QObject {
    Q_OBJECT
private slots:
    void the_drop_down_names_each_language_in_itself();
    void a_picked_language_is_saved_and_shown_again();
    void picking_a_customer_sets_the_customers_language();
    void an_issued_invoice_keeps_its_language();
    void a_duplicate_keeps_the_language();
};

void DocumentLanguageWindowTest::the_drop_down_names_each_language_in_itself() {
    WindowFixture f;
    f.window().new_invoice();
    auto* choice = f.find<QComboBox>("document_language");
    QVERIFY(choice);
    // The three languages are listed in a fixed order, each named in its own language and carrying
    // its code as item data.
    QCOMPARE(choice->count(), 3);
    const std::pair<QString, QString> expected[] = {
        {QStringLiteral("English"), QStringLiteral("en")},
        {QStringLiteral("Deutsch"), QStringLiteral("de")},
        {QStringLiteral("Fran\u00e7ais"), QStringLiteral("fr")}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(choice->itemText(i), expected[i].first);
        QCOMPARE(choice->itemData(i).toString(), expected[i].second);
    }
    QCOMPARE(choice->currentData().toString(), QStringLiteral("en"));
    QCOMPARE(choice->accessibleName(), QStringLiteral("Document language"));
    auto* label = f.find<QLabel>("document_language_label");
    // Being the label's buddy lets the label's shortcut move focus to the drop-down.
    QVERIFY(label && label->buddy() == choice);
    // Not inside "Bill to", and reached by Tab between its fields and the first line.
    QVERIFY(!f.find<QWidget>("customer_card")->isAncestorOf(choice));
    // The window is activated first so that keyboard focus changes take effect and can be read
    // back from QApplication::focusWidget.
    f.activate();
    QWidget* description = f.workspace()->item_rows().front()->description();
    choice->setFocus(Qt::TabFocusReason);
    QTest::keyClick(choice, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), description);
    QTest::keyClick(description, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(choice));
}

void DocumentLanguageWindowTest::a_picked_language_is_saved_and_shown_again() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    QVERIFY(f.click("top_save"));
    const std::int64_t id = database::list_invoices().front().id;
    // A new invoice saved without a choice gets "en".
    QCOMPARE(stored_language(id), std::string("en"));
    QVERIFY(!f.workspace()->has_unsaved_changes());

    auto* choice = f.find<QComboBox>("document_language");
    choice->setFocus();
    // Down moves from English at index 0 to Deutsch at index 1, and that counts as an unsaved
    // change.
    QTest::keyClick(choice, Qt::Key_Down);
    QCOMPARE(choice->currentData().toString(), QStringLiteral("de"));
    QVERIFY(f.workspace()->has_unsaved_changes());
    QVERIFY(f.click("top_save"));
    QCOMPARE(stored_language(id), std::string("de"));

    // A new invoice starts again at "en" rather than keeping the last choice.
    f.window().new_invoice();
    QCOMPARE(f.find<QComboBox>("document_language")->currentData().toString(),
             QStringLiteral("en"));
    f.window().load_invoice(id);
    QApplication::processEvents();
    QCOMPARE(f.find<QComboBox>("document_language")->currentData().toString(),
             QStringLiteral("de"));
    // Loading an invoice sets the language without marking the invoice as changed.
    QVERIFY(!f.workspace()->has_unsaved_changes());
}

void DocumentLanguageWindowTest::picking_a_customer_sets_the_customers_language() {
    WindowFixture f([] {
        database::initialize_database();
        store_in("INV-1", "Dupont SA", "fr");
        store_in("INV-2", "Acme Ltd", "en");
    });
    f.window().new_invoice();
    auto* choice = f.find<QComboBox>("document_language");
    pick_customer(f, QStringLiteral("Dupont SA"));
    QCOMPARE(choice->currentData().toString(), QStringLiteral("fr"));
    pick_customer(f, QStringLiteral("Acme Ltd"));
    QCOMPARE(choice->currentData().toString(), QStringLiteral("en"));
    // Dupont SA is picked again last, so the language is back to "fr" before the save.
    pick_customer(f, QStringLiteral("Dupont SA"));
    f.type_minimal_invoice(QStringLiteral("Dupont SA"));
    QVERIFY(f.click("top_save"));
    const auto listed = database::list_invoices("Dupont");
    // The search finds the stored INV-1 and the newly saved invoice, and both are checked for
    // "fr".
    QCOMPARE(listed.size(), std::size_t{2});
    for (const auto& row : listed) QCOMPARE(stored_language(row.id), std::string("fr"));
}

void DocumentLanguageWindowTest::an_issued_invoice_keeps_its_language() {
    std::int64_t id = 0;
    WindowFixture f([&id] {
        database::initialize_database();
        id = store_in("INV-1", "Dupont SA", "fr");
        database::issue_invoice(id);
    });
    f.window().load_invoice(id);
    QApplication::processEvents();
    QVERIFY(f.workspace()->is_final());
    auto* choice = f.find<QComboBox>("document_language");
    QCOMPARE(choice->currentData().toString(), QStringLiteral("fr"));
    choice->setFocus();
    // On an issued invoice, Down and then Up must leave the choice unchanged and mark no change.
    QTest::keyClick(choice, Qt::Key_Down);
    QTest::keyClick(choice, Qt::Key_Up);
    QCOMPARE(choice->currentData().toString(), QStringLiteral("fr"));
    QVERIFY(!f.workspace()->has_unsaved_changes());
}

void DocumentLanguageWindowTest::a_duplicate_keeps_the_language() {
    WindowFixture f([] {
        database::initialize_database();
        store_in("INV-1", "Dupont SA", "fr");
    });
    f.window().show_history();
    QCoreApplication::processEvents();
    auto* tree = f.find<QAbstractItemView>("history_tree");
    // The history holds only INV-1, so row 0 is the invoice to duplicate.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(tree->model()->index(0, 0)).center());
    QVERIFY(f.click("history_duplicate"));
    QVERIFY(f.workspace());
    // The duplicate opens in the workspace with the source's "fr" before it is saved.
    QCOMPARE(f.find<QComboBox>("document_language")->currentData().toString(),
             QStringLiteral("fr"));
    QVERIFY(f.click("top_save"));
    const auto listed = database::list_invoices();
    QCOMPARE(listed.size(), std::size_t{2});
    for (const auto& row : listed) QCOMPARE(stored_language(row.id), std::string("fr"));
}

QTEST_MAIN(DocumentLanguageWindowTest)
#include "document_language_window_test.moc"
