// ISO 8601 calendar and week dates, checked with QDate's calendar.
#include "app/date_check.h"

#include <QDate>
#include <QRegularExpression>

namespace tallyforge::app {
namespace {

// An ISO year has 53 weeks when its 28th of December falls in week 53.
int weeks_in_year(int year) { return QDate(year, 12, 28).weekNumber(); }

// The day that an ISO week date names: the Monday of week 1 is the Monday on or before
// the 4th of January.
QDate week_date(int year, int week, int day) {
    const QDate january_4(year, 1, 4);
    return january_4.addDays(1 - january_4.dayOfWeek() + (week - 1) * 7 + (day - 1));
}

}  // namespace

bool is_iso_date(std::string_view text) {
    static const QRegularExpression calendar(
        QStringLiteral("^([0-9]{4})(-?)([0-9]{2})\\2([0-9]{2})\\z"));
    static const QRegularExpression week(
        QStringLiteral("^([0-9]{4})(-?)W([0-9]{2})(?:\\2([1-7]))?\\z"));
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));

    if (const auto m = calendar.match(value); m.hasMatch()) {
        const int year = m.captured(1).toInt();
        return year >= 1 && QDate::isValid(year, m.captured(3).toInt(), m.captured(4).toInt());
    }
    if (const auto m = week.match(value); m.hasMatch()) {
        const int year = m.captured(1).toInt();
        const int w = m.captured(3).toInt();
        const int day = m.hasCaptured(4) ? m.captured(4).toInt() : 1;
        // The last days of week 52 of 9999 fall in the year 10000, which no date has.
        return year >= 1 && w >= 1 && w <= weeks_in_year(year) &&
               week_date(year, w, day).year() <= 9999;
    }
    return false;
}

}  // namespace tallyforge::app
