/*
 * Catches the desktop's requests to open file URLs while it lives, recording each URL instead of
 * opening it.
 */
#include "support/file_opener.h"

#include <QDesktopServices>

namespace tallyforge::testing {

FileOpener::FileOpener() { QDesktopServices::setUrlHandler("file", this, "open_url"); }
FileOpener::~FileOpener() { QDesktopServices::unsetUrlHandler("file"); }
void FileOpener::open_url(const QUrl& url) { opened << url; }

}  // namespace tallyforge::testing
