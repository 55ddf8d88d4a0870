// The calendar button of date entries.
#include "app/date_picker.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/palette.h"
#include "app/window_words.h"

namespace tallyforge::app {
namespace {

// A small calendar sheet: a frame with a heading bar and two rows of days, drawn in teal, or in
// high contrast in the teal that stands out from the entry's own background.
QIcon calendar_icon(const QColor& background) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor teal = QColor::fromString(TEAL);
    const QColor ink = high_contrast() ? with_contrast(teal, background, 4.5) : teal;
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 12), 2, 2);
    p.fillRect(QRectF(1.5, 2.5, 13, 3.5), ink);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) p.fillRect(QRectF(4 + col * 3.2, 8 + row * 3, 2, 2), ink);
    return QIcon(pixmap);
}

void show_calendar(QLineEdit* entry) {
    if (open_calendar(entry)) return;
    auto* popup = new QWidget(entry, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("date_calendar"));
    calendar->setAccessibleName(entry->accessibleName());
    calendar->setGridVisible(true);
    const QDate typed = QDate::fromString(entry->text().trimmed(), Qt::ISODate);
    calendar->setSelectedDate(typed.isValid() ? typed : QDate::currentDate());
    layout->addWidget(calendar);

    // A click on a day or Return on the chosen one writes it; Escape closes the popup.
    const auto pick = [entry, popup](QDate date) {
        entry->setText(date.toString(Qt::ISODate));
        popup->close();
        entry->setFocus(Qt::PopupFocusReason);
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, popup, pick);
    QObject::connect(calendar, &QCalendarWidget::activated, popup, pick);

    popup->adjustSize();
    popup->move(entry->mapToGlobal(QPoint(0, entry->height())));
    popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

// Alt+Down and F4 in the entry open its calendar, as they open a drop-down's list.
class CalendarKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_F4 ||
                           (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier);
        if (!opens) return false;
        show_calendar(static_cast<QLineEdit*>(watched));
        return true;
    }
};

}  // namespace

void add_calendar_button(QLineEdit* entry, const QString& what) {
    QAction* action = entry->addAction(calendar_icon(entry->palette().color(QPalette::Base)),
                                       QLineEdit::TrailingPosition);
    action->setObjectName(QStringLiteral("calendar_button"));
    action->setText(Words::tr("Choose ") + what);
    action->setToolTip(Words::tr("Choose %1 (Alt+Down)").arg(what));
    QObject::connect(action, &QAction::triggered, entry, [entry] { show_calendar(entry); });
    entry->installEventFilter(new CalendarKeys(entry));
}

QCalendarWidget* open_calendar(const QLineEdit* entry) {
    // The popup is the entry's child until it closes and goes.
    auto* calendar = entry->findChild<QCalendarWidget*>(QStringLiteral("date_calendar"));
    return calendar && calendar->isVisible() ? calendar : nullptr;
}

}  // namespace tallyforge::app
