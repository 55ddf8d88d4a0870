// Contrast as the screen shows it: every page is rendered in light and dark, standard and high
// contrast, and each text and control outline is read back from the pixels and measured with
// WCAG's formula. Text is drawn without anti-aliasing here, so a glyph's pixels carry its
// exact colour.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <map>

#include "app/palette.h"
#include "app/window_style.h"
#include "core/look_settings.h"
#include "core/sqlite_connection.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

// The colour most pixels of `area` have (the background of a text or control).
QColor dominant(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (const auto& [rgb, n] : counts)
        if (n > most) best = rgb, most = n;
    return QColor::fromRgb(best);
}

// The pixel of `area` that stands out most from `background`: the text or mark drawn on it.
QColor most_distinct(const QImage& image, const QRect& area, const QColor& background) {
    QColor best = background;
    double ratio = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (const double r = app::contrast_ratio(c, background); r > ratio) best = c, ratio = r;
        }
    return best;
}

QString shown_text(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* entry = qobject_cast<const QLineEdit*>(w))
        return entry->text().isEmpty() ? entry->placeholderText() : entry->text();
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    if (auto* box = qobject_cast<const QPlainTextEdit*>(w))
        return box->toPlainText().isEmpty() ? box->placeholderText() : box->toPlainText();
    return {};
}

struct Measured {
    QString what;
    QColor front, back;
    double needed;
    double ratio() const { return app::contrast_ratio(front, back); }
};

// Every visible text and control outline of the window as rendered: texts need 4.5:1 in high
// contrast; the outlines of entries, drop-downs, text boxes, choice marks and filled buttons
// need 3:1 in high contrast and in the dark theme.
std::vector<Measured> measure_window(QWidget& window, bool high, bool dark) {
    const QImage shot = window.grab().toImage();
    const QRect inside_shot = shot.rect().adjusted(3, 3, -3, -3);
    std::vector<Measured> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->visibleRegion().isEmpty() || !w->isEnabled()) continue;
        const QRect visible = w->visibleRegion().boundingRect();
        if (visible.size() != w->size()) continue;  // partly scrolled away or covered
        const QRect area(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!inside_shot.contains(area)) continue;
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        const bool in_combo = qobject_cast<QComboBox*>(w->parentWidget()) != nullptr;
        const QString text = shown_text(w);
        const bool choice = qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w);
        QRect text_area = area.adjusted(4, 4, -4, -4);
        QRect mark;
        if (choice) {
            QStyleOptionButton option;
            option.initFrom(w);
            const auto element = qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonIndicator
                                                                : QStyle::SE_CheckBoxIndicator;
            mark = w->style()->subElementRect(element, &option, w).translated(area.topLeft());
            text_area.setLeft(mark.right() + 4);
        }
        if (qobject_cast<QComboBox*>(w)) text_area.setRight(area.right() - 28);
        const bool has_text =
            !text.trimmed().isEmpty() && !in_combo &&
            !(qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->pixmap().isNull()) &&
            text_area.width() > 2 && text_area.height() > 2;
        if (high && has_text) {
            const QColor back = dominant(shot, text_area);
            out.push_back({name + " text \"" + text.left(30) + "\"",
                           most_distinct(shot, text_area, back), back, app::TEXT_CONTRAST});
        }
        if (!high && !dark) continue;
        // What lies just above the widget, outside it.
        const QColor around = QColor::fromRgb(shot.pixel(area.center().x(), area.top() - 2));
        const bool framed =
            (qobject_cast<QLineEdit*>(w) && static_cast<QLineEdit*>(w)->hasFrame() && !in_combo) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w);
        if (framed) {
            const QColor edge = QColor::fromRgb(shot.pixel(area.center().x(), area.top() + 1));
            out.push_back({name + " outline", edge, around, app::CONTROL_CONTRAST});
        }
        if (choice) {
            const QColor beside = QColor::fromRgb(shot.pixel(area.left() - 2, area.center().y()));
            out.push_back(
                {name + " mark", most_distinct(shot, mark, beside), beside, app::CONTROL_CONTRAST});
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // A filled button's edge (its outline, or its fill where it has none) against the
            // surroundings; a button without a fill of its own is its text alone.
            const QColor fill = dominant(shot, text_area);
            if (app::contrast_ratio(fill, around) > 1.05 && button->isVisible()) {
                const QColor edge = QColor::fromRgb(shot.pixel(area.center().x(), area.top()));
                out.push_back({name + " edge", edge, around, app::CONTROL_CONTRAST});
            }
        }
    }
    return out;
}

void store_look(const char* theme, const char* contrast) {
    WindowFixture::store_settings([&](SettingsRecord& s) { s.theme = theme; });
    database::save_contrast(contrast);
}

}  // namespace

class ContrastTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QFont font = QApplication::font();
        font.setStyleStrategy(QFont::NoAntialias);
        QApplication::setFont(font);
    }

    void every_text_and_outline_meets_its_ratio_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("contrast");
        QTest::addColumn<QString>("page");
        for (const char* theme : {"light", "dark"})
            for (const char* contrast : {"standard", "high"})
                for (const char* page : {"dashboard", "invoice", "history", "settings"})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(theme, contrast, page)))
                        << theme << contrast << page;
    }
    void every_text_and_outline_meets_its_ratio() {
        QFETCH(QString, theme);
        QFETCH(QString, contrast);
        QFETCH(QString, page);
        WindowFixture f([&] {
            store_look(qPrintable(theme), qPrintable(contrast));
            store_invoice({"INV-1001", "2025-03-01", "Harbor Tools", 250.0, 250.0, "Paid"});
            store_invoice({"INV-1002", "2025-03-02", "Bolt & Nut", 80.0, 0.0, "Unpaid"});
        });
        // Tall enough that no page scrolls: every widget is rendered at once.
        f.window().resize(1440, 2400);
        if (page == "invoice") {
            f.window().new_invoice();
            f.type_minimal_invoice();
        }
        if (page == "history") f.window().show_history();
        if (page == "settings") f.window().show_settings();
        QApplication::processEvents();
        const bool high = contrast == "high";
        const std::vector<Measured> pairs = measure_window(f.window(), high, theme == "dark");
        if (high)
            QVERIFY2(pairs.size() > 15, qPrintable(QString::number(pairs.size())));
        else
            QCOMPARE(pairs.empty(), theme == "light");
        QStringList failures;
        for (const Measured& m : pairs)
            if (m.ratio() < m.needed)
                failures << QStringLiteral("%1: %2 on %3 is %4:1")
                                .arg(m.what, m.front.name(), m.back.name())
                                .arg(m.ratio(), 0, 'f', 2);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }

    // The focus ring stands out 3:1 from what lies around it, on an entry and a button, in
    // every look.
    void the_focus_ring_stands_out_in_every_look() {
        for (const char* theme : {"light", "dark"})
            for (const char* contrast : {"standard", "high"}) {
                const QString look = QStringLiteral("%1 %2").arg(theme, contrast);
                WindowFixture f([&] { store_look(theme, contrast); });
                f.window().new_invoice();
                for (const char* name : {"customer_email", "top_save"}) {
                    QWidget* w = f.find(name);
                    QVERIFY2(w, name);
                    w->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    const QImage shot = f.window().grab().toImage();
                    const QPoint at = w->mapTo(&f.window(), QPoint(w->width() / 2, 0));
                    const QColor ring = QColor::fromRgb(shot.pixel(at.x(), at.y() + 1));
                    const QColor around = QColor::fromRgb(shot.pixel(at.x(), at.y() - 3));
                    QCOMPARE(ring.rgb(), app::focus_colour(w).rgb());
                    QVERIFY2(app::contrast_ratio(ring, around) >= app::CONTROL_CONTRAST,
                             qPrintable(look + " " + name + ": " + ring.name() + " on " +
                                        around.name()));
                }
            }
    }

    // Standard contrast in the light theme paints the palette's own colours: a label in
    // MUTED, the balance in GOLD, a primary button in TEAL.
    void standard_light_keeps_the_palette() {
        WindowFixture f([] { store_look("light", "standard"); });
        f.window().resize(1440, 2400);
        f.window().new_invoice();
        QApplication::processEvents();
        const QImage shot = f.window().grab().toImage();
        const auto colours_of = [&](const char* name) {
            QWidget* w = f.find(name);
            const QRect area(w->mapTo(&f.window(), QPoint(0, 0)), w->size());
            const QColor back = dominant(shot, area.adjusted(4, 4, -4, -4));
            return std::pair{back.name(),
                             most_distinct(shot, area.adjusted(4, 4, -4, -4), back).name()};
        };
        QCOMPARE(colours_of("balance").second, QString(app::GOLD).toLower());
        QCOMPARE(colours_of("top_save").first, QString(app::TEAL).toLower());
        QCOMPARE(colours_of("top_save").second, QStringLiteral("#ffffff"));
    }

    // The "Contrast" card: choosing high contrast restyles the window at once and is kept in
    // the book, so the next window starts in it; standard returns.
    void the_contrast_card_applies_at_once_and_is_kept() {
        WindowFixture f([] { store_look("light", "standard"); });
        f.window().show_settings();
        QApplication::processEvents();
        auto* high = f.find<QRadioButton>("contrast_high");
        auto* standard = f.find<QRadioButton>("contrast_standard");
        QVERIFY(high && standard);
        QVERIFY(standard->isChecked());
        QCOMPARE(high->accessibleName().isEmpty() ? high->text() : high->accessibleName(),
                 QStringLiteral("High contrast"));
        const auto label_colour = [&] {
            QLabel* hint = nullptr;
            for (auto* label : f.find<QWidget>("contrast_card")->findChildren<QLabel*>())
                if (label->text().startsWith("High contrast makes")) hint = label;
            const QImage shot = hint->grab().toImage();
            const QColor back = dominant(shot, shot.rect());
            return most_distinct(shot, shot.rect(), back);
        };
        const QColor before = label_colour();
        QCOMPARE(before.name(), QString(app::MUTED).toLower());
        WindowFixture::click(high);
        QApplication::processEvents();
        QVERIFY(app::high_contrast());
        QCOMPARE(database::load_contrast(), std::string("high"));
        const QColor after = label_colour();
        QVERIFY2(app::contrast_ratio(after, Qt::white) >= app::TEXT_CONTRAST,
                 qPrintable(after.name()));
        QVERIFY(f.dialogs().boxes().empty());

        f.window().show_dashboard();
        f.window().show_settings();
        QVERIFY(f.find<QRadioButton>("contrast_high")->isChecked());
        WindowFixture::click(f.find<QRadioButton>("contrast_standard"));
        QVERIFY(!app::high_contrast());
        QCOMPARE(database::load_contrast(), std::string("standard"));
    }
};

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
