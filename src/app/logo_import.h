// Business logos: a chosen picture is imported as a PNG copy (at most 1600 x 1600, RGB or
// RGBA) into the business logos folder, and previewed at 82 x 64 beside its chooser.
// Used by the invoice workspace and by the settings page.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace tallyforge::app {

class Dialogs;

inline constexpr const char* NO_LOGO_TEXT =
    QT_TRANSLATE_NOOP("Words", "No business logo selected");

// Decodes `source` by its content, shrinks it to fit 1600 x 1600, converts colour modes
// other than RGB / RGBA to RGBA and writes the smallest PNG as
// "business-logo-YYYYMMDD-HHMMSS-ffffff.png" in the business logos folder. Gives the
// copy's path. Throws UserError "The selected logo file no longer exists." or
// "The selected file is not a supported image.".
QString import_business_logo(const QString& source);

// Shows the logo at `path` in `preview` at exactly 82 x 64, or the text
// "No business logo selected" when the path is empty, missing or no readable image.
void preview_logo(QLabel* preview, const QString& path);

// The "Choose logo" command: an open dialog titled `title` with the image and all-files
// filters, then the import. On success `logo_path` holds the copy and true is given; a
// failed import shows "Logo could not be added" and leaves `logo_path` alone; a cancelled
// dialog changes nothing.
bool choose_business_logo(Dialogs& dialogs, QWidget* parent, const QString& title,
                          QString& logo_path);

}  // namespace tallyforge::app
