// The shell: start-up, navigation, page switch texts, shortcuts, brand mark and start-up
// failures.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void starts_on_the_dashboard();
};

void ShellTest::starts_on_the_dashboard() {
    WindowFixture f;
    QCOMPARE(f.window().windowTitle(), QStringLiteral("Zelvio Tallyforge"));
    QCOMPARE(f.window().current_page(), QStringLiteral("dashboard"));
    QCOMPARE(f.text("page_title"), QStringLiteral("Dashboard"));
    QCOMPARE(f.text("quick_status"), QStringLiteral("Zelvio \u2022 Business overview"));
}

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
