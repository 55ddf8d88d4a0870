// The workspace's export buttons: quiet save first, the save dialog in the exports folder,
// the writer, and the boxes for success, cancel and failure.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "core/app_paths.h"
#include "core/database.h"
#include "support/file_opener.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;

namespace {

// Returns the file's first n bytes, or an empty array when it cannot be opened, so a missing file
// fails the comparison with a non-empty magic instead of stopping the test.
QByteArray head_of(const QString& path, int n) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(n) : QByteArray();
}

QString exports_folder() { return QString::fromStdString(app_paths::exports_dir().string()); }

}  // namespace

class ExportActionsTest : public QObject {
    Q_OBJECT
private slots:
    void each_kind_saves_then_writes_data();
    void each_kind_saves_then_writes();
    void cancelled_dialog_writes_nothing();
    void invoice_that_fails_its_checks_is_never_exported();
    void writer_failure_is_shown_with_its_message();
    void numbers_with_path_characters_propose_a_plain_file_name();
    void exports_folder_failure_names_the_folder();
    void created_box_opens_the_file_or_its_folder();
};

// Each row is one export kind: kind names the buttons as "top_" or "bottom_" plus kind, and magic
// is the bytes each written file must start with.
void ExportActionsTest::each_kind_saves_then_writes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("dialog_title");
    QTest::addColumn<QString>("filter_label");
    QTest::addColumn<QString>("success_title");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("PDF") << "pdf" << "pdf" << "Save PDF invoice" << "PDF files" << "PDF created"
                         << QByteArray("%PDF");
    QTest::newRow("Excel") << "excel" << "xlsx" << "Save Excel invoice" << "XLSX files"
                           << "Excel created" << QByteArray("PK");
    QTest::newRow("CSV") << "csv" << "csv" << "Save CSV invoice" << "CSV files" << "CSV created"
                         << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("JSON") << "json" << "json" << "Save JSON invoice" << "JSON files"
                          << "JSON created" << QByteArray("{");
}

void ExportActionsTest::each_kind_saves_then_writes() {
    QFETCH(QString, kind);
    QFETCH(QString, ext);
    QFETCH(QString, dialog_title);
    QFETCH(QString, filter_label);
    QFETCH(QString, success_title);
    QFETCH(QByteArray, magic);

    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice(QStringLiteral("Exported Customer"));
    const QString number = f.text("invoice_number");
    // A folder that does not exist yet: the writer makes it.
    const QString path = QString::fromStdString(
        (f.home().root() / "new folder" / ("out." + ext.toStdString())).string());
    f.dialogs().answer_file(path);
    // One click runs the whole chain: quiet save, save dialog, writer and success box.
    QVERIFY(f.click("top_" + kind));

    // Stored first, quietly: the save state changed and no "Invoice saved" box came.
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
    QVERIFY(f.workspace()->current_invoice_id().has_value());
    QVERIFY(f.text("save_state").startsWith("Saved "));
    // Exactly one box: a separate "Invoice saved" box would make this two.
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(describe(f.dialogs().boxes().front()),
             describe({Kind::information, success_title, "Saved to:\n" + path}));

    QCOMPARE(f.dialogs().file_dialogs().size(), std::size_t{1});
    const auto& dialog = f.dialogs().file_dialogs().front();
    QVERIFY(dialog.kind == ShownFileDialog::Kind::save);
    QCOMPARE(dialog.request.title, dialog_title);
    QCOMPARE(dialog.request.start_folder, exports_folder());
    // The proposed name is the invoice number plus the extension, and the default extension keeps
    // its leading dot.
    QCOMPARE(dialog.request.proposed_name, number + "." + ext);
    QCOMPARE(dialog.request.default_extension, "." + ext);
    QCOMPARE(dialog.request.filters.size(), std::size_t{1});
    QCOMPARE(dialog.request.filters[0].label, filter_label);
    QCOMPARE(dialog.request.filters[0].patterns, QStringList{"*." + ext});
    // Only as many bytes as the magic holds are compared.
    QVERIFY(head_of(path, magic.size()) == magic);

    // Exporting again updates the stored invoice instead of storing another.
    f.dialogs().forget();
    // The phone is changed before the second export so an update of the stored record can be told
    // apart from a stale one.
    f.set("customer_phone", "555-0101");
    f.dialogs().answer_file(path);
    QVERIFY(f.click("bottom_" + kind));
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
    // The same id now holds the new phone, so the second export saved into the existing record.
    QCOMPARE(database::get_invoice(*f.workspace()->current_invoice_id())
                 .invoice.record.customer_phone,
             std::string("555-0101"));
}

void ExportActionsTest::cancelled_dialog_writes_nothing() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    QVERIFY(f.click("top_csv"));  // no answer scripted: the dialog is cancelled
    QCOMPARE(f.dialogs().file_dialogs().size(), std::size_t{1});
    QVERIFY(f.dialogs().boxes().empty());
    QCOMPARE(database::list_invoices().size(), std::size_t{1});  // the save stays
    // Only plain files are listed, so folders the export may have created do not count.
    QVERIFY(QDir(exports_folder()).entryList(QDir::Files).isEmpty());
}

void ExportActionsTest::invoice_that_fails_its_checks_is_never_exported() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    // Clearing the customer makes the save checks fail; the scripted file answer is never used.
    f.set("customer_combo", "");
    f.dialogs().answer_file(QString::fromStdString((f.home().root() / "x.pdf").string()));
    QVERIFY(f.click("top_pdf"));
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(describe(f.dialogs().boxes().front()),
             describe({Kind::error, "Cannot save invoice", "Customer name is required."}));
    // The failed save stops the export before any dialog opens, and nothing is stored.
    QVERIFY(f.dialogs().file_dialogs().empty());
    QVERIFY(database::list_invoices().empty());
}

void ExportActionsTest::writer_failure_is_shown_with_its_message() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    // A plain file stands where the folder of the chosen path would be.
    const auto blocker = f.home().root() / "blocker";
    QFile block(QString::fromStdString(blocker.string()));
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    // The chosen path puts out.json inside that plain file, so its folder cannot be created.
    f.dialogs().answer_file(QString::fromStdString((blocker / "out.json").string()));
    QVERIFY(f.click("top_json"));
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    const ShownBox& box = f.dialogs().boxes().front();
    QVERIFY(box.kind == Kind::error);
    QCOMPARE(box.title, QStringLiteral("JSON export failed"));
    // In words, naming the folder, the system's text after it.
    QVERIFY2(box.text.startsWith("The folder could not be created or opened:\n") &&
                 box.text.contains(QString::fromStdString(blocker.string())) &&
                 box.text.endsWith("\n\nNot a directory"),
             qPrintable(box.text));
    // The invoice was saved before the writer failed, and that save stays.
    QCOMPARE(database::list_invoices().size(), std::size_t{1});
}

void ExportActionsTest::numbers_with_path_characters_propose_a_plain_file_name() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    f.set("invoice_number", "INV/2025\\007:a*b?\"c<d>e|f");
    QVERIFY(f.click("top_csv"));  // the dialog is left unanswered: nothing is written
    QCOMPARE(f.dialogs().file_dialogs().size(), std::size_t{1});
    QCOMPARE(f.dialogs().file_dialogs().front().request.proposed_name,
             QStringLiteral("INV-2025-007-a-b--c-d-e-f.csv"));
    // The invoice keeps its number as typed.
    QCOMPARE(QString::fromStdString(database::list_invoices().front().invoice_number),
             QStringLiteral("INV/2025\\007:a*b?\"c<d>e|f"));
}

void ExportActionsTest::exports_folder_failure_names_the_folder() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    // A plain file where the exports folder's parent would be.
    const auto documents = f.home().home() / "Documents";
    // Removing and recreating Documents leaves it empty, whatever the fixture put there.
    std::filesystem::remove_all(documents);
    std::filesystem::create_directories(documents);
    const auto app_folder = documents / "Zelvio Tallyforge";
    QFile block(QString::fromStdString(app_folder.string()));
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    QVERIFY(f.click("top_pdf"));
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    const ShownBox& box = f.dialogs().boxes().front();
    QCOMPARE(box.title, QStringLiteral("PDF export failed"));
    // The box must name the app's folder in plain words and must not show the raw std::filesystem
    // error text.
    QVERIFY2(box.text.startsWith("The folder could not be created or opened:\n") &&
                 box.text.contains("Zelvio Tallyforge") && !box.text.contains("filesystem error"),
             qPrintable(box.text));
}

void ExportActionsTest::created_box_opens_the_file_or_its_folder() {
    // The opener collects the URLs it is asked to open; the test reads them from opener.opened.
    FileOpener opener;
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    const QString folder = QString::fromStdString((f.home().root() / "out").string());
    QDir().mkpath(folder);
    const QString path = folder + "/invoice.pdf";
    // Three choices in the created box: open opens the file, show_in_folder opens its folder, ok
    // opens nothing, marked by an empty path.
    const struct {
        app::CreatedChoice choice;
        QString opened;
    } cases[] = {{app::CreatedChoice::open, path},
                 {app::CreatedChoice::show_in_folder, folder},
                 {app::CreatedChoice::ok, QString()}};
    for (const auto& c : cases) {
        // The opened list and the recorded dialogs are cleared on each pass, so every count
        // belongs to one choice.
        opener.opened.clear();
        f.dialogs().forget();
        f.dialogs().answer_file(path);
        f.dialogs().answer_created(c.choice);
        QVERIFY(f.click("top_pdf"));
        QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
        QCOMPARE(describe(f.dialogs().boxes().front()),
                 describe({Kind::information, "PDF created", "Saved to:\n" + path}));
        // Exactly one URL is opened for open and show_in_folder, and none for ok.
        QCOMPARE(opener.opened.size(), c.opened.isEmpty() ? 0 : 1);
        if (!c.opened.isEmpty()) QCOMPARE(opener.opened.front(), QUrl::fromLocalFile(c.opened));
    }
}

QTEST_MAIN(ExportActionsTest)
#include "export_actions_test.moc"
