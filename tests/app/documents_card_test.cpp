// The settings page's "Documents" card driven like a user: the paper size drop-down between
// the "E-invoicing" and "Books" cards, saved to the book, shown again on a new page, and the
// paper every PDF exported from the window is laid out on.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>

#include "core/database.h"
#include "core/einvoice_store.h"
#include "core/payments.h"
#include "support/pdf_reader.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;

// Qt Test runs each private slot as one test function; each slot builds its own WindowFixture, and
// the PDF test builds a new one on every pass of its loop.
class DocumentsCardTest : public QObject {
    Q_OBJECT
private slots:
    void card_sits_after_einvoicing_and_saves_the_paper_size();
    void exported_pdf_follows_the_paper_size();
    void the_payment_code_can_be_turned_off();
};

void DocumentsCardTest::card_sits_after_einvoicing_and_saves_the_paper_size() {
    WindowFixture f;
    f.window().show_settings();
    // Pending events are processed so the settings page is shown and laid out before any card's
    // position or size is read.
    QCoreApplication::processEvents();
    QWidget* einvoicing = f.find("einvoice_card");
    QWidget* card = f.find("documents_card");
    QWidget* books = f.find("books_card");
    QVERIFY(einvoicing && card && books);
    // top maps a widget's origin into window coordinates, so cards nested at different depths are
    // compared on one axis; each card must end at or above the point where the next one begins.
    const auto top = [&](QWidget* w) { return w->mapTo(&f.window(), QPoint(0, 0)).y(); };
    QVERIFY(top(einvoicing) + einvoicing->height() <= top(card));
    QVERIFY(top(card) + card->height() <= top(books));

    auto* paper = f.find<QComboBox>("settings_paper_size");
    QVERIFY(paper);
    QCOMPARE(paper->currentText(), QStringLiteral("Letter"));  // a book that never chose
    QCOMPARE(paper->accessibleName(), QStringLiteral("Paper size"));
    paper->setFocus();
    // Down moves the selection one entry past Letter, so A4 must be the very next entry and the
    // order of the list is part of what is checked.
    QTest::keyClick(paper, Qt::Key_Down);
    QCOMPARE(paper->currentText(), QStringLiteral("A4"));
    QVERIFY(f.click("save_document_settings"));
    QCOMPARE(describe(f.dialogs().boxes().back()),
             describe({Kind::information, "Settings saved", "The document settings were saved."}));
    // The book stores the lowercase key "a4", not the shown text "A4", so the page must map
    // between the two in both directions.
    QCOMPARE(database::load_document_settings().paper_size, std::string("a4"));

    // A new settings page shows what is stored.
    f.window().show_dashboard();
    f.window().show_settings();
    QCoreApplication::processEvents();
    // The combo is looked up again, because the one found earlier belonged to the page that was
    // replaced.
    QCOMPARE(f.find<QComboBox>("settings_paper_size")->currentText(), QStringLiteral("A4"));
}

void DocumentsCardTest::the_payment_code_can_be_turned_off() {
    WindowFixture f;
    f.window().show_settings();
    QCoreApplication::processEvents();
    auto* code = f.find<QCheckBox>("settings_payment_code");
    QVERIFY(code);
    QVERIFY(code->isChecked());  // on unless turned off
    // click() unchecks the box the way a mouse click would; the stored flag is only read after the
    // save button has been pressed.
    code->click();
    QVERIFY(f.click("save_document_settings"));
    // payments reads the stored flag, so this shows the save reached the book and not only the
    // widget.
    QVERIFY(!payments::payment_code_enabled());
    f.window().show_dashboard();
    f.window().show_settings();
    QCoreApplication::processEvents();
    QVERIFY(!f.find<QCheckBox>("settings_payment_code")->isChecked());
}

void DocumentsCardTest::exported_pdf_follows_the_paper_size() {
    // Two passes: an empty stored value, the book that never chose and so shows Letter, expects a
    // first-page width of 612; "a4" expects 595.276. Widths are compared within 0.01 rather than
    // exactly.
    for (const auto& paper :
         {std::pair{std::string(), 612.0}, std::pair{std::string("a4"), 595.276}}) {
        const std::string stored = paper.first;
        const double width = paper.second;
        // The lambda is the fixture's setup: it prepares the database and stores this pass's paper
        // size before the test drives the window.
        WindowFixture f([&] {
            database::initialize_database();
            database::save_document_settings({stored});
        });
        f.window().new_invoice();
        f.type_minimal_invoice();
        // The PDF goes under the fixture's home root, and answer_file scripts that path as the
        // save dialog's answer.
        const auto out = f.home().root() / "paper.pdf";
        f.dialogs().answer_file(QString::fromStdString(out.string()));
        QVERIFY(f.click("top_pdf"));
        QCOMPARE(f.dialogs().boxes().back().title, QStringLiteral("PDF created"));
        const PdfReader pdf = PdfReader::from_file(out);
        QVERIFY(std::abs(pdf.page_width(0) - width) < 0.01);
    }
}

QTEST_MAIN(DocumentsCardTest)
#include "documents_card_test.moc"
