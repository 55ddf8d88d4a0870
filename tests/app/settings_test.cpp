// The settings page driven like a user: the form from the stored profile, saving with its
// number checks and theme, the default logo, backup, restore, the folder buttons, and
// store failures shown in boxes.
#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>

#include "app/palette.h"
#include "app/settings_page.h"
#include "core/app_paths.h"
#include "core/database.h"
#include "core/sqlite_connection.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;
namespace fs = std::filesystem;

namespace {

// Turns a filesystem path into a QString through its narrow string, so that paths can be compared
// with what the page reports and handed to scripted file dialogs as answers.
QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

struct SettingsWindow : WindowFixture {
    // The optional callback is passed on to WindowFixture; each test uses it to seed the store
    // with settings or invoices before the page reads them.
    explicit SettingsWindow(const std::function<void()>& before = {}) : WindowFixture(before) {
        // Opens the settings page and lets pending events run so the page is fully shown, then
        // clears the dialog record, so that boxes() later holds only what the test's own actions
        // raise.
        window().show_settings();
        QApplication::processEvents();
        dialogs().forget();
    }
    // Looks the page up by its object name, so a test can call page methods directly, for example
    // logo_path() or open_folder().
    app::SettingsPage* page() const { return find<app::SettingsPage>("settings_page"); }
    // Joins the description of every box shown since the last forget() with " | ", in the order
    // shown. A question followed by a confirmation therefore reads "question: … | information: …",
    // which lets one comparison check both the order and the wording.
    QString boxes() {
        QStringList all;
        for (const auto& b : dialogs().boxes()) all << describe(b);
        return all.join(" | ");
    }
    // Reads the profile straight from the database rather than from the form, so tests see what a
    // save really stored.
    static SettingsRecord stored() { return database::load_settings().value(); }
};

// Catches the desktop's requests to open a folder.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    // Registers this object as the handler for file URLs, so a request to open a folder lands in
    // open_url and is recorded instead of starting a file manager.
    FolderOpener() { QDesktopServices::setUrlHandler("file", this, "open_url"); }
    // Removes the handler when the object goes away. A later test that has no FolderOpener then
    // reaches the platform itself, as desktop_that_cannot_show_the_folder_is_reported needs.
    ~FolderOpener() override { QDesktopServices::unsetUrlHandler("file"); }
    // Each requested URL, kept in the order in which the buttons asked for them.
    QList<QUrl> opened;
public slots:
    // The slot name must match the string given to setUrlHandler, because Qt looks the slot up by
    // that name.
    void open_url(const QUrl& url) { opened << url; }
};

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void form_starts_from_the_stored_profile() {
        // The profile is stored before the window is built, so the page can only show these values
        // by reading them back from the store.
        SettingsWindow w([] {
            WindowFixture::store_settings([](SettingsRecord& s) {
                s.business_name = "Harbor Tools";
                s.business_phone = "555-0199";
                s.business_email = "info@harbor.example";
                s.website = "harbor.example";
                s.business_address = "9 Quay Road\nPortsmouth";
                s.default_tax_rate = 7.5;
                s.default_due_days = 21;
                s.currency_symbol = "\u20ac";
                s.payment_terms = "Net 21";
                s.theme = "light";
            });
        });
        // Field object names, paired by index with the expected texts below. The tax rate 7.5 must
        // come back as "7.5" and the due days 21 as "21".
        const QStringList names = {"settings_business_name", "settings_business_phone",
                                   "settings_business_email", "settings_website",
                                   "settings_default_tax_rate", "settings_default_due_days",
                                   "settings_currency_symbol", "settings_theme",
                                   "settings_address", "settings_terms"};
        const QStringList expected = {"Harbor Tools", "555-0199", "info@harbor.example",
                                      "harbor.example", "7.5", "21", "\u20ac", "light",
                                      "9 Quay Road\nPortsmouth", "Net 21"};
        for (int i = 0; i < names.size(); ++i) QCOMPARE(w.text(names[i]), expected[i]);
        // With no logo path stored, the preview shows this text instead of a picture.
        QCOMPARE(w.text("settings_logo_preview"), QStringLiteral("No business logo selected"));
    }

    void untouched_defaults_show_in_plain_number_text() {
        SettingsWindow w;
        // A stored tax rate of zero is shown with one decimal place, as "0.0", not as "0".
        QCOMPARE(w.text("settings_default_tax_rate"), QStringLiteral("0.0"));
        QCOMPARE(w.text("settings_default_due_days"), QStringLiteral("30"));
        QCOMPARE(w.text("settings_currency_symbol"), QStringLiteral("$"));
        QCOMPARE(w.text("settings_theme"), QStringLiteral("system"));
    }

    void save_stores_the_form_data() {
        // Each row gives the typed tax and due texts and the values that must reach the store.
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("due");
        QTest::addColumn<double>("stored_tax");
        QTest::addColumn<qint64>("stored_due");
        // Empty fields store a tax of 0 and the default of 30 due days. "14.9" is cut toward zero
        // to 14. "0.5" cuts to 0, and the store then gets 30, so zero days is not kept. "$1,000"
        // drops the currency sign and the thousands separator to give 1000. " 5 " loses its
        // blanks, and "1e1" is read as 10.
        QTest::newRow("empty fields") << "" << "" << 0.0 << qint64(30);
        QTest::newRow("due days cut toward zero") << "7.25" << "14.9" << 7.25 << qint64(14);
        QTest::newRow("half a day stores the default") << "$1,000" << "0.5" << 1000.0 << qint64(30);
        QTest::newRow("blanks and exponent") << " 5 " << "1e1" << 5.0 << qint64(10);
    }
    void save_stores_the_form() {
        QFETCH(QString, tax);
        QFETCH(QString, due);
        QFETCH(double, stored_tax);
        QFETCH(qint64, stored_due);
        SettingsWindow w;
        // The blanks around the name are typed on purpose, so the store can be checked for the
        // trimmed "Harbor Tools".
        w.set("settings_business_name", "  Harbor Tools ");
        w.set("settings_business_phone", "555-0199");
        w.set("settings_website", "harbor.example");
        w.set("settings_default_tax_rate", tax);
        w.set("settings_default_due_days", due);
        w.set("settings_currency_symbol", "\u00a3");
        // Leading and trailing blanks and newlines must be trimmed, while the inner newline stays:
        // the store gets "9 Quay Road\nPortsmouth".
        w.set("settings_address", "\n 9 Quay Road\nPortsmouth \n");
        w.set("settings_terms", "Net 14");
        QVERIFY(w.click("save_settings"));
        QCOMPARE(w.boxes(), QStringLiteral("information: Settings saved: Business profile, "
                                           "branding, and defaults were saved."));
        const SettingsRecord s = SettingsWindow::stored();
        QCOMPARE(s.business_name, std::string("Harbor Tools"));
        QCOMPARE(s.business_phone, std::string("555-0199"));
        QCOMPARE(s.website, std::string("harbor.example"));
        QCOMPARE(s.default_tax_rate, stored_tax);
        QCOMPARE(qint64(s.default_due_days), stored_due);
        QCOMPARE(s.currency_symbol, std::string("\u00a3"));
        QCOMPARE(s.business_address, std::string("9 Quay Road\nPortsmouth"));
        QCOMPARE(s.payment_terms, std::string("Net 14"));
        // The theme field was left alone, so the stored theme stays at its default.
        QCOMPARE(s.theme, std::string("system"));
        // The page is not rebuilt: the form still shows what was typed.
        QCOMPARE(w.text("settings_business_name"), QStringLiteral("  Harbor Tools "));
    }

    void invalid_numbers_are_refused_and_nothing_is_stored_data() {
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("message");
        // The tax rate is checked first. When both values are wrong, as in the "abc" and "-3" row,
        // only the tax message is shown.
        QTest::newRow("tax not a number")
            << "7.5%" << "30" << "Default tax rate must contain a valid number.";
        QTest::newRow("tax negative") << "-1" << "30" << "Default tax rate cannot be negative.";
        QTest::newRow("due not a number")
            << "5" << "two weeks" << "Default due days must contain a valid number.";
        QTest::newRow("due negative") << "5" << "-3" << "Default due days cannot be negative.";
        QTest::newRow("both wrong: the tax rate speaks")
            << "abc" << "-3" << "Default tax rate must contain a valid number.";
        // 1e300 parses as a number but fits no whole number of days, so it is refused as an
        // invalid number, not as a negative one.
        QTest::newRow("due beyond any whole number of days")
            << "5" << "1e300" << "Default due days must contain a valid number.";
    }
    void invalid_numbers_are_refused_and_nothing_is_stored() {
        QFETCH(QString, tax);
        QFETCH(QString, due);
        QFETCH(QString, message);
        SettingsWindow w;
        // The whole record is taken before the save, so the comparison after the refused save
        // proves that no field at all changed, including the typed business name.
        const SettingsRecord before = SettingsWindow::stored();
        w.set("settings_business_name", "Not stored");
        w.set("settings_default_tax_rate", tax);
        w.set("settings_default_due_days", due);
        QVERIFY(w.click("save_settings"));
        QCOMPARE(w.boxes(), QStringLiteral("error: Invalid settings: ") + message);
        QCOMPARE(SettingsWindow::stored(), before);
        // A refused save leaves the form as typed, so the user can correct the value in place.
        QCOMPARE(w.text("settings_default_due_days"), due);
    }

    void empty_currency_symbol_stores_the_dollar_sign() {
        SettingsWindow w;
        w.set("settings_currency_symbol", "");
        QVERIFY(w.click("save_settings"));
        QCOMPARE(SettingsWindow::stored().currency_symbol, std::string("$"));
        // The store falls back to "$" while the form keeps the empty text that was typed.
        QCOMPARE(w.text("settings_currency_symbol"), QString());
    }

    void saved_theme_applies_at_once() {
        SettingsWindow w;
        w.set("settings_theme", "dark");
        QVERIFY(w.click("save_settings"));
        // The mode changes as soon as the save completes, with no restart or page switch. Saving
        // "light" afterwards turns dark mode off again.
        QVERIFY(app::dark_mode());
        QCOMPARE(SettingsWindow::stored().theme, std::string("dark"));
        w.set("settings_theme", "light");
        QVERIFY(w.click("save_settings"));
        QVERIFY(!app::dark_mode());
    }

    void default_logo_is_stored_only_on_save() {
        SettingsWindow w;
        // A 300 by 120 picture is written into the temporary home to serve as the file the user
        // picks.
        const fs::path picture = w.home().root() / "logo.png";
        QImage image(300, 120, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(q(picture)));

        // Queues this path as the answer to the next file dialog, so choose_logo receives it
        // without any user input.
        w.dialogs().answer_file(q(picture));
        QVERIFY(w.click("choose_logo"));
        QCOMPARE(w.dialogs().file_dialogs().back().request.title,
                 QStringLiteral("Choose default business logo"));
        // The page keeps the path of a copy it made inside the business logos folder, not the path
        // of the picked file. The next line checks which folder holds it.
        const QString copy = w.page()->logo_path();
        QCOMPARE(q(fs::path(copy.toStdString()).parent_path()), q(app_paths::business_logos_dir()));
        auto* preview = w.find<QLabel>("settings_logo_preview");
        QVERIFY(!preview->pixmap().isNull());
        QCOMPARE(preview->text(), QString());
        // Choosing a logo only changes the form. The store keeps an empty logo path until the user
        // saves.
        QCOMPARE(SettingsWindow::stored().logo_path, std::string());  // not yet stored

        QVERIFY(w.click("save_settings"));
        QCOMPARE(SettingsWindow::stored().logo_path, copy.toStdString());

        // Removing the logo clears the preview at once but leaves the stored path alone until the
        // next save.
        QVERIFY(w.click("remove_settings_logo"));
        QCOMPARE(preview->text(), QStringLiteral("No business logo selected"));
        QVERIFY(preview->pixmap().isNull());
        QCOMPARE(SettingsWindow::stored().logo_path, copy.toStdString());
        QVERIFY(w.click("save_settings"));
        QCOMPARE(SettingsWindow::stored().logo_path, std::string());
        // Clearing the setting does not delete the copied file from the logos folder.
        QVERIFY(fs::exists(copy.toStdString()));  // the copy stays in the folder
    }

    void backup_copies_the_database_to_the_chosen_file() {
        // One invoice is stored before start-up, so the copy can be checked for it afterwards.
        SettingsWindow w([] { store_invoice({.number = "INV-1"}); });
        // The "nested" folder does not exist yet. The backup succeeds anyway, so writing it
        // creates the missing folder.
        const fs::path target = w.home().root() / "nested" / "copy.db";
        w.dialogs().answer_file(q(target));
        QVERIFY(w.click("backup_db"));
        const app::FileRequest& r = w.dialogs().file_dialogs().front().request;
        QCOMPARE(r.title, QStringLiteral("Back up invoice database"));
        QCOMPARE(r.start_folder, q(app_paths::backups_dir()));
        // The proposed name is checked only for its shape: a fixed prefix, eight digits, a dash,
        // six digits and ".db". On failure the actual name is printed.
        QVERIFY2(QRegularExpression("^ZV-Invoice-Backup-\\d{8}-\\d{6}\\.db$")
                     .match(r.proposed_name)
                     .hasMatch(),
                 qPrintable(r.proposed_name));
        QCOMPARE(r.default_extension, QStringLiteral(".db"));
        QCOMPARE(r.filters.size(), std::size_t(1));
        QCOMPARE(r.filters[0].label, QStringLiteral("SQLite database"));
        QCOMPARE(r.filters[0].patterns, QStringList{"*.db"});
        QCOMPARE(w.boxes(), QStringLiteral("information: Backup complete: Backup saved to:\n") + q(target));
        // Points the database functions at the copy for the rest of the test, so list_invoices
        // reads the backup, not the live file.
        StoreRedirect copy(target);
        QCOMPARE(database::list_invoices().size(), std::size_t(1));
    }

    void backup_cancelled_or_onto_the_live_file_writes_nothing() {
        SettingsWindow w([] { store_invoice({.number = "INV-1"}); });
        // No file answer is queued, so the dialog returns nothing and the backup is dropped
        // without any box.
        QVERIFY(w.click("backup_db"));  // cancelled
        QVERIFY(w.dialogs().boxes().empty());
        QVERIFY(fs::is_empty(app_paths::backups_dir()));

        // Choosing the live database file as the target is refused with a single error box, and
        // the live data is left intact.
        w.dialogs().answer_file(q(database::database_path()));
        QVERIFY(w.click("backup_db"));
        QCOMPARE(w.dialogs().boxes().size(), std::size_t(1));
        QCOMPARE(w.dialogs().boxes()[0].kind, Kind::error);
        QCOMPARE(w.dialogs().boxes()[0].title, QStringLiteral("Backup failed"));
        QCOMPARE(w.dialogs().boxes()[0].text,
                 QStringLiteral("The backup cannot be written over the live database. Choose "
                                "another file."));
        QCOMPARE(database::list_invoices().size(), std::size_t(1));
    }

    void restore_asks_then_replaces_the_data_and_shows_the_dashboard() {
        SettingsWindow w([] { store_invoice({.number = "INV-KEPT"}); });
        const fs::path backup = w.home().root() / "before.db";
        // The backup holds only INV-KEPT. INV-LATER is added afterwards to the live file, so the
        // live file holds two invoices until a restore succeeds.
        database::backup_database(backup);
        store_invoice({.number = "INV-LATER"});

        w.dialogs().answer_file(q(backup));
        // The first attempt declines the question. The two invoices remaining afterwards show that
        // nothing is replaced before the user agrees.
        w.dialogs().answer_question(false);
        QVERIFY(w.click("restore_db"));
        QCOMPARE(w.boxes(), QStringLiteral("question: Restore database: This will replace the "
                                           "current local database. Continue?"));
        QCOMPARE(database::list_invoices().size(), std::size_t(2));
        // The file request from the first attempt is read before forget() clears the record.
        const app::FileRequest& r = w.dialogs().file_dialogs().front().request;
        QCOMPARE(r.title, QStringLiteral("Restore invoice database"));
        QCOMPARE(r.start_folder, q(app_paths::backups_dir()));
        QCOMPARE(r.filters.size(), std::size_t(2));
        QCOMPARE(r.filters[0].label, QStringLiteral("SQLite database"));
        QCOMPARE(r.filters[0].patterns, QStringList{"*.db"});
        QCOMPARE(r.filters[1].label, QStringLiteral("All files"));
        QCOMPARE(r.filters[1].patterns, QStringList{"*.*"});

        // The record is cleared and new answers are queued, so the second attempt starts from an
        // empty list of boxes.
        w.dialogs().forget();
        w.dialogs().answer_file(q(backup));
        w.dialogs().answer_question(true);
        QVERIFY(w.click("restore_db"));
        QCOMPARE(w.boxes(), QStringLiteral("question: Restore database: This will replace the "
                                           "current local database. Continue? | information: "
                                           "Restore complete: The database was restored successfully."));
        // A successful restore switches to the dashboard. The metric there shows the restored
        // count of 1, not the earlier 2.
        QCOMPARE(w.window().current_page(), QStringLiteral("dashboard"));
        QCOMPARE(w.text("metric_invoice_count"), QStringLiteral("1"));
        const auto rows = database::list_invoices();
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0].invoice_number, std::string("INV-KEPT"));
    }

    // Whatever another program left in the live file, the window restores a good backup.
    void restore_works_over_a_broken_live_book_data() {
        QTest::addColumn<QString>("kind");
        // "columns" swaps the invoice tables for one of a foreign shape. "garbage" overwrites the
        // file with something that is not a database.
        QTest::newRow("foreign columns") << "columns";
        QTest::newRow("no database") << "garbage";
    }
    void restore_works_over_a_broken_live_book() {
        QFETCH(QString, kind);
        SettingsWindow w([] { store_invoice({.number = "INV-KEPT"}); });
        const fs::path backup = w.home().root() / "good.db";
        database::backup_database(backup);
        if (kind == "columns")
            database::Connection(database::database_path())
                .exec("DROP TABLE invoice_items; DROP TABLE invoices; "
                      "CREATE TABLE invoices (id INTEGER PRIMARY KEY, amount REAL)");
        else
            write_not_a_database(database::database_path());
        // Confirms that the live store really cannot be read before the restore is tried.
        QVERIFY_THROWS_EXCEPTION(std::exception, database::list_invoices());

        w.dialogs().answer_file(q(backup));
        w.dialogs().answer_question(true);
        QVERIFY(w.click("restore_db"));
        QCOMPARE(w.dialogs().boxes().back().title, QStringLiteral("Restore complete"));
        QCOMPARE(w.window().current_page(), QStringLiteral("dashboard"));
        QCOMPARE(w.text("metric_invoice_count"), QStringLiteral("1"));
        QCOMPARE(database::list_invoices().at(0).invoice_number, std::string("INV-KEPT"));
    }

    void restore_cancelled_asks_nothing() {
        SettingsWindow w;
        // With no file answer queued the dialog is cancelled, so the question is never asked and
        // the page does not change.
        QVERIFY(w.click("restore_db"));
        QVERIFY(w.dialogs().boxes().empty());
        QCOMPARE(w.window().current_page(), QStringLiteral("settings"));
    }

    void restore_failures_keep_the_live_data_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("text file") << "text";
        QTest::newRow("database of another program") << "foreign";
        QTest::newRow("invoices without our columns") << "columns";
        // Each row names a bad source. The test body turns it into a file and the exact error text
        // expected.
        QTest::newRow("the live file itself") << "live";
    }
    void restore_failures_keep_the_live_data() {
        QFETCH(QString, kind);
        SettingsWindow w([] { store_invoice({.number = "INV-1"}); });
        fs::path source = w.home().root() / "chosen.db";
        QString expected;
        if (kind == "missing") {
            // For a missing file the error text is just the chosen path.
            expected = q(source);
        } else if (kind == "text") {
            write_not_a_database(source);
            expected = "The selected file is not a valid Zelvio invoice backup.";
        } else if (kind == "columns") {
            // The table has the right name but lacks invoice_number, so the error names that
            // missing column.
            database::Connection(source).exec("CREATE TABLE invoices (id INTEGER PRIMARY KEY, amount REAL)");
            expected = "The selected file is not a valid Zelvio invoice backup. Its table "
                       "\"invoices\" has no column \"invoice_number\".";
        } else if (kind == "foreign") {
            database::Connection(source).exec("CREATE TABLE notes (body TEXT)");
            expected = "The selected file is not a valid Zelvio invoice backup.";
        } else {
            // Chooses the live database itself as the source, which is refused with its own
            // message.
            source = database::database_path();
            expected = "The live database cannot be restored from itself. Choose a backup file.";
        }
        w.dialogs().answer_file(q(source));
        w.dialogs().answer_question(true);
        QVERIFY(w.click("restore_db"));
        // Two boxes, the question and then the error, so the restore question is asked before the
        // chosen file is checked.
        QCOMPARE(w.dialogs().boxes().size(), std::size_t(2));
        const ShownBox& box = w.dialogs().boxes()[1];
        QCOMPARE(box.kind, Kind::error);
        QCOMPARE(box.title, QStringLiteral("Restore failed"));
        QCOMPARE(box.text, expected);
        // A failed restore keeps the settings page and leaves the one live invoice in place.
        QCOMPARE(w.window().current_page(), QStringLiteral("settings"));
        QCOMPARE(database::list_invoices().size(), std::size_t(1));
    }

    void folder_buttons_create_and_open_their_folders() {
        SettingsWindow w;
        FolderOpener opener;
        // The exports folder is removed first, so the later check shows that the button creates it
        // again.
        fs::remove_all(app_paths::exports_dir());
        QVERIFY(w.click("open_exports_folder"));
        QVERIFY(w.click("open_data_folder"));
        QVERIFY(w.dialogs().boxes().empty());
        // Both requests reach the handler in click order, and no box is shown.
        QCOMPARE(opener.opened.size(), 2);
        QCOMPARE(opener.opened[0].toLocalFile(), q(app_paths::exports_dir()));
        QVERIFY(fs::is_directory(app_paths::exports_dir()));
        QCOMPARE(opener.opened[1].toLocalFile(), q(app_paths::app_data_dir()));
    }

    void folder_that_cannot_be_made_is_reported() {
        SettingsWindow w;
        FolderOpener opener;
        const fs::path blocker = w.home().root() / "plain-file";
        // A plain file sits where a parent folder would have to be, so creating a folder under it
        // must fail.
        std::ofstream(blocker) << "x";
        // Called directly, because no button opens an arbitrary path.
        w.page()->open_folder(blocker / "inside");
        QCOMPARE(w.dialogs().boxes().size(), std::size_t(1));
        QCOMPARE(w.dialogs().boxes()[0].title, QStringLiteral("Cannot open folder"));
        // In words, naming the folder, with the system's text after it.
        const QString text = w.dialogs().boxes()[0].text;
        // The message ends with the system's error text after a blank line, here the text for a
        // path whose parent is not a directory.
        QVERIFY2(text.startsWith("The folder could not be created or opened:\n") &&
                     text.contains("plain-file") && text.endsWith("\n\nNot a directory"),
                 qPrintable(text));
        // When the folder cannot be made, the desktop is never asked to open it.
        QVERIFY(opener.opened.isEmpty());
    }

    void desktop_that_cannot_show_the_folder_is_reported() {
        // The offscreen platform has no file manager to hand the folder to.
        SettingsWindow w;
        // Marks the platform's warning as expected. QTest fails the test if the warning never
        // comes, and would otherwise print it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not support"));
        QVERIFY(w.click("open_exports_folder"));
        QCOMPARE(w.boxes(), QStringLiteral("error: Cannot open folder: The file manager could not "
                                           "be started for:\n") +
                                q(app_paths::exports_dir()));
    }

    void store_failures_are_shown_and_nothing_is_lost() {
        SettingsWindow w([] {
            WindowFixture::store_settings([](SettingsRecord& s) { s.business_name = "Kept"; });
        });
        {
            // For this block the store points at a file that is not a database. When the redirect
            // ends at the closing brace, the real store comes back.
            StoreRedirect broken(write_not_a_database(w.home().root() / "broken.db"));
            QVERIFY(w.click("save_settings"));
            // The expected error text comes from the helper for the same broken file, so the test
            // does not depend on the driver's wording.
            const QString broken_text =
                QString::fromStdString(not_a_database_text(w.home().root() / "broken.db"));
            QCOMPARE(w.boxes(), QStringLiteral("error: Cannot save settings: ") + broken_text);

            w.dialogs().forget();
            // Reopening the page makes it load the profile from the broken store.
            w.window().show_settings();
            QCOMPARE(w.boxes(), QStringLiteral("error: Cannot load settings: ") + broken_text);
            // An unread profile cannot be saved over the stored one.
            QVERIFY(!w.find<QPushButton>("save_settings")->isEnabled());
        }
        // The failed save did not touch the real store, which still holds the business name seeded
        // before start-up.
        QCOMPARE(SettingsWindow::stored().business_name, std::string("Kept"));
    }
};

// Builds the application object and runs every private slot of SettingsTest as a test. Data slots
// feed the test of the same name without the "_data" suffix.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
