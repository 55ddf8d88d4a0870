// The settings page's "Books" card driven like a user: the choice between this computer's
// file and a shared server, "Test connection", switching the window's books without a
// restart, a password in the URI refused, books chosen elsewhere shown as such, and the
// password box when the server asks. The server cases run under a throwaway PostgreSQL
// server (ctest app_books_card_on_server) and skip without one.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/invoice_list_view.h"
#include "app/startup.h"
#include "core/books_config.h"
#include "core/books_password.h"
#include "core/database.h"
#include "support/live_book.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;
namespace fs = std::filesystem;

namespace {

const QString UNREACHABLE = QStringLiteral("postgresql://nobody@127.0.0.1:1/none");
const QString OVERVIEW = QStringLiteral("Zelvio \u2022 Business overview");

QString q(const std::string& text) { return QString::fromStdString(text); }

struct BooksWindow : WindowFixture {
    explicit BooksWindow(const std::function<void()>& before = {}) : WindowFixture(before) {
        open_card();
    }
    void open_card() {
        window().show_settings();
        QApplication::processEvents();
        dialogs().forget();
    }
    QRadioButton* local_file() const { return find<QRadioButton>("books_local_file"); }
    QRadioButton* shared_server() const { return find<QRadioButton>("books_shared_server"); }
    QLineEdit* uri() const { return find<QLineEdit>("books_server_uri"); }
    QPushButton* switch_button() const { return find<QPushButton>("books_switch"); }
    // Chooses a shared server with this URI.
    void choose_server(const QString& location) {
        click(shared_server());
        replace_text(uri(), location);
    }
    QString test_result() {
        click(find("books_test_connection"));
        return text("books_test_result");
    }
    QString boxes() {
        QStringList all;
        for (const auto& b : dialogs().boxes()) all << describe(b);
        return all.join(" | ");
    }
    // The invoice numbers the history lists.
    QStringList history_numbers() {
        window().show_history();
        QApplication::processEvents();
        auto* tree = find<app::InvoiceListView>("history_tree");
        QStringList out;
        for (int r = 0; tree && r < tree->model()->rowCount(); ++r)
            out << tree->model()->index(r, app::InvoiceListModel::Number).data().toString();
        return out;
    }
};

void write_books_conf(const std::string& line) {
    std::ofstream(database::books_config_path()) << line << '\n';
}

}  // namespace

class BooksCardTest : public QObject {
    Q_OBJECT
private slots:
    void the_card_starts_from_the_books_in_use() {
        if (test_server_location()) QSKIP("the local pass covers the file");
        BooksWindow w;
        QVERIFY(w.find("books_card"));
        QVERIFY(w.local_file()->isChecked());
        QVERIFY(!w.uri()->isEnabled());
        QCOMPARE(w.text("books_in_use"), QStringLiteral("In use: this computer's file, %1.")
                                             .arg(q(database::database_path().string())));
        QVERIFY(w.switch_button()->isEnabled());
        QCOMPARE(w.uri()->accessibleName(), QStringLiteral("Server URI"));
        // How to have the server's certificate checked, in words that can be copied.
        const QString encryption = w.text("books_encryption_hint");
        QVERIFY2(encryption.contains("sslmode=require") &&
                     encryption.contains("?sslmode=verify-full&sslrootcert=/path/to/root.crt"),
                 qPrintable(encryption));

        // Choosing the server opens the URI to typing; Tab goes on to the two buttons.
        w.click(w.shared_server());
        QVERIFY(w.uri()->isEnabled());
        w.uri()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w.uri(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.find("books_test_connection"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.find("books_switch"));

        // The card sits before the data tools.
        QVERIFY(w.find("books_card")->y() < w.find("data_card")->y());
        QVERIFY(w.find("books_card")->y() > w.find("einvoice_card")->y());
    }

    void test_connection_says_what_it_found_data() {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("begins");
        QTest::newRow("unreachable server")
            << true << UNREACHABLE << "The server 127.0.0.1/none cannot be reached: ";
        QTest::newRow("no URI") << true << "  "
                                << "Type the server's URI first, such as postgresql://";
        QTest::newRow("a file path") << true << "/tmp/books.db"
                                     << "A server's URI starts with postgresql://";
        QTest::newRow("this computer's file") << false << ""
                                              << "This computer's file opens: ";
    }
    void test_connection_says_what_it_found() {
        if (test_server_location()) QSKIP("the local pass covers these");
        QFETCH(bool, server);
        QFETCH(QString, location);
        QFETCH(QString, begins);
        BooksWindow w;
        const std::string before = database::database_location();
        if (server) w.choose_server(location);
        const QString result = w.test_result();
        QVERIFY2(result.startsWith(begins), qPrintable(result));
        QVERIFY(w.find("books_test_result")->isVisible());
        // Only a sentence on the card: no box, and the window stays on its books.
        QCOMPARE(w.boxes(), QString());
        QCOMPARE(database::database_location(), before);
        QCOMPARE(w.window().current_page(), QStringLiteral("settings"));
    }

    void a_password_in_the_uri_is_never_saved_data() {
        QTest::addColumn<QString>("location");
        QTest::newRow("user:password") << "postgresql://ann:secret@127.0.0.1:1/books";
        QTest::newRow("scheme in capitals") << "POSTGRESQL://ann:secret@127.0.0.1:1/books";
        QTest::newRow("?password=") << "Postgresql://ann@127.0.0.1:1/books?password=secret";
        QTest::newRow("keyword/value") << "host=127.0.0.1 port=1 dbname=books password=secret";
    }
    void a_password_in_the_uri_is_never_saved() {
        if (test_server_location()) QSKIP("the local pass covers this");
        QFETCH(QString, location);
        BooksWindow w;
        const std::string before = database::database_location();
        w.choose_server(location);
        w.click(w.switch_button());
        QCOMPARE(w.dialogs().boxes().size(), std::size_t{1});
        const ShownBox& box = w.dialogs().boxes().front();
        QCOMPARE(box.kind, Kind::error);
        QCOMPARE(box.title, QStringLiteral("Cannot switch books"));
        QVERIFY2(box.text.contains("~/.pgpass") && box.text.contains("PGPASSWORD"),
                 qPrintable(box.text));
        QVERIFY(!fs::exists(database::books_config_path()));
        QCOMPARE(database::database_location(), before);
        QCOMPARE(w.window().current_page(), QStringLiteral("settings"));
    }

    // A books.conf written by hand, or TALLYFORGE_DATABASE, with a password: the window does
    // not start on it, and the box says where the location came from and what to do.
    void a_password_chosen_elsewhere_stops_the_start() {
        if (test_server_location()) QSKIP("the local pass covers this");
        TempHome home;
        write_books_conf("POSTGRESQL://ann:secret@books.example.com/books");
        ScriptedDialogs dialogs;
        QVERIFY(!app::point_at_chosen_books(dialogs, std::nullopt));
        setenv("TALLYFORGE_DATABASE", "postgresql://books.example.com/books?password=secret", 1);
        QVERIFY(!app::point_at_chosen_books(dialogs, std::nullopt));
        unsetenv("TALLYFORGE_DATABASE");
        QVERIFY(app::point_at_chosen_books(
            dialogs, std::string("postgresql://ann@books.example.com/books")));
        QCOMPARE(dialogs.boxes().size(), std::size_t{2});
        const QString sentence = QStringLiteral(
            " cannot be opened. The location holds a password, which the program never stores. "
            "Leave it out and keep it in ~/.pgpass or PGPASSWORD, or type it when the server "
            "asks.");
        QCOMPARE(dialogs.boxes()[0].title, QStringLiteral("Zelvio Tallyforge cannot start"));
        QCOMPARE(dialogs.boxes()[0].text, QStringLiteral("The books chosen by %1")
                                                  .arg(q(database::books_config_path().string())) +
                                              sentence);
        QCOMPARE(dialogs.boxes()[1].text,
                 QStringLiteral("The books chosen by TALLYFORGE_DATABASE") + sentence);
        QCOMPARE(database::database_location(),
                 std::string("postgresql://ann@books.example.com/books"));
        database::set_database_location("");
    }

    void books_chosen_elsewhere_are_shown_as_such_data() {
        QTest::addColumn<bool>("on_command_line");
        QTest::addColumn<QString>("named");
        QTest::newRow("--database") << true << "--database";
        QTest::newRow("environment") << false << "TALLYFORGE_DATABASE";
    }
    void books_chosen_elsewhere_are_shown_as_such() {
        if (test_server_location()) QSKIP("the local pass covers this");
        QFETCH(bool, on_command_line);
        QFETCH(QString, named);
        TempHome home;
        const fs::path other = home.root() / "elsewhere.db";
        // The program points the store at the location first, then opens the window.
        std::optional<std::string> option;
        if (on_command_line)
            option = other.string();
        else
            setenv("TALLYFORGE_DATABASE", other.c_str(), 1);
        database::set_database_location(database::chosen_books_location(option));
        ScriptedDialogs dialogs;
        const auto window = app::open_window(dialogs, option);
        unsetenv("TALLYFORGE_DATABASE");
        QVERIFY(window);
        window->show_settings();
        QApplication::processEvents();

        const QString in_use = WindowFixture::text_of(window->findChild<QWidget*>("books_in_use"));
        QVERIFY2(in_use.startsWith(
                     QStringLiteral("In use: this computer's file, %1.").arg(q(other.string()))),
                 qPrintable(in_use));
        QVERIFY2(in_use.contains(QStringLiteral("chosen by %1 for this run, which overrides the "
                                                "choice saved here")
                                     .arg(named)),
                 qPrintable(in_use));
        // A choice saved now would not be used: switching waits for a start without it.
        QVERIFY(!window->findChild<QPushButton*>("books_switch")->isEnabled());
        // Trying other books still works.
        WindowFixture::click(window->findChild<QWidget*>("books_shared_server"));
        WindowFixture::replace_text(window->findChild<QWidget*>("books_server_uri"), UNREACHABLE);
        WindowFixture::click(window->findChild<QWidget*>("books_test_connection"));
        QVERIFY(WindowFixture::text_of(window->findChild<QWidget*>("books_test_result"))
                    .startsWith(QStringLiteral("The server 127.0.0.1/none")));
        QCOMPARE(dialogs.boxes().size(), std::size_t{0});
    }

    void switching_moves_the_window_to_the_other_books() {
        if (test_server_location()) QSKIP("the server pass switches to and from a server");
        fs::path other;
        BooksWindow w([&other] {
            store_invoice({"INV-OWN"});
            other = fs::path(std::getenv("HOME")) / "other.db";
            database::set_database_location(other.string());
            store_invoice({"INV-OTHER"});
            write_books_conf("postgresql://ann@books.example.com/books");
        });
        QCOMPARE(w.history_numbers(), QStringList{"INV-OTHER"});
        w.open_card();
        QVERIFY(w.local_file()->isChecked());
        w.click(w.switch_button());
        QCOMPARE(w.boxes(), QStringLiteral("information: Books switched: The window now works on "
                                           "this computer's file, %1.")
                                .arg(q(database::database_path().string())));
        QCOMPARE(w.window().current_page(), QStringLiteral("dashboard"));
        QCOMPARE(w.window().quick_status(), OVERVIEW);
        // The choice saved: this computer's file needs no line at all.
        QVERIFY(!fs::exists(database::books_config_path()));
        QCOMPARE(w.history_numbers(), QStringList{"INV-OWN"});
        // The window follows the books it switched to: another program's save there reaches
        // the history on show, without the page being opened again.
        store_invoice({"INV-LATER"});
        auto* tree = w.find<app::InvoiceListView>("history_tree");
        QVERIFY(tree);
        QTRY_COMPARE_WITH_TIMEOUT(tree->model()->rowCount(), 2, 5000);
        w.open_card();
        QVERIFY(!w.text("books_in_use").contains(q(other.string())));
    }

    // Server pass: the window starts on the shared books.
    void switching_between_the_server_and_the_file() {
        const auto server = test_server_location();
        if (!server) QSKIP("needs the throwaway server");
        BooksWindow w([] { store_invoice({"INV-SHARED"}); });
        const QString name = q(database::shared_books_name());
        QVERIFY(!name.isEmpty());
        QVERIFY(w.shared_server()->isChecked());
        QCOMPARE(w.uri()->text(), q(*server));

        w.click(w.local_file());
        w.click(w.switch_button());
        QCOMPARE(w.window().quick_status(), OVERVIEW);
        QCOMPARE(w.history_numbers(), QStringList{});
        QVERIFY(!fs::exists(database::books_config_path()));

        w.open_card();
        w.choose_server(q(*server));
        QCOMPARE(w.test_result(), QStringLiteral("Connected to the shared books %1.").arg(name));
        QCOMPARE(database::shared_books_name(), std::string());  // a test moves nothing
        w.click(w.switch_button());
        QCOMPARE(w.dialogs().boxes().back().text,
                 QStringLiteral("The window now works on the shared books %1.").arg(name));
        QCOMPARE(w.window().quick_status(), QStringLiteral("Shared books \u2022 %1").arg(name));
        QCOMPARE(w.history_numbers(), QStringList{"INV-SHARED"});
        QCOMPARE(database::chosen_books_location(std::nullopt), *server);
    }

    void the_password_box_when_the_server_asks() {
        const auto server = test_server_location();
        const char* env_password = std::getenv("PGPASSWORD");
        if (!server || !env_password) QSKIP("needs the throwaway server and its password");
        const QString password = QString::fromLocal8Bit(env_password);
        TempHome home;  // on the server, reached with PGPASSWORD
        // A location of its own: a connection kept from an earlier test is already signed in.
        database::set_database_location(*server + "?application_name=password_box");
        unsetenv("PGPASSWORD");
        const QString user = QString::fromLocal8Bit(std::getenv("PGUSER"));
        const QString asks = QStringLiteral(" asks for a password for the user %1.").arg(user);

        // Cancelled at start: the program ends as any start-up failure does.
        {
            ScriptedDialogs dialogs;
            QVERIFY(!app::open_window(dialogs));
            QCOMPARE(dialogs.boxes().size(), std::size_t{2});
            QCOMPARE(dialogs.boxes()[0].kind, Kind::password);
            QVERIFY2(dialogs.boxes()[0].text.contains(asks), qPrintable(dialogs.boxes()[0].text));
            QCOMPARE(dialogs.boxes()[1].title, QStringLiteral("Zelvio Tallyforge cannot start"));
            QVERIFY(dialogs.boxes()[1].text.contains(asks));
        }
        // A wrong password is refused and asked again; the right one opens the window.
        ScriptedDialogs dialogs;
        dialogs.answer_password(QStringLiteral("wrong"));
        dialogs.answer_password(password);
        const auto window = app::open_window(dialogs);
        setenv("PGPASSWORD", env_password, 1);
        QVERIFY(window);
        QCOMPARE(dialogs.boxes().size(), std::size_t{2});
        QVERIFY(dialogs.boxes()[1].kind == Kind::password);
        QVERIFY2(dialogs.boxes()[1].text.contains(
                     QStringLiteral(" refused the password of the user %1.").arg(user)),
                 qPrintable(dialogs.boxes()[1].text));
        QVERIFY(window->quick_status().startsWith(QStringLiteral("Shared books")));
        QCOMPARE(q(database::server_password()), password);  // in memory, for this run

        // Other books on the same server ask again in the card; a cancel leaves the sentence.
        unsetenv("PGPASSWORD");
        window->show_settings();
        QApplication::processEvents();
        dialogs.forget();
        auto* uri = window->findChild<QLineEdit*>("books_server_uri");
        WindowFixture::replace_text(uri, q(*server) + QStringLiteral("?application_name=desk2"));
        WindowFixture::click(window->findChild<QWidget*>("books_test_connection"));
        QCOMPARE(dialogs.boxes().size(), std::size_t{1});
        QCOMPARE(dialogs.boxes()[0].kind, Kind::password);
        QVERIFY(WindowFixture::text_of(window->findChild<QWidget*>("books_test_result"))
                    .contains(asks));
        dialogs.answer_password(password);
        WindowFixture::click(window->findChild<QWidget*>("books_test_connection"));
        QVERIFY(WindowFixture::text_of(window->findChild<QWidget*>("books_test_result"))
                    .startsWith(QStringLiteral("Connected to the shared books ")));
        setenv("PGPASSWORD", env_password, 1);
    }
};

QTEST_MAIN(BooksCardTest)
#include "books_card_test.moc"
