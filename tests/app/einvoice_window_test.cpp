// E-invoices in the window: the "E-invoicing" settings card, the closed "E-invoice details"
// section of "Bill to", the "E-invoice" menu after "JSON" and its pre-flight box.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "app/einvoice_section.h"
#include "core/app_paths.h"
#include "core/database.h"
#include "core/einvoice_store.h"
#include "support/einvoice_samples.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;

namespace {

// Qt string form of the exports folder, used both to build expected file paths and to compare
// against the dialogs' start folder.
QString exports_folder() { return QString::fromStdString(app_paths::exports_dir().string()); }

// Types the sample buyer into the opened section.
void type_buyer(WindowFixture& f) {
    // Only the seven buyer fields are typed; periods, dates and attachments are set by the caller
    // itself.
    const EinvoiceDetails b = sample_buyer();
    f.set("einvoice_buyer_street", QString::fromStdString(b.buyer_street));
    f.set("einvoice_buyer_postcode", QString::fromStdString(b.buyer_postcode));
    f.set("einvoice_buyer_city", QString::fromStdString(b.buyer_city));
    f.set("einvoice_buyer_country", QString::fromStdString(b.buyer_country));
    f.set("einvoice_buyer_endpoint", QString::fromStdString(b.buyer_endpoint));
    f.set("einvoice_buyer_endpoint_scheme", QString::fromStdString(b.buyer_endpoint_scheme));
    f.set("einvoice_buyer_reference", QString::fromStdString(b.buyer_reference));
}

}  // namespace

// Slots that pass a lambda to WindowFixture seed the database before the window is used; the
// others start from the fixture's own defaults.
class EinvoiceWindowTest : public QObject {
    Q_OBJECT
private slots:
    void details_section_is_closed_until_opened();
    void einvoice_menu_follows_json_on_both_bars();
    void picking_a_customer_fills_the_buyer_details();
    void preflight_box_lists_every_problem_and_no_dialog_opens();
    void complete_invoice_is_saved_as_its_number_xml();
    void einvoicing_card_sits_below_the_profile_and_saves();
    void duplicate_brings_the_buyer_details_along();
};

void EinvoiceWindowTest::details_section_is_closed_until_opened() {
    WindowFixture f;
    f.window().new_invoice();
    // Events are processed so the new invoice page is really shown, since isVisible is only true
    // for widgets that are shown together with all their parents.
    QCoreApplication::processEvents();
    auto* toggle = f.find<QToolButton>("einvoice_details_toggle");
    QVERIFY(toggle);
    QCOMPARE(toggle->text(), QStringLiteral("E-invoice details"));
    QVERIFY(toggle->isVisible());
    // Both the body and a field inside it are checked, so hiding the body must hide its children
    // too.
    QVERIFY(!f.find("einvoice_details_body")->isVisible());
    QVERIFY(!f.find("einvoice_buyer_street")->isVisible());
    // Each click flips the section: open after the first click, closed again after the second.
    f.click(toggle);
    QVERIFY(f.find("einvoice_details_body")->isVisible());
    QVERIFY(f.find("einvoice_buyer_street")->isVisible());
    f.click(toggle);
    QVERIFY(!f.find("einvoice_details_body")->isVisible());
}

void EinvoiceWindowTest::einvoice_menu_follows_json_on_both_bars() {
    WindowFixture f;
    f.window().new_invoice();
    for (const QString& prefix : {QStringLiteral("top_"), QStringLiteral("bottom_")}) {
        auto* bar = f.find<QWidget>(prefix + "action_bar");
        QVERIFY(bar);
        // Positions are layout indexes, so the E-invoice button must be the item directly after
        // JSON and "Clear All" the item after that, on each of the two bars.
        auto* layout = static_cast<QHBoxLayout*>(bar->layout());
        const int json = layout->indexOf(f.find(prefix + "json"));
        QVERIFY(json >= 0);
        // qobject_cast gives null when the next item is some other kind of widget, which the
        // following QVERIFY then reports.
        auto* button = qobject_cast<QPushButton*>(layout->itemAt(json + 1)->widget());
        QVERIFY(button);
        QCOMPARE(button->objectName(), prefix + "einvoice");
        QCOMPARE(button->text(), QStringLiteral("E-invoice"));
        QVERIFY(button->menu());
        QStringList entries;
        for (QAction* action : button->menu()->actions()) entries << action->text();
        // The menu must offer exactly these four formats in exactly this order.
        QCOMPARE(entries,
                 (QStringList{"XRechnung CII", "XRechnung UBL", "Peppol UBL", "Factur-X PDF"}));
        // "Clear All" still follows the exports.
        QCOMPARE(layout->itemAt(json + 2)->widget()->objectName(), prefix + "clear");
    }
}

void EinvoiceWindowTest::picking_a_customer_fills_the_buyer_details() {
    // Seeds one saved invoice for Stadt Hamburg with a phone and stored buyer details, so the
    // customer combo has one entry to pick and details to fill in.
    WindowFixture f([] {
        database::initialize_database();
        InvoiceRecord r;
        r.invoice_number = "INV-1";
        r.invoice_date = "2025-03-01";
        r.customer_name = "Stadt Hamburg";
        r.customer_phone = "040 1";
        const auto id = database::save_invoice(r, {});
        database::save_invoice_einvoice(id, sample_buyer());
    });
    f.window().new_invoice();
    auto* combo = f.find<QComboBox>("customer_combo");
    // Only a choice from the open list is a pick.
    combo->showPopup();
    // The popup is opened and its first row clicked with the mouse; that row is the only customer
    // seeded above.
    QAbstractItemView* list = combo->view();
    // QTRY_VERIFY retries until the popup's list is visible, since it may not be shown at once.
    QTRY_VERIFY(list->isVisible());
    const QRect item = list->visualRect(combo->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    // QTRY_COMPARE retries in case the pick's effects arrive through later events; the phone comes
    // from the invoice record, while city, reference and scheme come from the stored e-invoice
    // details.
    QTRY_COMPARE(f.text("customer_combo"), QStringLiteral("Stadt Hamburg"));
    QCOMPARE(f.text("customer_phone"), QStringLiteral("040 1"));
    QCOMPARE(f.text("einvoice_buyer_city"), QStringLiteral("Hamburg"));
    QCOMPARE(f.text("einvoice_buyer_reference"), QStringLiteral("04011000-1234512345-06"));
    QCOMPARE(f.text("einvoice_buyer_endpoint_scheme"), QStringLiteral("0204"));
    // Filled while closed: the card still looks as before.
    QVERIFY(!f.find("einvoice_details_body")->isVisible());
}

void EinvoiceWindowTest::preflight_box_lists_every_problem_and_no_dialog_opens() {
    WindowFixture f;
    f.window().new_invoice();
    // The minimal invoice leaves the tax rate at 0 and sets no seller VAT, IBAN, buyer reference
    // or VAT category, so the checks have four problems to report.
    f.type_minimal_invoice(QStringLiteral("Stadt Hamburg"));
    // trigger() fires the menu action directly, without opening the menu.
    f.find<QAction>("top_einvoice_xrechnung_cii")->trigger();

    // Saved first, quietly, as every export does.
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
    // No file dialog at all means the checks run and stop the export before the save dialog would
    // open.
    QVERIFY(f.dialogs().file_dialogs().empty());
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    const ShownBox& box = f.dialogs().boxes().front();
    QCOMPARE(box.kind, Kind::error);
    QCOMPARE(box.title, QStringLiteral("E-invoice incomplete"));
    // The text must start with the header and the first bullet; each missing item must then appear
    // somewhere in it, in any order.
    QVERIFY2(box.text.startsWith("The XRechnung CII e-invoice cannot be written yet:\n\n\u2022 "),
             qPrintable(box.text));
    for (const char* sentence :
         {"Seller VAT identifier is missing (Settings \u2192 E-invoicing).",
          "Buyer reference is missing (Bill to \u2192 E-invoice details).",
          "VAT category for the tax rate of 0 is missing: choose Z, E, AE, K, G or O (Bill to "
          "\u2192 E-invoice details).",
          "IBAN is missing (Settings \u2192 E-invoicing)."})
        QVERIFY2(box.text.contains(QString::fromUtf8(sentence)), qPrintable(box.text));
    // Besides the box, the exports folder must hold no XML file after the refused export.
    QVERIFY(QDir(exports_folder()).entryList({"*.xml"}).isEmpty());
}

void EinvoiceWindowTest::complete_invoice_is_saved_as_its_number_xml() {
    // The setup stores a Peppol-ready seller and a currency symbol, which the export must turn
    // into the EUR currency code checked below.
    WindowFixture f([] {
        database::initialize_database();
        // Peppol takes no e-mail address: the seller's is the German VAT number.
        database::save_einvoice_settings(peppol_seller());
        WindowFixture::store_settings([](SettingsRecord& s) { s.currency_symbol = "\u20AC"; });
    });
    f.window().new_invoice();
    f.type_minimal_invoice(QStringLiteral("Stadt Hamburg"));
    // With 19 typed as the rate, the payable amount checked below, 119.00, must include that tax
    // on top of the minimal invoice's net amount.
    f.set("tax_rate", QStringLiteral("19"));
    f.click("einvoice_details_toggle");
    type_buyer(f);
    f.set("einvoice_period_start", QStringLiteral("2025-02-01"));
    f.set("einvoice_period_end", QStringLiteral("2025-02-28"));
    // A timesheet attached through the section's own button, with a description typed in.
    QDir().mkpath(exports_folder());
    const QString sheet = exports_folder() + "/timesheet.pdf";
    {
        QFile written(sheet);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write("%PDF-1.4\n");
    }
    // This answer goes to the attachment dialog that the add button opens.
    f.dialogs().answer_file(sheet);
    // The section is filled here without being laid out on screen, so its buttons are pressed
    // rather than clicked at a point.
    f.find<QPushButton>("einvoice_add_attachment")->click();
    auto* attachments = f.find<QTableWidget>("einvoice_attachments");
    QCOMPARE(attachments->rowCount(), 1);
    QCOMPARE(attachments->item(0, 0)->text(), sheet);
    // Column 1 holds the description; the edited cell is what the exported DocumentDescription
    // below must carry.
    attachments->item(0, 1)->setText(QStringLiteral("Timesheet February"));
    QCOMPARE(f.dialogs().file_dialogs().front().request.title,
             QStringLiteral("Attach a file to the e-invoice"));
    // forget() clears the recorded dialogs and boxes, so the export's dialog and box are the only
    // ones counted next.
    f.dialogs().forget();
    const QString number = f.text("invoice_number");
    // The expected path uses the invoice's own number, matching the name the dialog is checked to
    // propose.
    const QString path = exports_folder() + "/" + number + ".xml";
    f.dialogs().answer_file(path);
    // The bottom bar's Peppol action is used here and the top bar's for Factur-X, so both bars are
    // shown to reach working exports.
    f.find<QAction>("bottom_einvoice_peppol_ubl")->trigger();

    QCOMPARE(f.dialogs().file_dialogs().size(), std::size_t{1});
    const app::FileRequest& request = f.dialogs().file_dialogs().front().request;
    QCOMPARE(request.title, QStringLiteral("Save Peppol UBL e-invoice"));
    QCOMPARE(request.start_folder, exports_folder());
    QCOMPARE(request.proposed_name, number + ".xml");
    QCOMPARE(request.default_extension, QStringLiteral(".xml"));
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(describe(f.dialogs().boxes().front()),
             describe({Kind::information, "Peppol UBL created", "Saved to:\n" + path}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // The XML is checked by fixed text snippets, so element names, attribute order and the
    // four-space indentation inside InvoicePeriod are all part of what must match.
    QVERIFY(xml.contains("<cbc:ID>" + number.toUtf8() + "</cbc:ID>"));
    QVERIFY(xml.contains("<cbc:PayableAmount currencyID=\"EUR\">119.00</cbc:PayableAmount>"));
    QVERIFY(xml.contains("<cbc:DocumentDescription>Timesheet February</cbc:DocumentDescription>"));
    // The embedded object must carry the attachment's MIME type and file name, then the file's
    // bytes in encoded form; only the start of that content is matched.
    QVERIFY(
        xml.contains("<cbc:EmbeddedDocumentBinaryObject mimeCode=\"application/pdf\" "
                     "filename=\"timesheet.pdf\">JVBERi0xLjQK</"));
    QVERIFY(
        xml.contains("<cac:InvoicePeriod>\n    <cbc:StartDate>2025-02-01</cbc:StartDate>\n    "
                     "<cbc:EndDate>2025-02-28</cbc:EndDate>"));

    // Factur-X: the same rules, a PDF named after the invoice.
    f.dialogs().forget();
    const QString pdf = exports_folder() + "/" + number + ".pdf";
    f.dialogs().answer_file(pdf);
    // Factur-X applies the same checks, so this export needs nothing new; its output is only
    // checked to begin with the PDF header.
    f.find<QAction>("top_einvoice_factur_x")->trigger();
    QCOMPARE(f.dialogs().file_dialogs().back().request.proposed_name, number + ".pdf");
    QCOMPARE(f.dialogs().file_dialogs().back().request.title,
             QStringLiteral("Save Factur-X PDF e-invoice"));
    QCOMPARE(describe(f.dialogs().boxes().back()),
             describe({Kind::information, "Factur-X PDF created", "Saved to:\n" + pdf}));
    QFile pdf_file(pdf);
    QVERIFY(pdf_file.open(QIODevice::ReadOnly));
    QVERIFY(pdf_file.read(5) == "%PDF-");

    // The details were stored with the invoice and come back when it is opened.
    const auto id = *f.workspace()->current_invoice_id();
    QCOMPARE(database::load_invoice_einvoice(id).buyer_reference, sample_buyer().buyer_reference);
    f.window().show_dashboard();
    // Reloading the invoice from the database through the invoice page shows the reference, period
    // and attachment description were stored, not just kept in the widgets.
    f.window().show_invoice_page().load_invoice(database::get_invoice(id));
    QCOMPARE(f.text("einvoice_buyer_reference"),
             QString::fromStdString(sample_buyer().buyer_reference));
    QCOMPARE(f.text("einvoice_period_end"), QStringLiteral("2025-02-28"));
    QCOMPARE(f.find<QTableWidget>("einvoice_attachments")->item(0, 1)->text(),
             QStringLiteral("Timesheet February"));
    // Removing it leaves none.
    f.find<QTableWidget>("einvoice_attachments")->setCurrentCell(0, 0);
    f.find<QPushButton>("einvoice_remove_attachment")->click();
    // With its only attachment removed, the section's attachments text is empty.
    QCOMPARE(f.workspace()->einvoice_section()->details().attachments, std::string());

    // A failing writer shows its own box: a folder where the file should go.
    QDir().mkpath(exports_folder() + "/taken.xml");
    f.dialogs().forget();
    f.dialogs().answer_file(exports_folder() + "/taken.xml");
    f.find<QAction>("top_einvoice_xrechnung_ubl")->trigger();
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(f.dialogs().boxes().front().kind, Kind::error);
    QCOMPARE(f.dialogs().boxes().front().title, QStringLiteral("XRechnung UBL export failed"));
}

void EinvoiceWindowTest::einvoicing_card_sits_below_the_profile_and_saves() {
    WindowFixture f;
    f.window().show_settings();
    QCoreApplication::processEvents();
    QWidget* profile = f.find("profile_card");
    QWidget* card = f.find("einvoice_card");
    QWidget* data = f.find("data_card");
    QVERIFY(profile && card && data);
    // The same top mapping as in the paper size test: the card must lie wholly between the profile
    // card and the data card.
    const auto top = [&](QWidget* w) { return w->mapTo(&f.window(), QPoint(0, 0)).y(); };
    QVERIFY(top(profile) + profile->height() <= top(card));
    QVERIFY(top(card) + card->height() <= top(data));
    // The currency code is proposed from the symbol.
    QCOMPARE(f.text("settings_currency_code"), QStringLiteral("USD"));
    f.set("settings_seller_city", QStringLiteral("Hamburg"));
    f.set("settings_iban", QStringLiteral("DE89 3704 0044 0532 0130 00"));
    QVERIFY(f.click("save_einvoice_settings"));
    QCOMPARE(describe(f.dialogs().boxes().back()),
             describe({Kind::information, "Settings saved", "The e-invoicing settings were saved."}));
    const EinvoiceSettings stored = database::load_einvoice_settings();
    QCOMPARE(stored.seller_city, std::string("Hamburg"));
    QCOMPARE(stored.iban, std::string("DE89 3704 0044 0532 0130 00"));
    QCOMPARE(stored.currency_code, std::string("USD"));
}

void EinvoiceWindowTest::duplicate_brings_the_buyer_details_along() {
    // Seeds one invoice with one line item and full e-invoice details, including a delivery date,
    // a period and the AE category.
    WindowFixture f([] {
        database::initialize_database();
        InvoiceRecord r;
        r.invoice_number = "INV-1";
        r.invoice_date = "2025-03-01";
        r.customer_name = "Stadt Hamburg";
        const auto id = database::save_invoice(r, {LineItem{"Audit", 10.0, 1.0, 10.0, ""}});
        EinvoiceDetails d = sample_buyer();
        d.delivery_date = "2025-02-28";
        d.period_start = "2025-02-01";
        d.period_end = "2025-02-28";
        d.vat_category = "AE";
        database::save_invoice_einvoice(id, d);
    });
    f.window().show_history();
    QCoreApplication::processEvents();
    auto* tree = f.find<QAbstractItemView>("history_tree");
    // Clicking the first row of the history tree selects the only invoice, so the duplicate button
    // acts on it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(tree->model()->index(0, 0)).center());
    QVERIFY(f.click("history_duplicate"));
    QVERIFY(f.workspace());
    // The duplicate keeps the buyer reference and the VAT category, but its delivery date and
    // period fields start empty.
    QCOMPARE(f.text("einvoice_buyer_reference"), QString::fromStdString(sample_buyer().buyer_reference));
    QCOMPARE(f.text("einvoice_delivery_date"), QString());
    QCOMPARE(f.text("einvoice_period_start"), QString());
    QCOMPARE(f.text("einvoice_period_end"), QString());
    // The VAT category is read from the section's details rather than from a field looked up by
    // name.
    QCOMPARE(f.workspace()->einvoice_section()->details().vat_category, std::string("AE"));
}

QTEST_MAIN(EinvoiceWindowTest)
#include "einvoice_window_test.moc"
