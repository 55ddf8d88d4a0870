// The menu and the desktop's usual keys: F10 and Alt open the menu, whose entries name
// their keys; Ctrl+Q quits (asking about unsaved work), Ctrl+P hands the invoice's PDF to the
// desktop, F1 shows the help, Ctrl+Z brings the last removed line back.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "app/item_row.h"
#include "core/database.h"
#include "support/file_opener.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;

namespace {

// Null unless a QMenu is the active popup.
QMenu* open_menu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void close_menu() {
    if (QMenu* menu = open_menu()) menu->close();
}

// Keys go to the window itself, with Ctrl as the default modifier.
void press(WindowFixture& f, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(&f.window(), key, modifiers);
}

}  // namespace

class MainMenuTest : public QObject {
    Q_OBJECT
private slots:
    void f10_and_alt_open_the_menu_with_its_keys();
    void entries_act_like_their_keys();
    void quit_asks_about_unsaved_work();
    void print_hands_the_pdf_to_the_desktop();
    void help_lists_the_shortcuts_and_first_steps();
    void undo_brings_the_removed_line_back_in_place();
};

void MainMenuTest::f10_and_alt_open_the_menu_with_its_keys() {
    WindowFixture f;
    QVERIFY(f.find<QPushButton>("main_menu_button"));
    press(f, Qt::Key_F10, Qt::NoModifier);
    QMenu* menu = open_menu();
    QVERIFY(menu);
    QCOMPARE(menu->accessibleName(), QStringLiteral("Menu"));
    QStringList entries;
    // Mnemonic ampersands are stripped and separators skipped; an entry without a shortcut ends in
    // a trailing space, as "Dashboard " shows.
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            entries << a->text().remove('&') + " " +
                           a->shortcut().toString(QKeySequence::PortableText);
    QCOMPARE(entries,
             (QStringList{"New invoice Ctrl+N", "Save invoice Ctrl+S", "Issue invoice\u2026 Ctrl+I",
                          "Print invoice\u2026 Ctrl+P",
                          "Undo remove line Ctrl+Z", "Dashboard ", "Invoice history Ctrl+F",
                          "Settings ", "Help F1", "Quit Ctrl+Q"}));
    // The first entry is highlighted as soon as the menu opens.
    QCOMPARE(menu->activeAction(), menu->actions().front());
    // Away from the workspace its own entries are greyed out while the menu is open.
    QVERIFY(!menu->actions().at(1)->isEnabled());
    close_menu();
    QVERIFY(!open_menu());

    // Alt pressed and released alone opens it; Alt with another key does not.
    QTest::keyClick(&f.window(), Qt::Key_Alt);
    QVERIFY(open_menu());
    close_menu();
    // Holding Alt while pressing Down, then releasing it, must not count as a lone Alt press.
    QTest::keyPress(&f.window(), Qt::Key_Alt);
    QTest::keyClick(&f.window(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyRelease(&f.window(), Qt::Key_Alt);
    QVERIFY(!open_menu());
}

void MainMenuTest::entries_act_like_their_keys() {
    WindowFixture f;
    // Looks each action up by object name and fails with that name when it is missing.
    const auto trigger = [&](const char* name) {
        auto* action = f.window().findChild<QAction*>(QLatin1String(name));
        QVERIFY2(action, name);
        action->trigger();
    };
    trigger("action_new_invoice");
    QCOMPARE(f.window().current_page(), QStringLiteral("invoice"));
    f.type_minimal_invoice();
    trigger("action_save_invoice");
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
    trigger("action_history");
    QCOMPARE(f.window().current_page(), QStringLiteral("history"));
    trigger("action_settings");
    QCOMPARE(f.window().current_page(), QStringLiteral("settings"));
    trigger("action_dashboard");
    QCOMPARE(f.window().current_page(), QStringLiteral("dashboard"));
    // Save does nothing away from the workspace, as Ctrl+S.
    f.dialogs().forget();
    trigger("action_save_invoice");
    QVERIFY(f.dialogs().boxes().size() == 0);
}

void MainMenuTest::quit_asks_about_unsaved_work() {
    WindowFixture f;
    f.window().new_invoice();
    f.set("notes_text", "Not yet saved");
    // With no answer queued the save question counts as cancelled, so the window stays open.
    press(f, Qt::Key_Q);
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(f.dialogs().boxes().front().kind, Kind::save_question);
    QVERIFY(f.window().isVisible());  // cancelled

    // The queued discard answer lets the second Ctrl+Q close the window without saving.
    f.dialogs().answer_save(app::SaveChoice::discard);
    press(f, Qt::Key_Q);
    QVERIFY(!f.window().isVisible());
}

void MainMenuTest::print_hands_the_pdf_to_the_desktop() {
    // The opener records each URL handed to the desktop in its opened list.
    FileOpener opener;
    WindowFixture f;
    press(f, Qt::Key_P);  // nothing to print on the dashboard
    QVERIFY(opener.opened.isEmpty());

    f.window().new_invoice();
    f.type_minimal_invoice();
    press(f, Qt::Key_P);
    // Printing saves the new invoice first without showing any box.
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{0});  // saved quietly, no dialogs
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
    QCOMPARE(opener.opened.size(), 1);
    QFile pdf(opener.opened.front().toLocalFile());
    QVERIFY(pdf.fileName().endsWith(".pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The handed-over file starts with the PDF signature; it is then deleted.
    QCOMPARE(pdf.read(4), QByteArray("%PDF"));
    pdf.remove();

    // An invoice that fails its checks is not printed.
    f.set("customer_combo", "");
    press(f, Qt::Key_P);
    QCOMPARE(opener.opened.size(), 1);
    QCOMPARE(describe(f.dialogs().boxes().back()),
             describe({Kind::error, "Cannot save invoice", "Customer name is required."}));
}

void MainMenuTest::help_lists_the_shortcuts_and_first_steps() {
    WindowFixture f;
    press(f, Qt::Key_F1, Qt::NoModifier);
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    const ShownBox& box = f.dialogs().boxes().front();
    QCOMPARE(box.title, QStringLiteral("Tallyforge help"));
    // Each listed part must appear in the help text; the failure message names the missing one.
    for (const char* part :
         {"First steps", "Ctrl+N", "Ctrl+S", "Ctrl+P", "Ctrl+Z", "Ctrl+F", "Ctrl+Q", "F10", "F1"})
        QVERIFY2(box.text.contains(QLatin1String(part)), part);
}

void MainMenuTest::undo_brings_the_removed_line_back_in_place() {
    WindowFixture f;
    f.window().new_invoice();
    app::InvoicePage* page = f.workspace();
    // Two added rows plus the new invoice's first row make three, as the count of two after one
    // removal confirms.
    QVERIFY(f.click("add_product"));
    QVERIFY(f.click("add_product"));
    const char* texts[][2] = {{"First", "10"}, {"Second", "20"}, {"Third", "30"}};
    for (std::size_t i = 0; i < 3; ++i) {
        WindowFixture::replace_text(page->item_rows()[i]->description(), texts[i][0]);
        WindowFixture::replace_text(page->item_rows()[i]->unit_price(), texts[i][1]);
    }
    // Removing the middle row leaves 10 + 30, a subtotal of $40.00.
    WindowFixture::click(page->item_rows()[1]->remove_button());
    QCOMPARE(page->item_rows().size(), std::size_t{2});
    QCOMPARE(f.text("subtotal"), QStringLiteral("$40.00"));

    // Focus on a button, not a text field, so Ctrl+Z reaches the window's undo.
    f.find("add_product")->setFocus();
    press(f, Qt::Key_Z);
    QCOMPARE(page->item_rows().size(), std::size_t{3});
    QStringList shown;
    for (const auto& row : page->item_rows())
        shown << row->description()->text() + " " + row->unit_price()->text();
    QCOMPARE(shown, (QStringList{"First 10", "Second 20", "Third 30"}));
    // With the row restored in its place the subtotal is 10 + 20 + 30 = $60.00.
    QCOMPARE(f.text("subtotal"), QStringLiteral("$60.00"));
    // Focus moves to the restored row's description.
    QCOMPARE(QApplication::focusWidget(), page->item_rows()[1]->description());
    // One step only: a second undo changes nothing.
    f.find("add_product")->setFocus();
    // Only the last removal is kept, so a second undo leaves three rows.
    press(f, Qt::Key_Z);
    QCOMPARE(page->item_rows().size(), std::size_t{3});
    // Inside a text field Ctrl+Z undoes the typing, as it always did.
    WindowFixture::click(page->item_rows()[2]->remove_button());
    QLineEdit* receipt = page->item_rows()[0]->receipt();
    receipt->setFocus();
    f.type(receipt, "R-1");
    // Inside the receipt field Ctrl+Z undoes the typing, and the removed third row stays gone,
    // leaving two rows.
    QTest::keyClick(receipt, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(receipt->text(), QString());
    QCOMPARE(page->item_rows().size(), std::size_t{2});
}

QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
