// Credit notes in the window: "Credit note…" on an issued invoice, the dialog's answer making
// the draft that opens titled "Credit note", the history's Type filter and mark, and Duplicate
// of a credit note.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/credit_notes.h"
#include "core/database.h"
#include "core/document_state.h"
#include "core/numbering.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

// An issued invoice: Consulting 2 × 100, Travel 1 × 50.
std::int64_t issued_invoice() {
    // Stores the invoice as a draft first, then issues it, so the tests below start from an issued
    // invoice with two lines and a total of 2 × 100 + 1 × 50 = 250.
    const std::int64_t id =
        store_invoice({.number = "INV-20250301-0001",
                       .total = 250,
                       .items = {{"Consulting", 100, 2, 200, ""}, {"Travel", 50, 1, 50, ""}}});
    database::issue_invoice(id);
    return id;
}

// Collects the first column's text of each row in model order, so a whole filtered list can be
// compared at once.
QStringList column_texts(QAbstractItemView* tree) {
    QStringList out;
    for (int r = 0; r < tree->model()->rowCount(); ++r)
        out << tree->model()->index(r, 0).data().toString();
    return out;
}

}  // namespace

// Each slot builds its own WindowFixture, whose callback fills the store before the window opens;
// ids made in that callback are written back through the captured reference.
class CreditWindowTest : public QObject {
    Q_OBJECT
private slots:
    void an_issued_invoice_offers_a_credit_note_that_opens_as_a_draft();
    void a_draft_or_a_cancelled_invoice_offers_none();
    void the_history_filters_and_marks_credit_notes();
    void the_numbering_card_saves_the_credit_note_pattern();
};

void CreditWindowTest::an_issued_invoice_offers_a_credit_note_that_opens_as_a_draft() {
    std::int64_t id = 0;
    WindowFixture f([&id] { id = issued_invoice(); });
    f.window().load_invoice(id);
    QApplication::processEvents();
    // The credit button is looked up only after processEvents, because loading an invoice updates
    // the top bar through the event loop.
    auto* credit = f.find<QPushButton>("top_credit_note");
    QVERIFY(credit);
    QVERIFY(credit->isVisible());
    QCOMPARE(credit->text(), QStringLiteral("Credit note\u2026"));
    // An issued invoice can no longer be issued, so the credit button takes the place of the Issue
    // button.
    QVERIFY(f.find<QPushButton>("top_issue")->isHidden());

    database::CreditRequest lines;
    // Requests 1.0 of the line keyed 2; the draft checked below ends up holding only Travel.
    lines.lines[2] = 1.0;
    // The fixture's dialogs stand in for the real credit dialog, so the answer must be queued
    // before the click that opens it.
    f.dialogs().answer_credit(lines);
    QVERIFY(f.click("top_credit_note"));
    // The offer records what the window put in the dialog: both lines, with Consulting still
    // having its full quantity of 2 left.
    const auto& offer = f.dialogs().last_credit_offer();
    QCOMPARE(offer.invoice_number, QStringLiteral("INV-20250301-0001"));
    QCOMPARE(offer.lines.size(), 2u);
    QCOMPARE(offer.lines[0].left, 2.0);
    QCOMPARE(offer.groups.size(), 1u);

    // The new draft is on show, titled and linked.
    const auto credit_id = f.workspace()->current_invoice_id();
    // The workspace has moved on to a different, newly made invoice rather than staying on the
    // original.
    QVERIFY(credit_id && *credit_id != id);
    QCOMPARE(f.find<QLabel>("credit_note_title")->text(), QStringLiteral("Credit note"));
    QCOMPARE(f.find<QLabel>("credit_note_corrects")->text(),
             QStringLiteral("Corrects invoice INV-20250301-0001 of 2025-03-01"));
    // The credit note opens as a draft, not as an issued document.
    QVERIFY(!f.workspace()->is_final());
    QCOMPARE(database::get_invoice(*credit_id).items.size(), 1u);
    QCOMPARE(database::get_invoice(*credit_id).items[0].description, std::string("Travel"));
    QVERIFY(!f.find<QPushButton>("top_credit_note"));  // a credit note is credited by none
    // Being a draft, the credit note can itself be issued.
    QVERIFY(!f.find<QPushButton>("top_issue")->isHidden());

    // Cancelling the dialog makes nothing.
    f.window().load_invoice(id);
    QApplication::processEvents();
    // Counting the invoices before the click means any draft made by the second click would show
    // up as a larger list.
    const std::size_t before = database::list_invoices().size();
    QVERIFY(f.click("top_credit_note"));
    QCOMPARE(database::list_invoices().size(), before);
}

void CreditWindowTest::a_draft_or_a_cancelled_invoice_offers_none() {
    std::int64_t draft = 0, cancelled = 0;
    WindowFixture f([&] {
        // D-1 is stored but never issued, so it stays a draft.
        draft = store_invoice({.number = "D-1", .items = {{"Bolts", 10, 1, 10, ""}}});
        cancelled = issued_invoice();
        // Issuing a credit note against the issued invoice is what turns that invoice cancelled in
        // this setup.
        database::issue_invoice(database::make_credit_note(cancelled));
    });
    for (const std::int64_t id : {draft, cancelled}) {
        f.window().load_invoice(id);
        QApplication::processEvents();
        QVERIFY(!f.find<QPushButton>("top_credit_note"));
    }
    // The notice read here belongs to the last invoice the loop loaded, which is the cancelled
    // one.
    QVERIFY(f.find<QLabel>("issued_notice")->text().contains(QStringLiteral("cancelled")));
}

void CreditWindowTest::the_history_filters_and_marks_credit_notes() {
    std::int64_t credit = 0;
    WindowFixture f([&] {
        const std::int64_t id = issued_invoice();
        // The credit note is made for the line keyed 1 and is left as a draft.
        credit = database::make_credit_note(id, {{{1, 1.0}}, {}});
    });
    f.window().show_history();
    QApplication::processEvents();
    auto* tree = f.find<QAbstractItemView>("history_tree");
    auto* type = f.find<QComboBox>("history_type");
    QVERIFY(type);
    // Judging by the results below, index 0 shows every row, index 1 shows invoices only, and
    // index 2 shows credit notes only.
    QCOMPARE(type->count(), 3);
    const QString credit_number =
        QString::fromStdString(database::get_invoice(credit).invoice.record.invoice_number);
    // A credit note is marked in the list by the suffix " (credit note)" after its number.
    QVERIFY(column_texts(tree).contains(credit_number + QStringLiteral(" (credit note)")));
    QCOMPARE(tree->model()->rowCount(), 2);

    type->setCurrentIndex(2);
    // setCurrentIndex does not emit textActivated, because QComboBox sends that signal only on a
    // user's pick, so the test emits it itself to apply the filter.
    emit type->textActivated(type->currentText());
    QApplication::processEvents();
    QCOMPARE(column_texts(tree), QStringList{credit_number + QStringLiteral(" (credit note)")});
    type->setCurrentIndex(1);
    emit type->textActivated(type->currentText());
    QApplication::processEvents();
    QCOMPARE(column_texts(tree), QStringList{QStringLiteral("INV-20250301-0001")});

    // Duplicate of the credit note: a new draft credit note of the same invoice.
    type->setCurrentIndex(2);
    emit type->textActivated(type->currentText());
    QApplication::processEvents();
    // With only credit notes listed, row 0 is the credit note, and clicking it selects it for
    // Duplicate.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(tree->model()->index(0, 0)).center());
    QVERIFY(f.click("history_duplicate"));
    QApplication::processEvents();
    const auto copy = f.workspace()->current_invoice_id();
    QVERIFY(copy && *copy != credit);
    // The copy keeps a credit link, which is why it opens under the "Credit note" title.
    QVERIFY(database::load_credit_link(*copy).has_value());
    QCOMPARE(f.find<QLabel>("credit_note_title")->text(), QStringLiteral("Credit note"));
}

void CreditWindowTest::the_numbering_card_saves_the_credit_note_pattern() {
    WindowFixture f;
    f.window().show_settings();
    QApplication::processEvents();
    // The credit note pattern has its own default, separate from the invoice number pattern
    // checked below.
    QCOMPARE(f.text("settings_credit_note_pattern"), QStringLiteral("CN-{YYYYMMDD}-{SEQ:4}"));
    QCOMPARE(f.find("settings_credit_note_pattern")->accessibleName(),
             QStringLiteral("Credit note pattern"));
    // A bad credit note pattern saves neither.
    QVERIFY(f.set("settings_number_pattern", QStringLiteral("RE-{YYYY}-{SEQ:5}")));
    // {YEAR} is the rejected token here; the valid invoice pattern typed just above is not saved
    // either.
    QVERIFY(f.set("settings_credit_note_pattern", QStringLiteral("GS-{YEAR}-{SEQ:3}")));
    QVERIFY(f.click("save_numbering"));
    // Both stored patterns are still the defaults after the refused save.
    QCOMPARE(database::load_number_pattern(), std::string("INV-{YYYY}{MM}{DD}-{SEQ:4}"));
    QCOMPARE(database::load_credit_note_pattern(), std::string("CN-{YYYYMMDD}-{SEQ:4}"));
    // Only the credit pattern is corrected; the invoice field still holds RE-{YYYY}-{SEQ:5} from
    // before, so both are saved together.
    QVERIFY(f.set("settings_credit_note_pattern", QStringLiteral("GS-{YYYY}-{SEQ:3}")));
    QVERIFY(f.click("save_numbering"));
    QCOMPARE(database::load_number_pattern(), std::string("RE-{YYYY}-{SEQ:5}"));
    QCOMPARE(database::load_credit_note_pattern(), std::string("GS-{YYYY}-{SEQ:3}"));
}

QTEST_MAIN(CreditWindowTest)
#include "credit_window_test.moc"
