// The window's own options, read with Qt's parser before the application object exists,
// so that --version and --help work without a display.
#include "app/command_line.h"

#include <QCommandLineParser>

#include "core/app_paths.h"

namespace tallyforge::app {

std::optional<int> answer_command_line(const QStringList& arguments, std::ostream& out) {
    QCommandLineParser parser;
    // The toolkit's options are single-dash words ("-platform offscreen"); read that way they
    // stay whole and unknown, and the parser's failure over them is no concern of ours.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(version);
    parser.addOption(help);
    parser.parse(QStringList{QStringLiteral("tallyforge")} + arguments);

    if (parser.isSet(version)) {
        out << "tallyforge " << app_paths::VERSION << '\n';
    } else if (parser.isSet(help)) {
        out << "usage: tallyforge [--database LOCATION] [--help] [--version]\n"
               "\n"
               "Starts the Zelvio Tallyforge window.\n"
               "\n"
               "Options:\n"
               "  --database LOCATION  use the database file LOCATION, or the shared books on a\n"
               "                       PostgreSQL server (postgresql://user@host/books)\n"
               "  --help               show this help\n"
               "  --version            print the program's name and version\n"
               "\n"
               "Without --database, the books are those of TALLYFORGE_DATABASE, else the choice\n"
               "saved by the settings page's \"Books\" card (books.conf in the data folder), else\n"
               "the program's own file.\n";
    } else {
        return std::nullopt;
    }
    out.flush();
    return out ? 0 : 1;
}

}  // namespace tallyforge::app
