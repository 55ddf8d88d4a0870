// The shell: start-up, the window's frame, navigation and the page switch, shortcuts,
// appearance modes, the brand block and start-up failures.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/brand_mark.h"
#include "app/dialogs.h"
#include "app/palette.h"
#include "app/startup.h"
#include "core/database.h"
#include "core/sqlite_connection.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

// The separator the status line puts between its parts.
const QString BULLET = QStringLiteral(" \u2022 ");

// Reads the dynamic "active" property of each navigation button and returns the keys that are set.
// A single key in the list means exactly one entry is marked.
QStringList active_nav(WindowFixture& f) {
    QStringList active;
    for (const char* key : {"dashboard", "invoice", "history", "settings"})
        if (f.find(QStringLiteral("nav_") + key)->property("active").toBool()) active << key;
    return active;
}

// The colour painted at a point of a widget.
QString shown_at(QWidget* widget, QPoint point) {
    // Renders the widget to an image and returns the colour at the point in "#rrggbb" form, so the
    // tests check what is painted, not what a style sheet requests.
    return widget->grab().toImage().pixelColor(point).name();
}

// What the user sees of the workspace's colour pairs: the content area (in the page's
// margin), the top bar, a card, and the text colour of a field label.
QStringList colours_shown(WindowFixture& f) {
    // Each point is taken 4 pixels in from an edge so the sample misses borders and rounded
    // corners.
    QWidget* content = f.find("content");
    QWidget* card = f.find("header_card");
    return {shown_at(content, {4, content->height() - 4}),
            shown_at(f.find("top_bar"), {f.find("top_bar")->width() - 4, 4}),
            shown_at(card, {4, card->height() / 2}),
            f.find("save_state")->palette().color(QPalette::WindowText).name()};
}

}  // namespace

// Each slot below is run as a separate test. A "_data" slot supplies rows for the slot that shares
// its name.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void starts_on_the_dashboard();
    void navigation_switches_pages_data();
    void navigation_switches_pages();
    void shortcuts();
    void stored_theme_is_in_force_from_the_start_data();
    void stored_theme_is_in_force_from_the_start();
    void appearance_switches_at_run_time();
    void sidebar_keeps_its_width_and_brand();
    void navigation_entry_colours();
    void all_files_filter_shows_every_file();
    void unreadable_brand_mark_is_left_out();
    void without_assets_there_is_no_brand_mark_or_icon();
    void unusable_database_ends_with_a_clear_message();
};

void ShellTest::starts_on_the_dashboard() {
    WindowFixture f;
    // Starting the window creates the database file when none exists.
    QVERIFY(std::filesystem::exists(database::database_path()));
    QCOMPARE(f.window().windowTitle(), QStringLiteral("Zelvio Tallyforge"));
    QCOMPARE(f.window().size(), QSize(1440, 920));
    QCOMPARE(f.window().minimumSize(), QSize(1180, 760));
    QVERIFY(!f.window().windowIcon().isNull());
    QCOMPARE(f.window().current_page(), QStringLiteral("dashboard"));
    QCOMPARE(f.text("page_title"), QStringLiteral("Dashboard"));
    QCOMPARE(f.text("quick_status"), QStringLiteral("Zelvio") + BULLET + "Business overview");
    // Only the dashboard entry is marked active at start.
    QCOMPARE(active_nav(f), QStringList{"dashboard"});
    QCOMPARE(f.text("nav_dashboard"), QString(QChar(0x25A6)) + "  Dashboard");
    QCOMPARE(f.text("nav_invoice"), QStringLiteral("+  New Invoice"));
    QCOMPARE(f.text("nav_history"), QString(QChar(0x2261)) + "  Invoice History");
    QCOMPARE(f.text("nav_settings"), QString(QChar(0x2699)) + "  Settings");
    QCOMPARE(f.text("version_label"), QStringLiteral("Version 2.1.0"));
}

void ShellTest::navigation_switches_pages_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");
    QTest::newRow("invoice") << "invoice" << "Invoice Workspace"
                             << QStringLiteral("Ctrl+S to save") + BULLET + "Zelvio";
    QTest::newRow("history") << "history" << "Invoice History"
                             << "Search, edit, duplicate, export, or mark paid";
    QTest::newRow("settings") << "settings" << "Settings"
                              << "Business profile, branding, defaults, and backups";
    QTest::newRow("dashboard") << "dashboard" << "Dashboard"
                               << QStringLiteral("Zelvio") + BULLET + "Business overview";
}

void ShellTest::navigation_switches_pages() {
    QFETCH(QString, key);
    QFETCH(QString, title);
    QFETCH(QString, status);
    WindowFixture f;
    f.window().new_invoice();  // start from the workspace, so every switch replaces a page
    QVERIFY(f.find("invoice_page"));
    QVERIFY(f.click("nav_" + key));
    QCOMPARE(f.window().current_page(), key);
    QCOMPARE(f.text("page_title"), title);
    QCOMPARE(f.text("quick_status"), status);
    QCOMPARE(active_nav(f), QStringList{key});
    // Exactly one page frame in the window: the old page has left it.
    QCOMPARE(f.find_all("page_frame").size(), 1);
    // The invoice page exists only while the workspace is shown. Any other switch removes it from
    // the window.
    QCOMPARE(f.find_all("invoice_page").size(), key == "invoice" ? 1 : 0);
}

void ShellTest::shortcuts() {
    WindowFixture f;
    // Sends Ctrl together with the key to the main window, as a user pressing the shortcut would.
    const auto press = [&](Qt::Key key) { QTest::keyClick(&f.window(), key, Qt::ControlModifier); };

    // Ctrl+S does nothing away from the workspace.
    for (const char* page : {"dashboard", "history", "settings"}) {
        QVERIFY(f.click(QStringLiteral("nav_") + page));
        press(Qt::Key_S);
        // The page does not change after Ctrl+S, and no box appears, as the check after the loop
        // confirms.
        QCOMPARE(f.window().current_page(), QLatin1String(page));
    }
    QVERIFY(f.dialogs().boxes().empty());

    // Ctrl+N from any page; on the workspace unsaved typing is replaced once the user
    // discards it.
    press(Qt::Key_N);
    QCOMPARE(f.window().current_page(), QStringLiteral("invoice"));
    f.type_minimal_invoice("Unsaved Customer");
    // Queues "discard" for the save question the next Ctrl+N raises over the unsaved typing.
    f.dialogs().answer_save(app::SaveChoice::discard);
    press(Qt::Key_N);
    // The form was rebuilt empty, and the question was asked exactly once.
    QCOMPARE(f.text("customer_combo"), QString());
    QCOMPARE(f.text("save_state"), QStringLiteral("New unsaved invoice"));
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(f.dialogs().boxes().front().kind, ShownBox::Kind::save_question);
    f.dialogs().forget();

    // Ctrl+S on the workspace saves and confirms, wherever the focus is.
    f.type_minimal_invoice();
    f.find("customer_phone")->setFocus();
    press(Qt::Key_S);
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(f.dialogs().boxes().front().title, QStringLiteral("Invoice saved"));
    QCOMPARE(database::list_invoices().size(), std::size_t{1});

    // Ctrl+F switches to the history page and marks its entry.
    press(Qt::Key_F);
    QCOMPARE(f.window().current_page(), QStringLiteral("history"));
    QCOMPARE(active_nav(f), QStringList{"history"});
}

void ShellTest::stored_theme_is_in_force_from_the_start_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << "dark" << true;
    QTest::newRow("light") << "light" << false;
}

void ShellTest::stored_theme_is_in_force_from_the_start() {
    QFETCH(QString, theme);
    QFETCH(bool, dark);
    // The theme is stored before start-up, so the first colours painted show whether start-up
    // applied it.
    WindowFixture f([&] {
        WindowFixture::store_settings([&](SettingsRecord& s) { s.theme = theme.toStdString(); });
    });
    QCOMPARE(app::dark_mode(), dark);
    f.window().new_invoice();
    // Colours in the order colours_shown returns them: content area, top bar, card, label text.
    const QStringList expected = dark ? QStringList{"#0b1723", "#102231", "#122838", "#a8bac7"}
                                      : QStringList{"#f4f7fa", "#ffffff", "#ffffff", "#6b7c8f"};
    QCOMPARE(colours_shown(f), expected);
    const QColor window_colour = QApplication::palette().color(QPalette::Window);
    // The application palette must match the mode too. Its window colour is dark exactly when its
    // lightness is below 128 out of 255.
    QCOMPARE(window_colour.lightness() < 128, dark);
}

void ShellTest::appearance_switches_at_run_time() {
    WindowFixture f([] {
        WindowFixture::store_settings([](SettingsRecord& s) { s.theme = "light"; });
    });
    f.window().new_invoice();
    QCOMPARE(colours_shown(f), (QStringList{"#f4f7fa", "#ffffff", "#ffffff", "#6b7c8f"}));
    // The totals block also has a colour of its own in each mode.
    QCOMPARE(shown_at(f.find("totals_block"), {3, 40}), QStringLiteral("#f3f7fa"));
    app::set_appearance_mode("dark");
    QVERIFY(app::dark_mode());
    QCOMPARE(colours_shown(f), (QStringList{"#0b1723", "#102231", "#122838", "#a8bac7"}));
    QCOMPARE(shown_at(f.find("totals_block"), {3, 40}), QStringLiteral("#0e202e"));
    // Entries follow too: the application palette of the mode.
    QCOMPARE(f.find("customer_phone")->palette().color(QPalette::Base).lightness() < 128, true);
    app::set_appearance_mode("light");
    QCOMPARE(colours_shown(f), (QStringList{"#f4f7fa", "#ffffff", "#ffffff", "#6b7c8f"}));
}

void ShellTest::sidebar_keeps_its_width_and_brand() {
    WindowFixture f;
    // At the minimum window size the sidebar still keeps its fixed width of 235.
    f.window().resize(f.window().minimumSize());
    QApplication::processEvents();
    QCOMPARE(f.find("sidebar")->width(), 235);
    // The brand mark ships beside the test programs.
    auto* brand = f.find<QLabel>("brand_image");
    auto* top = f.find<QLabel>("topbar_logo_image");
    QVERIFY(brand && top);
    // The brand mark is scaled to 62 pixels in the sidebar and to 42 in the top bar.
    QCOMPARE(brand->pixmap().size(), QSize(62, 62));
    QCOMPARE(top->pixmap().size(), QSize(42, 42));
}

void ShellTest::navigation_entry_colours() {
    WindowFixture f;
    QVERIFY(f.click("nav_history"));
    // The colour painted beside the label of an entry, with or without the pointer over it.
    const auto painted = [&](const char* key, bool hovered) {
        auto* button = f.find<QPushButton>(QStringLiteral("nav_") + key);
        // Setting this attribute lets the hover style apply without moving a real pointer.
        button->setAttribute(Qt::WA_UnderMouse, hovered);
        QWidget* sidebar = f.find("sidebar");
        // Samples 4 pixels in from the button's left edge, mapped into sidebar coordinates,
        // because the sidebar's grab paints its child buttons too.
        return shown_at(sidebar, button->mapTo(sidebar, QPoint(4, button->height() / 2)));
    };
    QCOMPARE(painted("history", false), QStringLiteral("#00a6a6"));
    QCOMPARE(painted("settings", false), QStringLiteral("#102a43"));  // the sidebar shows through
    // Under the pointer every entry, the active one too, turns NAVY_2.
    QCOMPARE(painted("history", true), QStringLiteral("#183b56"));
    QCOMPARE(painted("settings", true), QStringLiteral("#183b56"));
}

void ShellTest::all_files_filter_shows_every_file() {
    // "*.*" becomes "*", because "*.*" would only match names that contain a dot. Other patterns
    // are joined by spaces inside parentheses.
    QCOMPARE(app::filter_text({QStringLiteral("All files"), {QStringLiteral("*.*")}}),
             QStringLiteral("All files (*)"));
    QCOMPARE(app::filter_text({QStringLiteral("Image files"),
                               {QStringLiteral("*.png"), QStringLiteral("*.jpg")}}),
             QStringLiteral("Image files (*.png *.jpg)"));
    // What the file dialog makes of the filter: a backup saved without an extension shows.
    TempHome home;
    QFile plain(QString::fromStdString((home.root() / "backup").string()));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString filter = app::filter_text({QStringLiteral("All files"), {QStringLiteral("*.*")}});
    // The patterns are the text between the parentheses. For "All files (*)", of length 13, open
    // is 10, and mid(11, 13 − 10 − 2) gives "*".
    const qsizetype open = filter.indexOf('(');
    QDir folder(QString::fromStdString(home.root().string()));
    folder.setNameFilters(filter.mid(open + 1, filter.size() - open - 2).split(' '));
    // A file with no extension passes the filter.
    QVERIFY(folder.entryList(QDir::Files).contains(QStringLiteral("backup")));
}

void ShellTest::unreadable_brand_mark_is_left_out() {
    TempHome home;
    const QString mark = QString::fromStdString((home.root() / "mark.png").string());
    QVERIFY(QImage(10, 10, QImage::Format_RGB32).save(mark));
    // A 10 by 10 picture is scaled to the requested 62 by 62.
    QCOMPARE(app::brand_mark_at(mark, 62).size(), QSize(62, 62));
    // A file that is no picture, a missing file and a folder all give no mark.
    QFile broken(QString::fromStdString((home.root() / "broken.png").string()));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // A file that is not a picture, a missing path and a directory each give a null pixmap.
    for (const QString& path : {broken.fileName(), mark + ".missing",
                                QString::fromStdString(home.root().string())})
        QVERIFY2(app::brand_mark_at(path, 42).isNull(), qPrintable(path));
}

void ShellTest::without_assets_there_is_no_brand_mark_or_icon() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // With an assets folder beside the program, the program is copied to an empty temporary folder
    // and only this one test is run there. The child process then finds no assets, and its exit
    // code decides the result.
    if (program.dir().exists(QStringLiteral("assets"))) {
        // Run this very check again from a copy of the program with no resources beside it.
        TempHome home;
        const QString copy = QString::fromStdString((home.root() / "shell_test_copy").string());
        QVERIFY(QFile::copy(program.filePath(), copy));
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(copy, {QStringLiteral("without_assets_there_is_no_brand_mark_or_icon")});
        // The child has up to 120000 ms, two minutes. If it fails, its merged output is printed.
        QVERIFY(run.waitForFinished(120000));
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 run.readAll().constData());
        // The parent process stops here and leaves the window checks to the child.
        return;
    }
    WindowFixture f;
    QVERIFY(!f.find("brand_image"));
    QVERIFY(!f.find("topbar_logo_image"));
    QVERIFY(f.window().windowIcon().isNull());
    // The sidebar keeps its words; the top bar starts with the page title.
    QVERIFY(f.find("brand_block")->findChildren<QLabel*>().size() == 2);
    // With no logo in the top bar, the page title starts at the bar's left edge.
    QCOMPARE(f.find("page_title")->geometry().left(), 0);
}

void ShellTest::unusable_database_ends_with_a_clear_message() {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& data_folder)> spoil;
        QString cause;
    };
    // Each case spoils a fresh data folder in its own way and names a text the error must contain.
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directories(folder);
             QFile file(QString::fromStdString((folder / "invoices.db").string()));
             file.open(QIODevice::WriteOnly);
             // 4096 bytes of 'x' are not a valid SQLite header, so opening the file fails with the
             // text checked below.
             file.write(QByteArray(4096, 'x'));
         },
         "file is not a database"},
        {"a file where the data folder belongs",
         [](const std::filesystem::path& folder) {
             // An empty file sits where the data folder should be, so the folder cannot be
             // created. The message then has to name the folder.
             QFile file(QString::fromStdString(folder.string()));
             file.open(QIODevice::WriteOnly);
         },
         "Zelvio Tallyforge"},
    };
    for (const auto& c : cases) {
        TempHome home;
        c.spoil(home.local_app_data() / "Zelvio Tallyforge");
        ScriptedDialogs dialogs;
        // Start-up returns 1 and shows exactly one error box that names the database file and ends
        // with the command-line restore hint.
        QCOMPARE(app::run_application(dialogs), 1);
        QVERIFY2(dialogs.boxes().size() == 1, c.name);
        const ShownBox& box = dialogs.boxes().front();
        QVERIFY(box.kind == ShownBox::Kind::error);
        QCOMPARE(box.title, QStringLiteral("Zelvio Tallyforge cannot start"));
        QVERIFY2(box.text.contains(QStringLiteral("invoices.db")), qPrintable(box.text));
        QVERIFY2(box.text.contains(c.cause), qPrintable(box.text));
        QVERIFY2(box.text.endsWith(QStringLiteral("\n\nTo put a backup in its place, run:\n"
                                                  "tallyforge-cli restore FILE")),
                 qPrintable(box.text));
        // No window may be left visible after the failed start.
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(),
                             QApplication::topLevelWidgets().cend(),
                             [](QWidget* w) { return w->isVisible(); }));
    }

    // A database locked by another program.
    TempHome home;
    database::initialize_database();
    // A second connection takes an exclusive lock, so start-up finds the database locked. Its
    // message must name the file and say "locked".
    database::Connection holder(database::database_path());
    holder.exec("BEGIN EXCLUSIVE;");
    ScriptedDialogs dialogs;
    QCOMPARE(app::run_application(dialogs), 1);
    QCOMPARE(dialogs.boxes().size(), std::size_t{1});
    QVERIFY2(dialogs.boxes().front().text.contains(
                 QString::fromStdString(database::database_path().string())),
             qPrintable(dialogs.boxes().front().text));
    QVERIFY2(dialogs.boxes().front().text.contains("locked"),
             qPrintable(dialogs.boxes().front().text));
    // Ends the transaction and releases the lock before the holder is destroyed.
    holder.exec("ROLLBACK;");
}

// Creates the application object and runs every private slot of ShellTest. The .moc include is
// needed because the Q_OBJECT classes are defined in this .cpp file.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
