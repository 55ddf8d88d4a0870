/*
 * Drives the real main window the way a user would, for window tests. The fixture owns a private
 * home, the scripted dialogs and the window, and releases the window before the other two. Widgets
 * are found by objectName under the window. Typing goes through QTest key events, so the widgets'
 * own key handling and change tracking run as they would for a user. text_of reads back what a
 * widget shows, and store_settings writes the settings row directly through the store.
 */
#include "support/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/item_row.h"
#include "app/window_behaviour.h"
#include "core/database.h"

namespace tallyforge::testing {
namespace {

// The widget that receives typing: the line edit inside an editable drop-down.
QWidget* typing_target(QWidget* widget) {
    // An editable drop-down's typed text goes to its line edit, so keys are sent there instead of
    // to the combo.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        return combo->lineEdit();
    return widget;
}

}  // namespace

WindowFixture::WindowFixture(const std::function<void()>& before_window) {
    // Runs before the window exists, so the window starts from whatever the callback stored.
    if (before_window) before_window();
    window_ = std::make_unique<app::Tallyforge>(dialogs_);
    window_->show();
    // Lets the show and any startup work queued by the window run before a test touches its
    // widgets.
    QApplication::processEvents();
}

WindowFixture::~WindowFixture() {
    // Released ahead of the members so that the deferred deletes below run while the dialogs and
    // private HOME are still alive.
    window_.reset();
    // Pages switched away from are deleted once the loop runs; let that happen while the
    // private HOME still exists.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowFixture::activate() {
    QApplication::processEvents();
    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    // QVERIFY only returns from this void helper, so a failed activation marks the test failed
    // while the caller goes on.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void WindowFixture::click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

bool WindowFixture::click(const QString& name) {
    QWidget* widget = find(name);
    if (!widget) return false;
    click(widget);
    return true;
}

void WindowFixture::type(QWidget* widget, const QString& text) {
    QWidget* target = typing_target(widget);
    for (const QChar ch : text) {
        // A newline becomes Return and printable ASCII goes through keyClick as a character.
        // Anything else, such as an accented letter, is sent as a press and a release carrying the
        // text with no key code.
        if (ch == QLatin1Char('\n')) {
            QTest::keyClick(target, Qt::Key_Return);
        } else if (ch.unicode() < 128 && ch.isPrint()) {
            QTest::keyClick(target, ch.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &release);
        }
    }
}

void WindowFixture::replace_text(QWidget* widget, const QString& text) {
    QWidget* target = typing_target(widget);
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    // Delete removes the selection made by Ctrl+A; it is skipped when the widget reads as empty.
    if (!text_of(target).isEmpty()) QTest::keyClick(target, Qt::Key_Delete);
    type(target, text);
}

bool WindowFixture::set(const QString& name, const QString& text) {
    QWidget* widget = find(name);
    if (!widget) return false;
    replace_text(widget, text);
    return true;
}

QString WindowFixture::text_of(const QWidget* widget) {
    if (!widget) return {};
    if (auto* e = qobject_cast<const QLineEdit*>(widget)) return e->text();
    // An ElidedLabel reports full_text(), so tests compare its whole text whatever it displays.
    if (auto* l = qobject_cast<const app::ElidedLabel*>(widget)) return l->full_text();
    if (auto* l = qobject_cast<const QLabel*>(widget)) return l->text();
    if (auto* c = qobject_cast<const QComboBox*>(widget)) return c->currentText();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(widget)) return t->toPlainText();
    if (auto* b = qobject_cast<const QAbstractButton*>(widget)) return b->text();
    // Widgets of other types read as an empty string, as does a null widget.
    return {};
}

QString WindowFixture::text(const QString& name) const { return text_of(find(name)); }

void WindowFixture::store_settings(const std::function<void(SettingsRecord&)>& change) {
    database::initialize_database();
    // With no stored settings row, the change starts from a default SettingsRecord.
    SettingsRecord settings = database::load_settings().value_or(SettingsRecord{});
    change(settings);
    database::save_settings(database::to_settings_input(settings));
}

void WindowFixture::type_minimal_invoice(const QString& customer) {
    app::InvoicePage* page = workspace();
    // Does nothing when no workspace is on show.
    if (!page) return;
    if (text("business_name").isEmpty()) set("business_name", QStringLiteral("Zelvio Test Co"));
    set("customer_combo", customer);
    // Only the first item row is filled; its quantity is left as the row already has it.
    const auto& row = page->item_rows().front();
    replace_text(row->description(), QStringLiteral("Consulting"));
    replace_text(row->unit_price(), QStringLiteral("100"));
}

}  // namespace tallyforge::testing
