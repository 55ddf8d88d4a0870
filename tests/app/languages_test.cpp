// The window in German and French: its texts, Qt's own, amounts and dates in the locale's
// form, typed amounts with the locale's decimal comma, every page's controls whole at the
// minimum size; and English exactly as before once it is chosen again.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <iterator>

#include "app/amount_check.h"
#include "app/credit_dialog.h"
#include "app/invoice_form.h"
#include "app/invoice_list_view.h"
#include "app/window_language.h"
#include "core/credit_notes.h"
#include "core/database.h"
#include "core/document_state.h"
#include "core/window_language.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

// The strings one language must show: sidebar and button texts, Qt's own Cancel, and the stored
// invoice's total, date and a line total in that language's written form.
struct Expected {
    const char* language;
    QString settings_nav;   // the sidebar's entry
    QString save_settings;  // a card's button
    QString refresh;        // the history's button
    QString qt_cancel;      // Qt's own translation of its standard buttons
    QString total;          // 1,234.56 with a euro sign
    QString date;           // 2025-03-01
    QString line_total;     // 12,5 × 2
};

// Built on first use, after the application object exists.
const std::vector<Expected>& languages() {
    // German writes 1.234,56 € with a no-break space before the sign and a two-digit year. French
    // groups thousands with a narrow no-break space and keeps a four-digit year. The line total is
    // 12,5 × 2 = 25,00 in both.
    static const std::vector<Expected> all = {
        {"de", QStringLiteral("\u2699  Einstellungen"), QStringLiteral("Einstellungen speichern"),
         QStringLiteral("Aktualisieren"), QStringLiteral("Abbrechen"),
         QStringLiteral("1.234,56\u00A0\u20AC"), QStringLiteral("01.03.25"),
         QStringLiteral("25,00\u00A0\u20AC")},
        {"fr", QStringLiteral("\u2699  Param\u00E8tres"),
         QStringLiteral("Enregistrer les param\u00E8tres"), QStringLiteral("Actualiser"),
         QStringLiteral("Annuler"), QStringLiteral("1\u202F234,56\u00A0\u20AC"),
         QStringLiteral("01/03/2025"), QStringLiteral("25,00\u00A0\u20AC")},
    };
    return all;
}

// The fixture setup: the euro as currency sign and one stored invoice, INV-1 of 2025-03-01 for
// Acme Ltd at 1234.56. These are the figures the Expected strings are written for.
void store_euro_invoice() {
    WindowFixture::store_settings([](SettingsRecord& s) { s.currency_symbol = "\u20AC"; });
    store_invoice({"INV-1", "2025-03-01", "Acme Ltd", 1234.56});
}

// The texts of the page on show that do not fit their control: a button narrower than its
// text with a little padding, or a one-line label that cuts its text (elided labels carry the
// whole text as their tooltip and are left out), a table heading wider than its column, or a
// page wider than its view.
// Buttons that show only an icon are left out.
QStringList cut_texts(QWidget* page) {
    QStringList cut;
    for (auto* button : page->findChildren<QAbstractButton*>()) {
        // Hidden buttons and buttons with no text are skipped.
        if (!button->isVisibleTo(page) || button->text().isEmpty()) continue;
        if (const auto* tool = qobject_cast<QToolButton*>(button);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        QString text = button->text();
        // The ampersand marks a keyboard shortcut and is not drawn, so it is removed before
        // measuring.
        text.remove(QLatin1Char('&'));
        // Eight pixels of padding are added to the text's advance, so a text 78 pixels wide needs
        // a button at least 86 wide.
        const int needed = button->fontMetrics().horizontalAdvance(text) + 8;
        if (button->width() < needed)
            cut << QStringLiteral("button %1 \"%2\": %3 < %4")
                       .arg(button->objectName(), button->text())
                       .arg(button->width())
                       .arg(needed);
    }
    // A page wider than the window would hide its right side behind a scroll bar.
    for (auto* area : page->findChildren<QScrollArea*>()) {
        // A horizontal scroll range above zero means the content is wider than its view by that
        // many pixels.
        if (area->isVisibleTo(page) && area->horizontalScrollBar()->maximum() > 0)
            cut << QStringLiteral("page %1 wider than its view by %2")
                       .arg(area->objectName())
                       .arg(area->horizontalScrollBar()->maximum());
    }
    for (auto* header : page->findChildren<QHeaderView*>()) {
        if (!header->isVisibleTo(page) || !header->model()) continue;
        for (int i = 0; i < header->count(); ++i) {
            // Each heading's text comes from the model for the header's orientation. Empty
            // headings are not checked.
            const QString text = header->model()->headerData(i, header->orientation()).toString();
            const int needed = header->fontMetrics().horizontalAdvance(text) + 8;
            if (!text.isEmpty() && header->sectionSize(i) < needed)
                cut << QStringLiteral("heading \"%1\": %2 < %3")
                           .arg(text)
                           .arg(header->sectionSize(i))
                           .arg(needed);
        }
    }
    for (auto* label : page->findChildren<QLabel*>()) {
        // Labels that are hidden, empty, word-wrapped or carry a tooltip are skipped. So is any
        // text containing '<', whose drawn width is not that of its raw string.
        if (!label->isVisibleTo(page) || label->text().isEmpty() || label->wordWrap() ||
            !label->toolTip().isEmpty() || label->text().contains(QLatin1Char('<')))
            continue;
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        // The contents rectangle excludes the label's frame and margins, so its width is the room
        // the text must fit in.
        if (label->contentsRect().width() < needed)
            cut << QStringLiteral("label %1 \"%2\": %3 < %4")
                       .arg(label->objectName(), label->text())
                       .arg(label->contentsRect().width())
                       .arg(needed);
    }
    return cut;
}

}  // namespace

// Each test installs the languages it needs itself before building a fixture, so the window is
// made in that language.
class LanguagesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and puts English back, so the next test starts from it
    // whatever the last one installed.
    void cleanup() { app::install_window_language("en"); }

    void the_window_speaks_the_language_and_writes_its_amounts() {
        for (const Expected& e : languages()) {
            SCOPED_TRACE(e.language);
            // The installer returns the language it put in place, which must be the one asked for.
            QCOMPARE(app::install_window_language(e.language), std::string(e.language));
            // The fixture is built after the language is installed, so the window is made in it.
            WindowFixture f(store_euro_invoice);
            QCOMPARE(f.text(QStringLiteral("nav_settings")), e.settings_nav);
            // Qt's own translations, looked up in the context Qt uses for its standard buttons,
            // must be installed alongside the window's.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), e.qt_cancel);
            // Qt's calendars and dialogs follow the default locale.
            QCOMPARE(QLocale().name().left(2), QLatin1String(e.language));
            // The dashboard's total for the one stored invoice, 1234.56, written in the language's
            // money form.
            QCOMPARE(f.text(QStringLiteral("metric_total_invoiced")), e.total);

            f.window().show_history();
            QApplication::processEvents();
            QCOMPARE(f.text(QStringLiteral("history_refresh")), e.refresh);
            auto* tree = f.find<QTreeView>(QStringLiteral("history_tree"));
            QVERIFY(tree);
            const QAbstractItemModel* model = tree->model();
            QCOMPARE(model->rowCount(), 1);
            // Column 1 holds the single row's date and column 3 its amount.
            QCOMPARE(model->data(model->index(0, 1)).toString(), e.date);
            QCOMPARE(model->data(model->index(0, 3)).toString(), e.total);

            f.window().show_settings();
            QApplication::processEvents();
            QCOMPARE(f.text(QStringLiteral("save_settings")), e.save_settings);
        }
    }

    // "12,5" is twelve and a half in German and French, and "12.5" stays so; the store keeps
    // the number, not the text.
    void typed_amounts_take_the_decimal_comma() {
        for (const Expected& e : languages()) {
            SCOPED_TRACE(e.language);
            app::install_window_language(e.language);
            WindowFixture f([] {
                WindowFixture::store_settings(
                    [](SettingsRecord& s) { s.currency_symbol = "\u20AC"; });
            });
            f.window().new_invoice();
            f.activate();
            f.type_minimal_invoice();
            auto prices = f.find_all<QLineEdit>(QStringLiteral("item_unit_price"));
            auto quantities = f.find_all<QLineEdit>(QStringLiteral("item_quantity"));
            QVERIFY(!prices.isEmpty() && !quantities.isEmpty());
            // "12,5" read as 12.5, times a quantity of 2, gives a total of 25,00 €.
            WindowFixture::replace_text(prices.first(), QStringLiteral("12,5"));
            WindowFixture::replace_text(quantities.first(), QStringLiteral("2"));
            QApplication::processEvents();
            QCOMPARE(f.text(QStringLiteral("total")), e.line_total);
            // The discount is typed with a point and must still be read as 1.5.
            QVERIFY(f.set(QStringLiteral("discount"), QStringLiteral("1.5")));
            QVERIFY(f.click(QStringLiteral("top_save")));
            QApplication::processEvents();
            // Any error box the save raised fails the test and shows its text.
            for (const ShownBox& box : f.dialogs().boxes())
                QVERIFY2(box.kind != ShownBox::Kind::error, qPrintable(box.text));
            const auto all = database::list_invoices();
            QCOMPARE(all.size(), std::size_t{1});
            const StoredInvoiceWithItems stored = database::get_invoice(all.front().id);
            // The store keeps numbers, so the values are 12.5 and 1.5 whatever the window's
            // language.
            QCOMPARE(stored.items.front().unit_price, 12.5);
            QCOMPARE(stored.invoice.record.discount, 1.5);
        }
    }

    // At the minimum size, no page cuts a translated text.
    // English is measured too: the check holds for the texts the window always had.
    void every_text_fits_at_the_minimum_size() {
        // Every language and page is checked and the failures collected, so one run reports them
        // all together.
        QStringList all_cut;
        for (const char* language : {"en", "de", "fr"}) {
            app::install_window_language(language);
            WindowFixture f([] {
                for (int i = 0; i < 3; ++i)
                    store_invoice({"INV-" + std::to_string(100 + i), "2025-03-01"});
            });
            f.activate();
            // The window is taken out of any maximised or full-screen state, so the resize to its
            // minimum takes effect.
            f.window().showNormal();
            f.window().resize(f.window().minimumSize());
            // Each page's name paired with the window method that shows it, called below through a
            // member-function pointer.
            const auto pages = {std::make_pair("dashboard", &app::Tallyforge::show_dashboard),
                                std::make_pair("invoice", &app::Tallyforge::new_invoice),
                                std::make_pair("history", &app::Tallyforge::show_history),
                                std::make_pair("settings", &app::Tallyforge::show_settings)};
            for (const auto& [name, show] : pages) {
                (f.window().*show)();
                QApplication::processEvents();
                const QStringList cut = cut_texts(&f.window());
                if (!cut.isEmpty())
                    all_cut << QLatin1String(language) + QLatin1Char(' ') + QLatin1String(name) +
                                   QLatin1String(": ") + cut.join(QLatin1String("; "));
            }
        }
        QVERIFY2(all_cut.isEmpty(), qPrintable(all_cut.join(QLatin1Char('\n'))));
    }

    // Amounts, dates and typed amounts in each language: English exactly as before, German and
    // French in their locale's form, the figure rounded to the cent and never "-0,00".
    void amounts_dates_and_typed_amounts_by_language() {
        // One language; an amount with a currency sign and the text expected for it; a stored date
        // and its shown form; and a typed amount with the text it is read as.
        struct Case {
            const char* language;
            double amount;
            const char* symbol;
            QString money;
            QString stored_date;
            QString date;
            QString typed;
            std::string read;
        };
        // English keeps "$-0.00" for -0.004 and reads its typed texts as they stand. German writes
        // -0.004 as "0,00 €" with no sign, and an amount with an empty symbol as "-12,50". The
        // date 2025-02-30 and the empty date come back unchanged. In German and French a typed
        // comma is read as a point, so "12,5" gives "12.5" and "1.234,56" gives "1.234.56".
        const Case cases[] = {
            {"en", 1234.5, "$", QStringLiteral("$1,234.50"), QStringLiteral("2025-12-31"),
             QStringLiteral("2025-12-31"), QStringLiteral("1,234.50"), "1,234.50"},
            {"en", -0.004, "$", QStringLiteral("$-0.00"), QStringLiteral("2025-02-30"),
             QStringLiteral("2025-02-30"), QStringLiteral("12,5"), "12,5"},
            {"de", 1234567.891, "\u20AC", QStringLiteral("1.234.567,89\u00A0\u20AC"),
             QStringLiteral("2025-12-31"), QStringLiteral("31.12.25"), QStringLiteral("12,5"),
             "12.5"},
            {"de", -0.004, "\u20AC", QStringLiteral("0,00\u00A0\u20AC"),
             QStringLiteral("2025-02-30"), QStringLiteral("2025-02-30"), QStringLiteral("12.5"),
             "12.5"},
            {"de", -12.5, "", QStringLiteral("-12,50"), QStringLiteral(""), QStringLiteral(""),
             QStringLiteral("1.234,56"), "1.234.56"},
            {"fr", 1234.5, "CHF", QStringLiteral("1\u202F234,50\u00A0CHF"),
             QStringLiteral("2025-12-31"), QStringLiteral("31/12/2025"), QStringLiteral("0,99"),
             "0.99"},
        };
        for (const Case& c : cases) {
            app::install_window_language(c.language);
            const QString where = QLatin1String(c.language) + QLatin1Char(' ') + c.money;
            // QVERIFY2 is used so a failure shows the text window_money actually gave.
            QVERIFY2(app::window_money(c.symbol, c.amount) == c.money,
                     qPrintable(where + QLatin1String(" gave ") +
                                app::window_money(c.symbol, c.amount)));
            QCOMPARE(app::window_date(c.stored_date), c.date);
            QCOMPARE(app::typed_amount(c.typed), c.read);
        }
    }

    // Under a German or a French system locale (ctest runs this once under LANG=de_DE.UTF-8
    // and once under fr_BE.UTF-8), "system" speaks the system's language and writes amounts as
    // its country does. Under any other locale there is nothing to check.
    void the_system_locale_is_followed() {
        struct Case {
            const char* system;
            const char* language;
            QString settings_nav;
            QString total;
        };
        const Case cases[] = {
            {"de_DE", "de", QStringLiteral("\u2699  Einstellungen"),
             QStringLiteral("1.234,56\u00A0\u20AC")},
            {"fr_BE", "fr", QStringLiteral("\u2699  Param\u00E8tres"),
             QStringLiteral("1\u202F234,56\u00A0\u20AC")},
        };
        // The system locale's full name, such as de_DE.
        const QString system = QLocale::system().name();
        const auto c = std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) {
            return system == QLatin1String(k.system);
        });
        // A locale not in the cases skips the test instead of failing it.
        if (c == std::end(cases)) QSKIP("run by ctest under de_DE and fr_BE");
        // "system" resolves to the system's language.
        QCOMPARE(app::install_window_language("system"), std::string(c->language));
        // The window's locale keeps the full system name, country included, so Belgian French
        // writes amounts as fr_BE does.
        QCOMPARE(app::window_locale().name(), system);
        WindowFixture f(store_euro_invoice);
        QCOMPARE(f.text(QStringLiteral("nav_settings")), c->settings_nav);
        QCOMPARE(f.text(QStringLiteral("metric_total_invoiced")), c->total);
    }

    // A typed amount that is refused is refused in the window's language, naming its field.
    void refused_amounts_are_said_in_the_language() {
        struct Case {
            const char* language;
            QString typed;
            QString problem;
        };
        // An empty expected text means the amount is accepted, as German "5,5" is. French refuses
        // "1.234,5", with a point among the digits, as not a number, and every language refuses a
        // minus sign.
        const Case cases[] = {
            {"en", QStringLiteral("abc"),
             QStringLiteral("Unit price must contain a valid number.")},
            {"en", QStringLiteral("-5"), QStringLiteral("Unit price cannot be negative.")},
            {"de", QStringLiteral("abc"),
             QStringLiteral("Einzelpreis muss eine g\u00FCltige Zahl enthalten.")},
            {"de", QStringLiteral("-5,5"), QStringLiteral("Einzelpreis darf nicht negativ sein.")},
            {"de", QStringLiteral("5,5"), QString()},
            {"fr", QStringLiteral("1.234,5"),
             QStringLiteral("Prix unitaire : saisissez un nombre valide.")},
            {"fr", QStringLiteral("-1"),
             QStringLiteral("Prix unitaire : la valeur ne peut pas \u00EAtre n\u00E9gative.")},
        };
        for (const Case& c : cases) {
            app::install_window_language(c.language);
            // The field's name is passed in English and must appear translated in the message.
            QCOMPARE(app::amount_problem(c.typed, "Unit price"), c.problem);
        }
    }

    // The rates per line, the discounts and charges before tax and the payments speak the
    // window's language, and a refused amount of a discount names its field in it.
    void vat_allowance_and_payment_texts_are_translated() {
        struct Case {
            const char* language;
            QString rates_per_line;
            QString add_allowance;
            QString payments_hint;
            QString payment_code;
            QString refused_amount;
        };
        const Case cases[] = {
            {"en", QStringLiteral("Rates per line"),
             QStringLiteral("+ Discount or charge before tax"),
             QStringLiteral("Save the invoice to record its payments."),
             QStringLiteral("Payment code on invoices"),
             QStringLiteral("Amount must contain a valid number.")},
            {"de", QStringLiteral("S\u00E4tze je Position"),
             QStringLiteral("+ Rabatt oder Zuschlag vor Steuer"),
             QStringLiteral("Rechnung speichern, um ihre Zahlungen zu erfassen."),
             QStringLiteral("Zahlungscode auf Rechnungen"),
             QStringLiteral("Betrag muss eine g\u00FCltige Zahl enthalten.")},
            {"fr", QStringLiteral("Taux par ligne"),
             QStringLiteral("+ Remise ou majoration avant TVA"),
             QStringLiteral("Enregistrez la facture pour y enregistrer des paiements."),
             QStringLiteral("Code de paiement sur les factures"),
             QStringLiteral("Montant : saisissez un nombre valide.")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.language);
            app::install_window_language(c.language);
            WindowFixture f;
            f.window().new_invoice();
            f.activate();
            QCOMPARE(f.text(QStringLiteral("rates_per_line")), c.rates_per_line);
            QCOMPARE(f.text(QStringLiteral("add_allowance_charge")), c.add_allowance);
            QCOMPARE(f.text(QStringLiteral("payments_hint")), c.payments_hint);
            // A discount or charge line is added, and its amount is set to text that is not a
            // number.
            QVERIFY(f.click(QStringLiteral("add_allowance_charge")));
            QVERIFY(f.set(QStringLiteral("allowance_amount"), QStringLiteral("abc")));
            // marked_problem reads the message the entry carries for its refused text.
            QCOMPARE(app::marked_problem(f.find<QLineEdit>(QStringLiteral("allowance_amount"))),
                     c.refused_amount);
            f.window().show_settings();
            QApplication::processEvents();
            QCOMPARE(f.text(QStringLiteral("settings_payment_code")), c.payment_code);
        }
    }

    // The credit note's dialog, its page and the history's Type filter in each language: the
    // numbers left written as the language writes them, the filter still keeping its type.
    void credit_note_texts_are_translated() {
        struct Case {
            const char* language;
            QString title;
            QString whole;
            QString line;   // the first line's label, 2.5 left
            QString group;  // the VAT group's label, 1,234.5 net left
            QString page_title;
            QString corrects;
            QString type_credit_notes;
            QString marked;  // a credit note's number in the list
        };
        const Case cases[] = {
            {"en", QStringLiteral("Credit note"), QStringLiteral("Cancel the whole invoice"),
             QStringLiteral("1. Consulting (2.5 left)"),
             QStringLiteral("VAT S 19 % (1234.50 net left)"), QStringLiteral("Credit note"),
             QStringLiteral("Corrects invoice INV-1 of 2025-03-01"), QStringLiteral("Credit notes"),
             QStringLiteral(" (credit note)")},
            {"de", QStringLiteral("Gutschrift"), QStringLiteral("Die ganze Rechnung stornieren"),
             QStringLiteral("1. Consulting (noch 2,5)"),
             QStringLiteral("USt. S 19 % (noch 1.234,50 netto)"), QStringLiteral("Gutschrift"),
             QStringLiteral("Korrigiert Rechnung INV-1 vom 01.03.25"),
             QStringLiteral("Gutschriften"), QStringLiteral(" (Gutschrift)")},
            {"fr", QStringLiteral("Avoir"), QStringLiteral("Annuler toute la facture"),
             QStringLiteral("1. Consulting (reste 2,5)"),
             QStringLiteral("TVA S 19 % (reste 1\u202F234,50 HT)"), QStringLiteral("Avoir"),
             QStringLiteral("Corrige la facture INV-1 du 01/03/2025"), QStringLiteral("Avoirs"),
             QStringLiteral(" (avoir)")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.language);
            app::install_window_language(c.language);
            // The setup fills this with the id of the credit note made for INV-1, and it is read
            // after the fixture exists.
            std::int64_t credit = 0;
            WindowFixture f([&] {
                const std::int64_t id =
                    store_invoice({.number = "INV-1",
                                   .total = 250,
                                   .items = {{"Consulting", 100, 2.5, 250, ""}}});
                // The invoice is issued before a credit note is made for it.
                database::issue_invoice(id);
                credit = database::make_credit_note(id, {{{1, 1.0}}, {}});
            });

            // The dialog is given its offer directly: the invoice number, a line with 2.5 left and
            // a VAT group with 1234.5 net left. Its labels must write these numbers in the
            // language's form.
            app::CreditOffer offer;
            offer.invoice_number = QStringLiteral("INV-1");
            offer.lines = {{QStringLiteral("Consulting"), 2.5}};
            offer.groups = {{QStringLiteral("S 19"), 1234.5}};
            app::CreditDialog dialog(&f.window(), offer);
            QCOMPARE(dialog.windowTitle(), c.title);
            auto* whole = dialog.findChild<QRadioButton*>(QStringLiteral("credit_whole"));
            QVERIFY(whole);
            QCOMPARE(whole->text(), c.whole);
            QStringList labels;
            // Every label's text is collected, so the line's and the group's labels are found
            // wherever they sit, and a failure lists them all.
            for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
            QVERIFY2(labels.contains(c.line), qPrintable(labels.join(QLatin1String(" | "))));
            QVERIFY2(labels.contains(c.group), qPrintable(labels.join(QLatin1String(" | "))));

            // Opened in the workspace, the credit note shows its title and the invoice it
            // corrects, dated in the language's form.
            f.window().load_invoice(credit);
            QApplication::processEvents();
            QCOMPARE(f.text(QStringLiteral("credit_note_title")), c.page_title);
            QCOMPARE(f.text(QStringLiteral("credit_note_corrects")), c.corrects);

            f.window().show_history();
            QApplication::processEvents();
            auto* type = f.find<QComboBox>(QStringLiteral("history_type"));
            QVERIFY(type);
            // Entry 2 of the Type filter is the credit notes, under the language's word.
            QCOMPARE(type->itemText(2), c.type_credit_notes);
            type->setCurrentIndex(2);
            // setCurrentIndex does not emit textActivated, which marks user choices, so the signal
            // is sent by hand to apply the filter.
            emit type->textActivated(type->currentText());
            QApplication::processEvents();
            const QAbstractItemModel* model =
                f.find<QTreeView>(QStringLiteral("history_tree"))->model();
            QCOMPARE(model->rowCount(), 1);
            // The credit note's number comes from the database, so it is read back. The list shows
            // it with the language's marker appended.
            const QString number =
                QString::fromStdString(database::get_invoice(credit).invoice.record.invoice_number);
            QCOMPARE(model->index(0, 0).data().toString(), number + c.marked);
        }
    }

    // The live totals' VAT group lines: the words in the language, the rate and the amounts as
    // its locale writes them; English exactly as the documents name the groups.
    void vat_group_lines_are_written_in_the_language() {
        struct Case {
            const char* language;
            QString groups;
        };
        const Case cases[] = {
            {"en", QStringLiteral("VAT 19 % on \u20AC1,099.98 \u00B7 \u20AC209.00\n"
                                  "VAT 7.5 % on \u20AC37.05 \u00B7 \u20AC2.78")},
            {"de", QStringLiteral("USt. 19 % auf 1.099,98\u00A0\u20AC \u00B7 209,00\u00A0\u20AC\n"
                                  "USt. 7,5 % auf 37,05\u00A0\u20AC \u00B7 2,78\u00A0\u20AC")},
            {"fr",
             QStringLiteral("TVA 19 % sur 1\u202F099,98\u00A0\u20AC \u00B7 209,00\u00A0\u20AC\n"
                            "TVA 7,5 % sur 37,05\u00A0\u20AC \u00B7 2,78\u00A0\u20AC")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.language);
            app::install_window_language(c.language);
            app::FormValues values;
            values.tax_rate = QStringLiteral("19");
            InvoiceVat vat;
            vat.rates_per_line = true;
            vat.lines.resize(2);
            vat.lines[1].tax_rate = 7.5;
            // Tea at 549.99 × 2 gives 1,099.98 net and 209.00 of VAT at 19 % (208.9962 rounded).
            // Coffee at 12.35 × 3 gives 37.05 net and 2.78 at 7.5 % (2.77875 rounded).
            const app::LiveSummary summary = app::live_summary(
                values,
                {{QStringLiteral("Tea"), QStringLiteral("549.99"), QStringLiteral("2"), {}},
                 {QStringLiteral("Coffee"), QStringLiteral("12.35"), QStringLiteral("3"), {}}},
                QStringLiteral("\u20AC"), vat);
            // The group lines, one per rate, are joined by newlines.
            QCOMPARE(summary.vat_groups.join(QLatin1Char('\n')), c.groups);
        }
    }

    // Status words, units and reason codes come from the book's English words and show in the
    // language; a status picked or typed in the language is stored in English, and the history's
    // filter and search still find the stored word.
    void stored_words_show_in_the_language() {
        struct Case {
            const char* language;
            QString void_;    // the status "Void" in the list and the filter
            QString draft;    // the status "Draft" in the workspace's drop-down
            QString hour;     // the unit HUR
            QString freight;  // the charge reason FC
        };
        const Case cases[] = {
            {"en", QStringLiteral("Void"), QStringLiteral("Draft"), QStringLiteral("hour"),
             QStringLiteral("FC \u2013 Freight service")},
            {"de", QStringLiteral("Ung\u00FCltig"), QStringLiteral("Entwurf"),
             QStringLiteral("Stunde"), QStringLiteral("FC \u2013 Frachtkosten")},
            {"fr", QStringLiteral("Annul\u00E9e"), QStringLiteral("Brouillon"),
             QStringLiteral("heure"), QStringLiteral("FC \u2013 Frais de transport")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.language);
            app::install_window_language(c.language);
            WindowFixture f([] {
                // INV-1 is stored as Void, and INV-2 with no status given.
                store_invoice({.number = "INV-1", .total = 100, .status = "Void"});
                store_invoice({.number = "INV-2", .total = 100});
            });
            f.window().show_history();
            QApplication::processEvents();
            auto* tree = f.find<QTreeView>(QStringLiteral("history_tree"));
            QVERIFY(tree);
            // Each row's number and status as the list displays them, so the checks compare what a
            // user would see.
            const auto numbers_and_statuses = [tree] {
                QStringList out;
                const QAbstractItemModel* model = tree->model();
                for (int r = 0; r < model->rowCount(); ++r)
                    out << model->index(r, 0).data().toString() + QLatin1Char(' ') +
                               model->index(r, app::InvoiceListModel::Status).data().toString();
                return out;
            };
            QVERIFY(numbers_and_statuses().contains(QStringLiteral("INV-1 ") + c.void_));

            auto* status = f.find<QComboBox>(QStringLiteral("history_status"));
            QVERIFY(status);
            // Entry 0 is the unfiltered choice, so the translated "Void" must come after it. Its
            // item data holds the stored English word.
            const int chosen = status->findText(c.void_);
            QVERIFY(chosen > 0);
            QCOMPARE(status->itemData(chosen).toString(), QStringLiteral("Void"));
            status->setCurrentIndex(chosen);
            // setCurrentIndex emits no activation, so the signal is sent by hand to apply the
            // filter.
            emit status->textActivated(status->currentText());
            QApplication::processEvents();
            QCOMPARE(numbers_and_statuses(), QStringList{QStringLiteral("INV-1 ") + c.void_});
            // The search matches the stored word, whatever the language.
            status->setCurrentIndex(0);
            emit status->textActivated(status->currentText());
            WindowFixture::replace_text(f.find<QLineEdit>(QStringLiteral("history_search")),
                                        QStringLiteral("Void"));
            QApplication::processEvents();
            QCOMPARE(numbers_and_statuses(), QStringList{QStringLiteral("INV-1 ") + c.void_});

            // Chosen in the workspace, "Draft" in the language is stored as "Draft".
            f.window().new_invoice();
            f.activate();
            f.type_minimal_invoice();
            auto* choice = f.find<QComboBox>(QStringLiteral("status"));
            QVERIFY(choice);
            // The workspace's status box also shows the translated word while its data keeps
            // "Draft", which is what the save stores.
            QCOMPARE(choice->itemData(0).toString(), QStringLiteral("Draft"));
            QCOMPARE(choice->itemText(0), c.draft);
            choice->setCurrentIndex(0);
            QVERIFY(f.click(QStringLiteral("top_save")));
            QApplication::processEvents();
            // The id exists only once the save has stored the invoice.
            const auto id = f.workspace()->current_invoice_id();
            QVERIFY(id);
            QCOMPARE(database::get_invoice(*id).invoice.record.status, std::string("Draft"));
            // After the save, the box still shows the translated word.
            QCOMPARE(choice->currentText(), c.draft);

            // Rates per line are switched on so each line shows its unit box.
            QVERIFY(f.click(QStringLiteral("rates_per_line")));
            auto units = f.find_all<QComboBox>(QStringLiteral("item_unit"));
            QVERIFY(!units.isEmpty());
            // The unit's code HUR is its item data. Its entry must come after entry 0 and show the
            // language's word.
            const int hour = units.first()->findData(QStringLiteral("HUR"));
            QVERIFY(hour > 0);
            QCOMPARE(units.first()->itemText(hour), c.hour);
            QVERIFY(f.click(QStringLiteral("add_allowance_charge")));
            auto* kind = f.find<QComboBox>(QStringLiteral("allowance_kind"));
            QVERIFY(kind);
            kind->setCurrentIndex(1);  // a charge
            auto* code = f.find<QComboBox>(QStringLiteral("allowance_reason_code"));
            QVERIFY(code);
            // The reason entry is found by its code FC and shows the code followed by the
            // translated reason.
            QCOMPARE(code->itemText(code->findData(QStringLiteral("FC"))), c.freight);
        }
    }

    // Chosen again, English is the program's own: texts and amounts as they always were.
    void english_stays_as_it_was() {
        // German is installed first, so the check covers coming back to English from another
        // language.
        app::install_window_language("de");
        app::install_window_language("en");
        WindowFixture f(store_euro_invoice);
        QCOMPARE(f.text(QStringLiteral("nav_settings")), QStringLiteral("\u2699  Settings"));
        QCOMPARE(f.text(QStringLiteral("metric_total_invoiced")), QStringLiteral("\u20AC1,234.56"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        // With English chosen again, the default locale is the system's once more.
        QCOMPARE(QLocale(), QLocale::system());
        // The buttons that grow to a longer translation keep their English widths.
        const auto check_widths = [&f](std::initializer_list<std::pair<const char*, int>> widths) {
            QApplication::processEvents();
            for (const auto& [name, width] : widths) {
                const auto* button = f.find(QLatin1String(name));
                QVERIFY2(button, name);
                QVERIFY2(button->width() == width, qPrintable(QStringLiteral("%1: %2, not %3")
                                                                  .arg(QLatin1String(name))
                                                                  .arg(button->width())
                                                                  .arg(width)));
            }
        };
        f.window().new_invoice();
        // These buttons grow in other languages. In English they must keep exactly these widths.
        check_widths({{"top_save", 86},
                      {"top_issue", 110},
                      {"top_clear", 92},
                      {"choose_invoice_logo", 110},
                      {"remove_invoice_logo", 110},
                      {"add_product", 130},
                      {"add_hourly", 125},
                      {"add_flat_service", 120}});
        f.window().show_history();
        check_widths({{"history_refresh", 90},
                      {"history_open", 110},
                      {"history_duplicate", 110},
                      {"history_mark_paid", 110},
                      {"history_export_register", 110},
                      {"history_delete", 90}});
    }

    // The Language card stores the choice for the next start; the window keeps its language.
    void the_language_card_stores_the_choice() {
        WindowFixture f;
        f.window().show_settings();
        QApplication::processEvents();
        auto* choice = f.find<QComboBox>(QStringLiteral("settings_language"));
        QVERIFY(choice);
        // With nothing stored, the card shows the "system" choice.
        QCOMPARE(choice->currentData().toString(), QStringLiteral("system"));
        const int german = choice->findData(QStringLiteral("de"));
        QVERIFY(german >= 0);
        // The German entry is written in German.
        QCOMPARE(choice->itemText(german), QStringLiteral("Deutsch"));
        choice->setCurrentIndex(german);
        // setCurrentIndex emits no activated signal, so it is sent by hand, as a user's choice
        // would send it, and the card stores the choice.
        emit choice->activated(german);
        QCOMPARE(database::load_window_language(), std::string("de"));
        // The running window stays English. The stored "de" takes effect only when
        // install_stored_language runs, as at the next start, and that call returns the language
        // it installed.
        QCOMPARE(app::window_language(), std::string("en"));
        QCOMPARE(app::install_stored_language(), std::string("de"));
    }
};

// Supplies main, which builds the application object and runs every test slot, with cleanup after
// each one.
QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
