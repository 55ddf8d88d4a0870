// Long texts in narrow places: an entry not being edited shows the beginning of its text,
// with the whole text on hover, and the item headings of a long invoice stay in view.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "app/item_row.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

const std::string LONG_NAME =
    "Nordwest Anlagenbau und Industriemontage Gesellschaft mit beschraenkter Haftung & Co. "
    "Kommanditgesellschaft";
const std::string LONG_LINE =
    "Inspection, cleaning and recalibration of the twelve pressure gauges in the north boiler "
    "house, with the written report for the insurer";


// Where the entry's cursor shows: at its left edge when the text is shown from its start.
int cursor_x(QLineEdit* edit) { return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(); }

// The tip shown when the pointer rests on `widget`, or nothing.
QString tip_on(QWidget* widget) {
    QToolTip::hideText();
    const QPoint at = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class LongTextsTest : public QObject {
    Q_OBJECT
private slots:
    void entries_show_the_beginning_and_the_whole_text_on_hover() {
        WindowFixture f([] {
            store_invoice({.number = "INV-1", .customer = LONG_NAME,
                           .items = {{LONG_LINE, 80, 1, 80, ""}, {"Travel", 20, 1, 20, ""}}});
        });
        f.window().load_invoice(1);
        f.activate();
        QLineEdit* name = f.find<QComboBox>("customer_combo")->lineEdit();
        QLineEdit* line = f.workspace()->item_rows().front()->description();
        QLineEdit* short_line = f.workspace()->item_rows().back()->description();
        for (QLineEdit* edit : {name, line}) {
            SCOPED_TRACE(edit->accessibleName().toStdString());
            QVERIFY(!edit->hasFocus());
            QCOMPARE(edit->cursorPosition(), 0);
            QVERIFY(cursor_x(edit) < 12);
            QCOMPARE(tip_on(edit), edit->text());
            // Edited at its end and left with Tab, it shows its beginning again.
            edit->setFocus(Qt::TabFocusReason);
            edit->end(false);
            QVERIFY(cursor_x(edit) > edit->width() / 2);
            QTest::keyClick(edit, Qt::Key_Tab);
            QVERIFY(!edit->hasFocus());
            QCOMPARE(edit->cursorPosition(), 0);
            QVERIFY(cursor_x(edit) < 12);
        }
        // A text that fits needs no tip.
        QCOMPARE(tip_on(short_line), QString());
        // Filled by the program while unfocused, too.
        line->setText(QString::fromStdString(LONG_LINE + " (second visit)"));
        QCOMPARE(line->cursorPosition(), 0);
    }

    // On a 30-line invoice the headings are pinned above the lines while the lines scroll,
    // over the same columns, and only then.
    void item_headings_stay_in_view() {
        WindowFixture f;
        f.window().new_invoice();
        f.window().resize(f.window().minimumSize());
        f.activate();
        for (int i = 0; i < 29; ++i) f.workspace()->add_item_row();
        QApplication::processEvents();
        auto* area = f.find<QScrollArea>("invoice_scroll");
        auto* band = f.find<QFrame>("sticky_headings");
        QVERIFY(band);
        QVERIFY(!band->isVisible());  // the headings themselves are in view

        f.workspace()->item_rows()[24]->description()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QWidget* items = f.find("items_frame");
        QVERIFY(items->mapTo(area->viewport(), QPoint(0, 0)).y() < 0);  // scrolled past them
        QVERIFY(band->isVisible());
        QCOMPARE(band->parentWidget(), area->viewport());
        QCOMPARE(band->y(), 0);
        QStringList shown;
        for (QLabel* copy : band->findChildren<QLabel*>()) {
            shown << copy->text();
            // Over the column it names.
            QLabel* original = nullptr;
            for (QLabel* l : items->findChildren<QLabel*>())
                if (l->text() == copy->text() && l->parentWidget() == items) original = l;
            QVERIFY(original);
            QCOMPARE(copy->mapTo(area->viewport(), QPoint(0, 0)).x(),
                     original->mapTo(area->viewport(), QPoint(0, 0)).x());
        }
        QCOMPARE(shown.mid(0, 5), (QStringList{"Description", "Unit price / rate", "Qty / Hours",
                                               "Line total", "Receipt #"}));
        // The focused line is not hidden under the band.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused->mapTo(area->viewport(), QPoint(0, 0)).y() >= band->height());

        // It follows the scrolling, and goes once the headings are back in view.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + 100);
        QApplication::processEvents();
        QCOMPARE(band->y(), 0);
        area->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        QVERIFY(!band->isVisible());
    }
};

QTEST_MAIN(LongTextsTest)
#include "long_texts_test.moc"
