// The window on the screen it opens on: never larger than the screen's free space, a
// minimum that fits it, and every control of every page reachable there. ctest runs this on
// a desktop screen and on laptop screens at 100 %, 125 % and 150 %.
#include "app/screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <string_view>

#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

const QSize PREFERRED(1440, 920);
const QSize MINIMUM(1180, 760);

QRect in_window(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The part of `widget` not cut away by the widgets around it, in window coordinates.
QRect shown_part(const QWidget* widget) {
    QRect shown = in_window(widget);
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) shown &= in_window(w);
    return shown;
}

// The innermost scrolling page's view around `widget`, or the window.
QRect view_around(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (const auto* area = qobject_cast<const QScrollArea*>(w))
            return in_window(area->viewport());
    return in_window(widget->window());
}

// Every control of the page on show that Tab stops at.
QList<QWidget*> tab_stops(QWidget* page) {
    QList<QWidget*> stops;
    for (QWidget* w : page->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) && w->isEnabled() &&
            !w->focusProxy())
            stops << w;
    return stops;
}


}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void sizes_for_a_screen_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<bool>("maximised");
        // Free space in device-independent pixels: the screen divided by the scale, less a
        // 32-pixel panel; the frame takes 8 across and 40 down.
        QTest::newRow("1920x1080 at 100 %") << QSize(1920, 1048) << PREFERRED << MINIMUM << false;
        QTest::newRow("1440x968 exactly the preferred size framed")
            << QSize(1448, 960) << PREFERRED << MINIMUM << false;
        QTest::newRow("1366x768 at 100 %")
            << QSize(1366, 736) << QSize(1358, 696) << QSize(1180, 696) << true;
        QTest::newRow("1280x720 at 100 %")
            << QSize(1280, 688) << QSize(1272, 648) << QSize(1180, 648) << true;
        QTest::newRow("1366x768 at 125 %")
            << QSize(1093, 582) << QSize(1085, 542) << QSize(1085, 542) << true;
        QTest::newRow("1920x1080 at 150 %")
            << QSize(1280, 688) << QSize(1272, 648) << QSize(1180, 648) << true;
        QTest::newRow("wide but low")
            << QSize(2560, 700) << QSize(1440, 660) << QSize(1180, 660) << true;
    }

    void sizes_for_a_screen() {
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        QFETCH(QSize, minimum);
        QFETCH(bool, maximised);
        const app::WindowFit fit =
            app::fit_window(PREFERRED, MINIMUM, available, QMargins(4, 36, 4, 4));
        QCOMPARE(fit.size, size);
        QCOMPARE(fit.minimum, minimum);
        QCOMPARE(fit.maximised, maximised);
    }

    void the_window_opens_within_the_screen() {
        WindowFixture f;
        QApplication::processEvents();
        const QRect free = f.window().screen()->availableGeometry();
        // A scaled screen's size in whole pixels may be rounded either way.
        QVERIFY(free.adjusted(-1, -1, 1, 1).contains(f.window().frameGeometry()));
        QVERIFY(free.width() >= f.window().minimumWidth());
        QVERIFY(free.height() >= f.window().minimumHeight());
        const bool roomy = free.width() >= PREFERRED.width() && free.height() >= PREFERRED.height();
        QCOMPARE(f.window().isMaximized(), !roomy);
        if (roomy) {
            QCOMPARE(f.window().size(), PREFERRED);
            QCOMPARE(f.window().minimumSize(), MINIMUM);
        }
    }

    // At its minimum size, every page's controls are reached by scrolling to them, each one
    // whole, with the focus: nothing is cut off out of reach.
    void every_control_is_reached_at_the_minimum_size() {
        WindowFixture f([] {
            for (int i = 0; i < 12; ++i)
                store_invoice({"INV-" + std::to_string(100 + i), "2025-03-01"});
        });
        f.activate();
        f.window().showNormal();
        f.window().resize(f.window().minimumSize());
        const auto pages = {std::make_pair("dashboard", &app::Tallyforge::show_dashboard),
                            std::make_pair("invoice", &app::Tallyforge::new_invoice),
                            std::make_pair("invoice with rates per line", &app::Tallyforge::new_invoice),
                            std::make_pair("history", &app::Tallyforge::show_history),
                            std::make_pair("settings", &app::Tallyforge::show_settings)};
        for (const auto& [name, show] : pages) {
            SCOPED_TRACE(name);
            (f.window().*show)();
            if (f.workspace())
                for (int i = 0; i < 6; ++i) f.workspace()->add_item_row();
            if (std::string_view(name) == "invoice with rates per line") {
                // The VAT column and a discount before tax fit as well.
                f.workspace()->set_rates_per_line(true);
                QVERIFY(f.click("add_allowance_charge"));
            }
            QApplication::processEvents();
            // The laid-out window is no larger than its minimum: the pages give way.
            QVERIFY2(
                f.window().centralWidget()->minimumSizeHint().width() <= f.window().minimumWidth(),
                name);
            QVERIFY2(f.window().centralWidget()->minimumSizeHint().height() <=
                         f.window().minimumHeight(),
                     name);
            QVERIFY2(f.window().size() == f.window().minimumSize(), name);
            QWidget* page = f.find("page_frame");
            const QList<QWidget*> stops = tab_stops(page);
            QVERIFY2(!stops.isEmpty(),
                     qPrintable(QString::number(stops.size()) + " stops on " +
                                QString::number(page->findChildren<QWidget*>().size())));
            for (QWidget* stop : stops) {
                stop->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                const QRect view = view_around(stop);
                const QRect whole = in_window(stop);
                const QString where = QStringLiteral("%1: %2 at %3,%4 %5x%6 in view %7,%8 %9x%10")
                                          .arg(QLatin1String(name), stop->objectName())
                                          .arg(whole.x())
                                          .arg(whole.y())
                                          .arg(whole.width())
                                          .arg(whole.height())
                                          .arg(view.x())
                                          .arg(view.y())
                                          .arg(view.width())
                                          .arg(view.height());
                // Whole, or as much as the view can hold of a control larger than it.
                const QRect shown = shown_part(stop);
                QVERIFY2(shown.width() >= std::min(whole.width(), view.width()) &&
                             shown.height() >= std::min(whole.height(), view.height()),
                         qPrintable(where));
            }
        }
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
