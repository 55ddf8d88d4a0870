// The issue step in the window: "Issue invoice" and Ctrl+I with their confirmation, the issued
// invoice opened read-only with its line, the refusals of Save and of the history's Delete, and
// a draft that behaves as before.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAction>
#include <QTest>

#include <fstream>
#include <sstream>

#include "app/item_row.h"
#include "core/database.h"
#include "core/document_settings.h"
#include "core/document_state.h"
#include "core/einvoice_store.h"
#include "core/kept_files.h"
#include "core/numbering.h"
#include "exporters/kept_documents.h"
#include "support/einvoice_samples.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;

namespace {

// Joins the description of every recorded box with " | ", so comparing the result with a single
// describe(...) checks at once that exactly one box appeared and what its kind, title and text
// were; any extra box adds a separator and fails the comparison.
QString boxes_of(const ScriptedDialogs& d) {
    QStringList all;
    for (const auto& b : d.boxes()) all << describe(b);
    return all.join(QStringLiteral(" | "));
}

// The exact question the single-invoice issue must ask. It is compared word for word, so any
// change to the window's wording must be copied here.
const QString CONFIRMATION = QStringLiteral(
    "Issue this invoice? It is saved and receives its final number from the numbering pattern. "
    "After that it can no longer be changed or deleted: a correction needs a credit note. "
    "Payments can still be recorded.");

}  // namespace

// Each slot builds its own WindowFixture. Some pass a setup lambda that stores invoices, patterns
// or settings through the database functions, and the slot then checks what the window shows or
// refuses.
class IssueWindowTest : public QObject {
    Q_OBJECT
private slots:
    void a_draft_shows_the_button_and_stays_editable();
    void declining_the_confirmation_issues_nothing();
    void issuing_opens_the_invoice_read_only();
    void ctrl_i_issues_with_the_numbering_pattern();
    void a_failed_issue_leaves_the_saved_draft();
    void the_historys_delete_says_why_it_refuses();
    void the_numbering_card_checks_and_saves_the_pattern();
    void an_issued_invoice_exports_its_kept_pdf();
    void the_history_issues_the_selected_drafts_and_sums_up();
    void an_issued_invoice_exports_its_kept_einvoice();
};

// A freshly opened invoice page is a draft: the issue button is present and enabled, no issued
// notice exists, and the inputs take typing.
void IssueWindowTest::a_draft_shows_the_button_and_stays_editable() {
    WindowFixture f;
    QVERIFY(f.click("nav_invoice"));
    auto* issue = f.find<QPushButton>("top_issue");
    QVERIFY(issue);
    QCOMPARE(issue->text(), QStringLiteral("Issue invoice"));
    QVERIFY(issue->isEnabled());
    QVERIFY(!f.find<QLabel>("issued_notice"));
    QVERIFY(!f.find<QLineEdit>("business_name")->isReadOnly());
    QVERIFY(!f.workspace()->is_final());
}

void IssueWindowTest::declining_the_confirmation_issues_nothing() {
    WindowFixture f;
    QVERIFY(f.click("nav_invoice"));
    f.type_minimal_invoice();
    // The answer is queued before the click that raises the question. Answering no must stop
    // everything: the only box is the question, and the workspace has no invoice id.
    f.dialogs().answer_question(false);
    QVERIFY(f.click("top_issue"));
    QCOMPARE(boxes_of(f.dialogs()), describe({Kind::question, "Issue invoice", CONFIRMATION}));
    QVERIFY(!f.workspace()->current_invoice_id());  // not even saved
    // No document state row exists, so the refusal happened before any save that would create one.
    QVERIFY(database::document_states().empty());
}

void IssueWindowTest::issuing_opens_the_invoice_read_only() {
    WindowFixture f;
    QVERIFY(f.click("nav_invoice"));
    f.type_minimal_invoice();
    const QString number = f.text("invoice_number");
    f.dialogs().answer_question(true);
    QVERIFY(f.click("top_issue"));
    QApplication::processEvents();
    // The confirmation question was recorded first, so the success message is the last box.
    QCOMPARE(f.dialogs().boxes().back().title, QStringLiteral("Invoice issued"));
    QCOMPARE(f.dialogs().boxes().back().text, QStringLiteral("Invoice %1 is issued.").arg(number));

    app::InvoicePage* page = f.workspace();
    QVERIFY(page && page->is_final());
    const auto id = page->current_invoice_id();
    QVERIFY(id);
    const database::DocumentRecord document = database::load_document(*id);
    QCOMPARE(QString::fromStdString(document.state), QStringLiteral("issued"));
    // The day in the notice and in the later save error is compared with the first ten characters
    // of the stored issued_at.
    const QString day = QString::fromStdString(document.issued_at.substr(0, 10));
    auto* notice = f.find<QLabel>("issued_notice");
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("Issued on %1 as %2. An issued invoice can no longer "
                                            "be changed: correct it with a credit note.")
                                 .arg(day, number));

    // Inputs keep their values and their focus, but take no typing.
    auto* customer = f.find<QComboBox>("customer_combo");
    auto* business = f.find<QLineEdit>("business_name");
    // The field is read-only rather than disabled: it stays enabled and focusable, but typed keys
    // leave its text unchanged.
    QVERIFY(business->isReadOnly() && business->isEnabled());
    QVERIFY(business->focusPolicy() != Qt::NoFocus);
    const QString before = business->text();
    business->setFocus();
    QTest::keyClicks(business, "xyz");
    QCOMPARE(business->text(), before);
    QVERIFY(f.find<QPlainTextEdit>("notes_text")->isReadOnly());
    QVERIFY(page->item_rows().front()->description()->isReadOnly());
    // "Acme Ltd" is the customer type_minimal_invoice enters, as this check shows. A Down key on
    // the focused combo must not move the issued invoice to another customer.
    QCOMPARE(customer->currentText(), QStringLiteral("Acme Ltd"));
    customer->setFocus();
    QTest::keyClick(customer, Qt::Key_Down);
    QCOMPARE(customer->currentText(), QStringLiteral("Acme Ltd"));
    // Every button that would change the invoice is disabled. top_pdf stays enabled, because
    // exporting does not change the issued invoice.
    for (const char* name : {"top_save", "bottom_save", "top_issue", "add_product", "top_clear"})
        QVERIFY2(!f.find<QPushButton>(name)->isEnabled(), name);
    QVERIFY(f.find<QPushButton>("top_pdf")->isEnabled());

    // Ctrl+S says why nothing is saved.
    f.dialogs().forget();
    QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(boxes_of(f.dialogs()),
             describe({Kind::error, "Cannot save invoice",
                       QStringLiteral("Invoice %1 was issued on %2 and can no longer be changed. "
                                      "Correct it with a credit note.")
                           .arg(number, day)}));
}

void IssueWindowTest::ctrl_i_issues_with_the_numbering_pattern() {
    WindowFixture f([] {
        database::initialize_database();
        database::save_number_pattern("RE-{YYYY}-{SEQ:3}");
    });
    QVERIFY(f.click("nav_invoice"));
    f.type_minimal_invoice();
    const QString year = f.text("invoice_date").left(4);
    f.dialogs().answer_question(true);
    QTest::keyClick(&f.window(), Qt::Key_I, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(f.text("invoice_number"), QStringLiteral("RE-%1-001").arg(year));
    QVERIFY(f.workspace()->is_final());
}

void IssueWindowTest::a_failed_issue_leaves_the_saved_draft() {
    WindowFixture f([] {
        // The first stored invoice holds T-1, which is also the first number T-{SEQ:1} would give.
        // That is why the message names id 1.
        store_invoice({.number = "T-1"});  // the pattern's first number is taken
        database::save_number_pattern("T-{SEQ:1}");
    });
    QVERIFY(f.click("nav_invoice"));
    f.type_minimal_invoice();
    f.dialogs().answer_question(true);
    QVERIFY(f.click("top_issue"));
    // The failure message names the draft's own number, which is still the one in the field after
    // the failed issue.
    const QString number = f.text("invoice_number");
    QCOMPARE(f.dialogs().boxes().back().title, QStringLiteral("Issue failed"));
    QCOMPARE(f.dialogs().boxes().back().text,
             QStringLiteral("Invoice %1 cannot be issued: its number T-1 is already taken by "
                            "another invoice (id 1). Give that invoice another number, or change "
                            "the numbering pattern.")
                 .arg(number));
    // The draft was saved before the issue failed. It keeps its id, stays editable, and its stored
    // number is unchanged.
    QVERIFY(f.workspace()->current_invoice_id());
    QVERIFY(!f.workspace()->is_final());
    QVERIFY(f.find<QPushButton>("top_save")->isEnabled());
    QCOMPARE(
        database::get_invoice(*f.workspace()->current_invoice_id()).invoice.record.invoice_number,
        number.toStdString());
}

// The invoice is issued in setup, so the history's Delete shows an error with the issued day
// instead of deleting. The invoice count stays at one.
void IssueWindowTest::the_historys_delete_says_why_it_refuses() {
    std::int64_t id = 0;
    WindowFixture f([&id] {
        id = store_invoice(
            {.number = "INV-20250301-0001", .items = {{"Consulting", 100, 1, 100, ""}}});
        database::issue_invoice(id);
    });
    f.window().show_history();
    QApplication::processEvents();
    auto* tree = f.find<QAbstractItemView>("history_tree");
    // Clicking the centre of row 0 selects the only invoice, as a user's click would.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(tree->model()->index(0, 0)).center());
    f.dialogs().forget();
    QVERIFY(f.click("history_delete"));
    const QString day = QString::fromStdString(database::load_document(id).issued_at.substr(0, 10));
    QCOMPARE(boxes_of(f.dialogs()),
             describe({Kind::error, "Delete invoice",
                       QStringLiteral("Invoice INV-20250301-0001 was issued on %1 and can no "
                                      "longer be changed. Correct it with a credit note.")
                           .arg(day)}));
    QCOMPARE(database::list_invoices().size(), 1u);

    // Mark paid still works on it.
    f.dialogs().answer_question(true);
    QVERIFY(f.click("history_mark_paid"));
    QCOMPARE(database::get_invoice(id).invoice.record.status, std::string("Paid"));
}

void IssueWindowTest::the_numbering_card_checks_and_saves_the_pattern() {
    WindowFixture f;
    f.window().show_settings();
    QApplication::processEvents();
    // Maps each widget's origin into window coordinates, so cards with different parents can be
    // ordered by their height on the page.
    const auto top = [&](const char* name) {
        return f.find(name)->mapTo(&f.window(), QPoint(0, 0)).y();
    };
    QVERIFY(top("einvoice_card") < top("numbering_card"));
    QVERIFY(top("numbering_card") < top("books_card"));
    QCOMPARE(f.text("settings_number_pattern"), QStringLiteral("INV-{YYYY}{MM}{DD}-{SEQ:4}"));
    QCOMPARE(f.find("settings_number_pattern")->accessibleName(), QStringLiteral("Number pattern"));

    // A pattern without {SEQ:n} is refused with an error, and the stored pattern keeps its
    // default.
    QVERIFY(f.set("settings_number_pattern", QStringLiteral("RE-{YYYY}")));
    f.dialogs().forget();
    QVERIFY(f.click("save_numbering"));
    QCOMPARE(boxes_of(f.dialogs()),
             describe({Kind::error, "Cannot save settings",
                       "The numbering pattern \"RE-{YYYY}\" must hold the counter {SEQ:n} "
                       "exactly once (n digits, from 1 to 9), as in RE-{YYYY}-{SEQ:5}."}));
    QCOMPARE(QString::fromStdString(database::load_number_pattern()),
             QStringLiteral("INV-{YYYY}{MM}{DD}-{SEQ:4}"));

    // A pattern with exactly one {SEQ:5} is accepted, confirmed in an information box and stored.
    QVERIFY(f.set("settings_number_pattern", QStringLiteral("RE-{YYYY}-{SEQ:5}")));
    f.dialogs().forget();
    QVERIFY(f.click("save_numbering"));
    QCOMPARE(boxes_of(f.dialogs()),
             describe({Kind::information, "Settings saved", "The numbering pattern was saved."}));
    QCOMPARE(database::load_number_pattern(), std::string("RE-{YYYY}-{SEQ:5}"));
}

void IssueWindowTest::an_issued_invoice_exports_its_kept_pdf() {
    WindowFixture f;
    QVERIFY(f.click("nav_invoice"));
    f.type_minimal_invoice();
    f.dialogs().answer_question(true);
    QVERIFY(f.click("top_issue"));
    QApplication::processEvents();
    const auto id = f.workspace()->current_invoice_id();
    QVERIFY(id);
    const auto kept = database::load_kept_file(*id, database::KEPT_PDF);
    // rfind with position 0 checks that the kept bytes begin with the PDF header.
    QVERIFY(kept && kept->bytes.rfind("%PDF-", 0) == 0);

    // A fresh PDF would now be on A4; the export writes what was issued.
    database::save_document_settings({"a4"});
    const auto out = f.home().root() / "issued.pdf";
    f.dialogs().answer_file(QString::fromStdString(out.string()));
    QVERIFY(f.click("top_pdf"));
    QCOMPARE(f.dialogs().boxes().back().title, QStringLiteral("PDF created"));
    std::ostringstream written;
    // Reads the whole written file in binary form into a string for the byte comparison.
    written << std::ifstream(out, std::ios::binary).rdbuf();
    QVERIFY(written.str() == kept->bytes);
}

void IssueWindowTest::the_history_issues_the_selected_drafts_and_sums_up() {
    // D-1 has a line, D-2 has none, and D-3 is issued in setup. Selecting all three leaves two
    // drafts to issue and one to skip.
    std::int64_t good = 0, empty = 0, issued = 0;
    WindowFixture f([&] {
        good = store_invoice({.number = "D-1", .items = {{"Consulting", 100, 1, 100, ""}}});
        empty = store_invoice({.number = "D-2"});
        issued = store_invoice({.number = "D-3", .items = {{"Consulting", 100, 1, 100, ""}}});
        database::issue_invoice(issued);
        database::save_number_pattern("RE-{SEQ:3}");
    });
    f.window().show_history();
    QApplication::processEvents();
    auto* tree = f.find<QAbstractItemView>("history_tree");
    tree->selectAll();
    f.dialogs().forget();
    f.dialogs().answer_question(true);
    QVERIFY(f.click("history_issue"));
    QApplication::processEvents();

    const auto& boxes = f.dialogs().boxes();
    // Exactly two boxes appear: the question, then one summary. No box is shown per invoice.
    QCOMPARE(boxes.size(), std::size_t{2});
    QCOMPARE(describe(boxes[0]),
             describe({Kind::question, "Issue invoices",
                       "Issue 2 selected drafts? Each is checked and receives its final number "
                       "from the numbering pattern. After that they can no longer be changed or "
                       "deleted: a correction needs a credit note. 1 invoice already issued will "
                       "be skipped."}));
    // The summary comes in an error box here, where one of the two drafts failed. D-1 takes
    // RE-001, the first counter of RE-{SEQ:3}.
    QCOMPARE(boxes[1].kind, Kind::error);
    QCOMPARE(boxes[1].title, QStringLiteral("Issue invoices"));
    const QString summary = boxes[1].text;
    QVERIFY2(summary.startsWith(QStringLiteral("Issued 1 of 2 selected drafts.\n\n\u2022 D-1 as "
                                               "RE-001\n\nNot issued:\n\u2022 D-2: Invoice D-2 "
                                               "cannot be issued: it has no line items.")),
             qPrintable(summary));
    QVERIFY2(summary.endsWith(QStringLiteral("\n\nSkipped, issued already:\n\u2022 D-3")),
             qPrintable(summary));
    QCOMPARE(QString::fromStdString(database::load_document(good).state), QStringLiteral("issued"));
    // Issuing from the history also stored the kept PDF of D-1.
    QVERIFY(database::load_kept_file(good, database::KEPT_PDF));
    QCOMPARE(QString::fromStdString(database::load_document(empty).state), QStringLiteral("draft"));

    // A selection of issued invoices only issues nothing and says why.
    f.dialogs().forget();
    tree->clearSelection();
    for (int row = 0; row < tree->model()->rowCount(); ++row) {
        const QModelIndex index = tree->model()->index(row, 0);
        // Each row's column 0 carries the invoice id under Qt::UserRole. Selecting by id means the
        // test relies on no row order.
        const auto id = index.data(Qt::UserRole).toLongLong();
        if (id == good || id == issued)
            tree->selectionModel()->select(index,
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QVERIFY(f.click("history_issue"));
    // Only issued invoices are selected now. A single information box appears, so no confirmation
    // question was asked.
    QCOMPARE(boxes_of(f.dialogs()),
             describe({Kind::information, "Issue invoices",
                       "No draft is selected: the selected invoices are issued already, and an "
                       "issued invoice is not issued again."}));
}

void IssueWindowTest::an_issued_invoice_exports_its_kept_einvoice() {
    std::int64_t id = 0;
    WindowFixture f([&id] {
        database::initialize_database();
        database::save_einvoice_settings(sample_seller());
        const std::vector<LineItem> items = {line("Design", 100.0, 2.0)};
        id = database::save_invoice(einvoice_record(items, 19.0), items);
        database::save_invoice_einvoice(id, sample_buyer());
        // The kept-file maker is passed to issue_invoice, so the XRechnung CII is stored under
        // "xrechnung-cii" at the moment of issue.
        const database::KeptFileMaker kept = exporters::kept_file_maker(id);
        database::issue_invoice(id, &kept);
    });
    const auto kept = database::load_kept_file(id, "xrechnung-cii");
    QVERIFY(kept);
    // The seller moved after the issue: the export still writes what was issued.
    EinvoiceSettings moved = sample_seller();
    // The seller's street changes after the issue. The export must still write the kept bytes, and
    // the new street must not appear in the file.
    moved.seller_street = "Neuer Wall 5";
    database::save_einvoice_settings(moved);
    f.window().load_invoice(id);
    QApplication::processEvents();
    QVERIFY(f.workspace() && f.workspace()->is_final());
    const auto out = f.home().root() / "issued.xml";
    f.dialogs().answer_file(QString::fromStdString(out.string()));
    // The export is a QAction, so it is triggered directly instead of being clicked.
    f.find<QAction>("bottom_einvoice_xrechnung_cii")->trigger();
    QCOMPARE(f.dialogs().boxes().back().title, QStringLiteral("XRechnung CII created"));
    std::ostringstream written;
    written << std::ifstream(out, std::ios::binary).rdbuf();
    QVERIFY(written.str() == kept->bytes);
    QVERIFY(written.str().find("Neuer Wall") == std::string::npos);
}

QTEST_MAIN(IssueWindowTest)
#include "issue_window_test.moc"
