// Business logo import and preview: PNG, JPEG, palette, greyscale and non-image files,
// shrinking, copy names, and the workspace's choose / remove commands.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>

#include "app/logo_import.h"
#include "core/app_paths.h"
#include "core/database.h"
#include "core/errors.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

// PNG colour type from the IHDR chunk: 2 is RGB, 6 is RGBA.
int png_colour_type(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray head = file.read(26);
    // A PNG starts with an 8-byte signature followed by the IHDR chunk's length, type, width,
    // height and bit depth, so byte 25 is the colour type; anything shorter than 26 bytes or
    // without the PNG signature gives -1.
    return head.size() == 26 && head.startsWith("\x89PNG") ? static_cast<unsigned char>(head[25]) : -1;
}

QStringList logo_copies() {
    // Lists only plain files in the business logo folder, sorted by name, so an empty list means
    // no import left a copy behind.
    const QDir folder(QString::fromStdString(app_paths::business_logos_dir().string()));
    return folder.entryList(QDir::Files, QDir::Name);
}

QImage picture(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    if (format == QImage::Format_Indexed8) {
        // An indexed image needs a colour table before it can be filled; fill(1) sets every pixel
        // to the second table entry.
        image.setColorTable({qRgb(0, 166, 166), qRgb(16, 42, 67)});
        image.fill(1);
    } else {
        image.fill(QColor(0, 166, 166));
    }
    return image;
}

// Returns the message of the UserError the import throws, or an empty string when the import
// succeeds; any other exception propagates to the test.
QString user_error(const QString& path) {
    try {
        app::import_business_logo(path);
    } catch (const UserError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

}  // namespace

class LogoImportTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs init before and cleanup after each test function, so each test gets its own fresh
    // TempHome and its own logo folder.
    void init() { home_ = std::make_unique<TempHome>(); }
    void cleanup() { home_.reset(); }

    void colour_modes_become_rgb_or_rgba_data();
    void colour_modes_become_rgb_or_rgba();
    void pictures_shrink_to_fit_1600_data();
    void pictures_shrink_to_fit_1600();
    void format_is_read_from_the_content();
    void palette_gif_becomes_rgba();
    void unreadable_and_missing_files_are_refused();
    void every_import_makes_a_new_copy();
    void preview_shows_the_picture_or_the_fallback();
    void large_picture_previews_as_it_imports();
    void workspace_choose_and_remove();

private:
    // With a null format Qt picks the encoder from the file's suffix; an empty result signals a
    // failed save so callers can QVERIFY on it.
    QString write(const QImage& image, const QString& name, const char* format = nullptr) {
        const QString path = QString::fromStdString((home_->root() / name.toStdString()).string());
        if (!image.save(path, format)) return {};
        return path;
    }
    std::unique_ptr<TempHome> home_;
};

void LogoImportTest::colour_modes_become_rgb_or_rgba_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("colour_type");
    // The third column is the PNG colour type expected in the stored copy: 6 for every source
    // except the plain RGB ones, which give 2.
    QTest::newRow("RGBA PNG keeps its alpha") << int(QImage::Format_ARGB32) << "a.png" << 6;
    QTest::newRow("RGB JPEG stays RGB") << int(QImage::Format_RGB32) << "b.jpg" << 2;
    QTest::newRow("palette PNG becomes RGBA") << int(QImage::Format_Indexed8) << "c.png" << 6;
    QTest::newRow("greyscale PNG becomes RGBA") << int(QImage::Format_Grayscale8) << "d.png" << 6;
    QTest::newRow("16-bit PNG becomes RGBA") << int(QImage::Format_RGBA64) << "e.png" << 6;
    QTest::newRow("bilevel BMP becomes RGBA") << int(QImage::Format_Mono) << "f.bmp" << 6;
    QTest::newRow("RGB BMP stays RGB") << int(QImage::Format_RGB32) << "g.bmp" << 2;
}

void LogoImportTest::colour_modes_become_rgb_or_rgba() {
    QFETCH(int, format);
    QFETCH(QString, name);
    QFETCH(int, colour_type);
    QImage source = picture(40, 30, QImage::Format(format));
    // One fully transparent pixel lets the test prove that the alpha channel survives the import,
    // checked at the end.
    if (format == QImage::Format_ARGB32) source.setPixelColor(0, 0, QColor(255, 0, 0, 0));
    const QString path = write(source, name);
    QVERIFY(!path.isEmpty());
    const QString copy = app::import_business_logo(path);
    // The copy is always PNG, whatever the source format, so its colour type can be read from the
    // IHDR header.
    QCOMPARE(png_colour_type(copy), colour_type);
    const QImage stored(copy);
    // 40 x 30 lies inside the size limit, so the stored copy must keep its size exactly.
    QCOMPARE(stored.size(), QSize(40, 30));
    if (format == QImage::Format_ARGB32) QCOMPARE(stored.pixelColor(0, 0).alpha(), 0);
}

void LogoImportTest::palette_gif_becomes_rgba() {
    // A 1 x 1 GIF with a two-colour palette (Qt reads GIF but cannot write it).
    const QByteArray gif = QByteArray::fromHex(
        "47494638396101000100800000000000ffffff2c00000000010001000002024401003b");
    const QString path = QString::fromStdString((home_->root() / "logo.gif").string());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gif);
    file.close();
    const QString copy = app::import_business_logo(path);
    QCOMPARE(png_colour_type(copy), 6);
    QCOMPARE(QImage(copy).size(), QSize(1, 1));
}

void LogoImportTest::pictures_shrink_to_fit_1600_data() {
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("stored");
    // The scale is 1600 divided by the longer side: 6400 x 1600 scales by 0.25 to 1600 x 400.
    QTest::newRow("four times as wide") << QSize(6400, 1600) << QSize(1600, 400);
    QTest::newRow("four times as high") << QSize(1000, 4000) << QSize(400, 1600);
    QTest::newRow("fits already") << QSize(800, 600) << QSize(800, 600);
    QTest::newRow("never enlarged") << QSize(3, 2) << QSize(3, 2);
    // 1001 x 1600 / 3000 = 533.87, which rounds to 534 rather than truncating to 533.
    QTest::newRow("short side rounded to the nearest pixel") << QSize(3000, 1001) << QSize(1600, 534);
    // 1 x 1600 / 3300 = 0.48 would round to 0, so the short side is held at one pixel.
    QTest::newRow("thin strip keeps one pixel") << QSize(3300, 1) << QSize(1600, 1);
    QTest::newRow("thin column keeps one pixel") << QSize(1, 5000) << QSize(1, 1600);
}

void LogoImportTest::pictures_shrink_to_fit_1600() {
    QFETCH(QSize, source);
    QFETCH(QSize, stored);
    const QString path = write(picture(source.width(), source.height(), QImage::Format_RGB32),
                               QStringLiteral("big.png"));
    // The stored copy's size is the only thing compared; every row uses the same RGB source
    // format.
    QCOMPARE(QImage(app::import_business_logo(path)).size(), stored);
}

void LogoImportTest::format_is_read_from_the_content() {
    // A JPEG saved under a .png name is still read, by its content.
    const QString path = write(picture(20, 10, QImage::Format_RGB32), "photo.png", "JPEG");
    // Colour type 2 shows the JPEG content was decoded and stored as an RGB PNG despite the
    // misleading suffix.
    QCOMPARE(png_colour_type(app::import_business_logo(path)), 2);
}

void LogoImportTest::unreadable_and_missing_files_are_refused() {
    const QString text_path = QString::fromStdString((home_->root() / "notes.png").string());
    QFile text(text_path);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("this is not a picture\n");
    text.close();
    // A text file under a .png name is refused by its content, not its suffix.
    QCOMPARE(user_error(text_path), QStringLiteral("The selected file is not a supported image."));
    // A directory path gets the same message as a file that is not an image.
    QCOMPARE(user_error(QString::fromStdString(home_->root().string())),
             QStringLiteral("The selected file is not a supported image."));
    // A path that does not exist gets its own message, distinct from the unsupported-image one.
    QCOMPARE(user_error(text_path + ".gone"),
             QStringLiteral("The selected logo file no longer exists."));
    // No refused import may leave a copy in the logo folder.
    QCOMPARE(logo_copies(), QStringList());
}

void LogoImportTest::every_import_makes_a_new_copy() {
    const QString path = write(picture(10, 10, QImage::Format_RGB32), QStringLiteral("logo.png"));
    const QString first = app::import_business_logo(path);
    const QString second = app::import_business_logo(path);
    // Importing the same source twice yields two distinct copies rather than reusing the first.
    QVERIFY(first != second);
    const QRegularExpression name(
        QStringLiteral("^business-logo-[0-9]{8}-[0-9]{6}-[0-9]{6}\\.png$"));
    for (const QString& copy : {first, second}) {
        const QFileInfo info(copy);
        QVERIFY2(name.match(info.fileName()).hasMatch(), qPrintable(info.fileName()));
        QCOMPARE(info.absolutePath(),
                 QString::fromStdString(app_paths::business_logos_dir().string()));
    }
    // Both copies remain in the folder; the second import did not overwrite the first.
    QCOMPARE(logo_copies().size(), 2);
}

void LogoImportTest::preview_shows_the_picture_or_the_fallback() {
    // The label starts with the fallback text so the test can see it replaced.
    QLabel preview(QString::fromLatin1(app::NO_LOGO_TEXT));
    const QString path = write(picture(300, 100, QImage::Format_RGB32), QStringLiteral("p.png"));
    app::preview_logo(&preview, path);
    // When a picture is shown, the label's text is cleared in favour of the pixmap.
    QCOMPARE(preview.text(), QString());
    QCOMPARE(preview.pixmap().size(), QSize(82, 64));

    const QString not_image = QString::fromStdString((home_->root() / "x.png").string());
    // Opening for writing creates an empty file, which then serves as a non-image.
    QFile(not_image).open(QIODevice::WriteOnly);
    // The bad inputs are an empty path, a missing file, an empty file and a directory.
    for (const QString& bad : {QString(), path + ".missing", not_image,
                               QString::fromStdString(home_->root().string())}) {
        // Each bad path follows a good preview, so the check proves the previous picture is
        // cleared and not merely absent.
        app::preview_logo(&preview, path);
        app::preview_logo(&preview, bad);
        QCOMPARE(preview.text(), QStringLiteral("No business logo selected"));
        QVERIFY(preview.pixmap().isNull());
    }
}

void LogoImportTest::large_picture_previews_as_it_imports() {
    // 6000 x 6000 at four bytes a pixel is past Qt's default 128 MB decoding limit, which
    // holds in a fresh process until the first import.
    QImageReader::setAllocationLimit(128);
    const QString path = write(picture(6000, 6000, QImage::Format_RGB32), QStringLiteral("big.png"));
    QVERIFY(!path.isEmpty());
    QLabel preview(QString::fromLatin1(app::NO_LOGO_TEXT));
    app::preview_logo(&preview, path);
    QCOMPARE(preview.text(), QString());
    QCOMPARE(preview.pixmap().size(), QSize(82, 64));
}

void LogoImportTest::workspace_choose_and_remove() {
    home_.reset();  // the window brings its own private home
    WindowFixture f;
    const QString source = QString::fromStdString((f.home().root() / "brand.png").string());
    // An ARGB32 source is saved in the window's private home, outside the logo folder.
    QVERIFY(picture(120, 90, QImage::Format_ARGB32).save(source));
    f.window().new_invoice();
    auto* preview = f.find<QLabel>("invoice_logo_preview");
    QCOMPARE(preview->text(), QStringLiteral("No business logo selected"));

    // Cancelled: nothing changes.
    QVERIFY(f.click("choose_invoice_logo"));
    // One click records exactly one file dialog request, whose title, start folder and filters are
    // then checked.
    QCOMPARE(f.dialogs().file_dialogs().size(), std::size_t{1});
    const auto& request = f.dialogs().file_dialogs().front().request;
    QCOMPARE(request.title, QStringLiteral("Choose business logo for this invoice"));
    QCOMPARE(request.start_folder, QString());
    QCOMPARE(request.filters.size(), std::size_t{2});
    QCOMPARE(request.filters[0].label, QStringLiteral("Image files"));
    QCOMPARE(request.filters[0].patterns,
             QStringList({"*.png", "*.jpg", "*.jpeg", "*.webp", "*.bmp"}));
    QCOMPARE(request.filters[1].label, QStringLiteral("All files"));
    QCOMPARE(request.filters[1].patterns, QStringList({"*.*"}));
    QVERIFY(f.dialogs().boxes().empty());
    // No answer is queued yet, so the dialog is treated as cancelled and the invoice keeps no logo
    // path.
    QCOMPARE(f.workspace()->invoice_logo_path(), QString());

    // Chosen: the copy's path, and the preview shows it.
    f.dialogs().answer_file(source);
    QVERIFY(f.click("choose_invoice_logo"));
    const QString copy = f.workspace()->invoice_logo_path();
    // The invoice stores the path of the imported copy inside the logo folder, never the source
    // path.
    QVERIFY(copy.startsWith(QString::fromStdString(app_paths::business_logos_dir().string())));
    QCOMPARE(preview->text(), QString());
    QCOMPARE(preview->pixmap().size(), QSize(82, 64));

    // A file that is no picture: the box, and the former logo stays.
    const QString bogus = QString::fromStdString((f.home().root() / "bogus.jpg").string());
    QFile(bogus).open(QIODevice::WriteOnly);
    f.dialogs().answer_file(bogus);
    QVERIFY(f.click("choose_invoice_logo"));
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(describe(f.dialogs().boxes().front()),
             QStringLiteral("error: Logo could not be added: The selected file is not a supported image."));
    // A failed import leaves the earlier copy's path and its preview unchanged.
    QCOMPARE(f.workspace()->invoice_logo_path(), copy);
    QCOMPARE(preview->pixmap().size(), QSize(82, 64));

    // Saved with the logo; its copy deleted later, it previews as text and is kept.
    f.type_minimal_invoice();
    QVERIFY(f.click("top_save"));
    // A successful save gives the workspace an invoice id, which is dereferenced here.
    const auto id = *f.workspace()->current_invoice_id();
    QCOMPARE(QString::fromStdString(database::get_invoice(id).invoice.record.logo_path), copy);
    QVERIFY(QFile::remove(copy));
    // Reloading after the copy is deleted makes the preview fall back to text.
    f.window().load_invoice(id);
    // The preview label is looked up again after the load instead of reusing the earlier pointer.
    preview = f.find<QLabel>("invoice_logo_preview");
    QCOMPARE(preview->text(), QStringLiteral("No business logo selected"));
    QVERIFY(f.click("top_save"));
    // Saving again keeps the stored path even though its file is gone.
    QCOMPARE(QString::fromStdString(database::get_invoice(id).invoice.record.logo_path), copy);

    // Removed, then saved: no logo.
    QVERIFY(f.click("remove_invoice_logo"));
    QCOMPARE(preview->text(), QStringLiteral("No business logo selected"));
    QVERIFY(f.click("top_save"));
    QCOMPARE(database::get_invoice(id).invoice.record.logo_path, std::string());
    // Import and removal both leave the user's source file in place.
    QVERIFY(QFileInfo::exists(source));
}

QTEST_MAIN(LogoImportTest)
#include "logo_import_test.moc"
