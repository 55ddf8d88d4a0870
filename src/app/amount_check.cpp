// Marking amount entries whose text is no number.
#include "app/amount_check.h"

#include <QLineEdit>

#include "app/palette.h"
#include "app/window_language.h"
#include "core/errors.h"
#include "core/invoice_rules.h"

namespace tallyforge::app {
namespace {

constexpr const char* PROBLEM = "tf_amount_problem";

// A 2-pixel outline in the danger colour of each appearance, 3 pixels while focused so that
// the focus still shows; the text keeps its margins.
QString outline_sheet(const char* colour) {
    return QStringLiteral(
               "QLineEdit { border: 2px solid %1; border-radius: 6px; padding: 0 4px; }"
               "QLineEdit:focus { border-width: 3px; padding: 0 3px; }")
        .arg(QLatin1String(colour));
}

void show_problem(QLineEdit* entry, const QString& problem) {
    if (marked_problem(entry) == problem) return;  // restyling only when the mark changes
    entry->setProperty(PROBLEM, problem);
    entry->setToolTip(problem);
    entry->setAccessibleDescription(problem);
    if (problem.isEmpty())
        set_themed_style(entry, QString(), QString());
    else
        set_themed_style(entry, outline_sheet(DANGER_TEXT.light), outline_sheet(DANGER_TEXT.dark));
}

}  // namespace

QString amount_problem(const QString& text, const char* field) {
    try {
        read_amount(text, field);
        return {};
    } catch (const UserError& e) {
        return QString::fromStdString(e.what());
    }
}

void watch_amount(QLineEdit* entry, const char* field) {
    const auto check = [entry, field] {
        show_problem(entry, amount_problem(entry->text(), field));
    };
    QObject::connect(entry, &QLineEdit::textChanged, entry, check);
    check();
}

QString marked_problem(const QLineEdit* entry) { return entry->property(PROBLEM).toString(); }

}  // namespace tallyforge::app
