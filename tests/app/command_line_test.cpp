// The window's command line: --version and --help answer without a window; the toolkit's
// own options and no options at all start the window.
#include <QTest>
#include <sstream>

#include "app/command_line.h"

using tallyforge::app::answer_command_line;

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void version_and_help_answer_and_everything_else_starts_the_window();
};

void CommandLineTest::version_and_help_answer_and_everything_else_starts_the_window() {
    struct Case {
        QStringList arguments;
        std::optional<int> status;
        std::string starts_with;  // the answer's beginning; empty when nothing is printed
    };
    const std::string version = std::string("tallyforge ") + TALLYFORGE_VERSION + "\n";
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"-platform", "offscreen"}, std::nullopt, ""},
        {{"-style=fusion", "--reverse"}, std::nullopt, ""},
        {{"--database", "postgresql://ann@books/books"}, std::nullopt, ""},
        {{"--version"}, 0, version},
        {{"-platform", "offscreen", "--version"}, 0, version},
        {{"--help"}, 0, "usage: tallyforge [--database LOCATION] [--help] [--version]\n"},
        {{"-h"}, 0, "usage: tallyforge [--database LOCATION] [--help] [--version]\n"},
        {{"--help", "--version"}, 0, version},
    };
    for (const Case& c : cases) {
        const QByteArray name = c.arguments.join(' ').toUtf8();
        std::ostringstream out;
        const std::optional<int> status = answer_command_line(c.arguments, out);
        QVERIFY2(status == c.status, name.constData());
        QVERIFY2(out.str().rfind(c.starts_with, 0) == 0, name.constData());
        QVERIFY2(c.starts_with.empty() == out.str().empty(), name.constData());
    }
    // An answer that cannot be written is a failure.
    std::ostringstream broken;
    broken.setstate(std::ios::badbit);
    QVERIFY(answer_command_line({"--version"}, broken) == std::optional<int>(1));
}

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
