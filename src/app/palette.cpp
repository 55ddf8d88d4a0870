// One application style sheet, rebuilt for the appearance in force, colours every widget
// tagged with a shared look; widgets with a style of their own are kept in a registry and
// restyled alongside. Switching the appearance therefore restyles the whole window at once.
#include "app/palette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <vector>

namespace tallyforge::app {
namespace {

constexpr const char* LOOK = "look";
constexpr const char* LIGHT_SHEET = "tf_light_sheet";
constexpr const char* DARK_SHEET = "tf_dark_sheet";

// Colours of widgets that set none of their own: entries, drop-downs, text boxes,
// scroll bars, plain labels and buttons without a look.
constexpr ColorPair WINDOW_BG{"#EBEBEB", "#242424"};
constexpr ColorPair TEXT{"#1A1A1A", "#DCE4EE"};
constexpr ColorPair ENTRY_BG{"#F9F9FA", "#343638"};
constexpr ColorPair ENTRY_BORDER{"#979DA2", "#565B5E"};
constexpr ColorPair ENTRY_FOCUS{"#3B8ED0", "#1F6AA5"};
constexpr ColorPair PLACEHOLDER{"#8A9099", "#8C949C"};
constexpr ColorPair BUTTON_BG{"#3B8ED0", "#1F6AA5"};
constexpr ColorPair BUTTON_HOVER{"#36719F", "#144870"};
constexpr ColorPair DISABLED_TEXT{"#9AA0A6", "#6E757C"};
constexpr ColorPair SCROLL_HANDLE{"#AAB0B5", "#5C6166"};
constexpr ColorPair POPUP_BG{"#FFFFFF", "#2B2D30"};

Appearance current_appearance = Appearance::system;
bool system_is_dark = false;
bool system_read = false;

std::vector<QPointer<QWidget>>& themed_widgets() {
    static std::vector<QPointer<QWidget>> widgets;
    return widgets;
}

// "system" follows the desktop palette as it was before this program touched it: window
// text lighter than the window means a dark desktop.
void read_system_palette() {
    if (system_read) return;
    const QPalette desktop = QApplication::palette();
    system_is_dark = desktop.color(QPalette::WindowText).lightness() >
                     desktop.color(QPalette::Window).lightness();
    system_read = true;
}

QPalette widget_palette(bool dark) {
    QPalette p;
    const QColor window(WINDOW_BG.pick(dark));
    const QColor text(TEXT.pick(dark));
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(ENTRY_BG.pick(dark)));
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(BUTTON_BG.pick(dark)));
    p.setColor(QPalette::ButtonText, QColor("white"));
    p.setColor(QPalette::Highlight, QColor(ENTRY_FOCUS.pick(dark)));
    p.setColor(QPalette::HighlightedText, QColor("white"));
    p.setColor(QPalette::PlaceholderText, QColor(PLACEHOLDER.pick(dark)));
    p.setColor(QPalette::ToolTipBase, QColor(POPUP_BG.pick(dark)));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Link, QColor(TEAL));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(DISABLED_TEXT.pick(dark)));
    return p;
}

QString style_sheet(bool dark) {
    const auto c = [dark](const ColorPair& pair) { return QString::fromLatin1(pair.pick(dark)); };
    QString s;
    // Widgets without colours of their own.
    s += QStringLiteral(
             "QLineEdit, QPlainTextEdit, QComboBox { background: %1; color: %2; border: 2px solid "
             "%3; border-radius: 6px; selection-background-color: %4; selection-color: white; }"
             "QLineEdit, QComboBox { padding: 0 6px; }"
             "QPlainTextEdit { padding: 2px 4px; }"
             "QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-color: %4; }"
             "QComboBox::drop-down { border: none; width: 22px; }"
             "QComboBox QAbstractItemView { background: %5; color: %2; selection-background-color: "
             "%4; selection-color: white; border: 1px solid %3; }"
             "QPushButton { background: %6; color: white; border: none; border-radius: 6px; "
             "padding: 4px 10px; }"
             "QPushButton:hover { background: %7; }"
             "QScrollBar:vertical { background: transparent; width: 12px; margin: 2px; }"
             "QScrollBar::handle:vertical { background: %8; border-radius: 4px; min-height: 30px; }"
             "QScrollBar:horizontal { background: transparent; height: 12px; margin: 2px; }"
             "QScrollBar::handle:horizontal { background: %8; border-radius: 4px; min-width: 30px; }"
             "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
             "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
             "QScrollArea { background: transparent; border: none; }"
             "QWidget[look=\"transparent\"], QFrame[look=\"transparent\"] { background: "
             "transparent; }")
             .arg(c(ENTRY_BG), c(TEXT), c(ENTRY_BORDER), c(ENTRY_FOCUS), c(POPUP_BG), c(BUTTON_BG),
                  c(BUTTON_HOVER), c(SCROLL_HANDLE));
    // Table views: "Segoe UI" 10, rows of 34, navy headings, teal selection.
    s += QStringLiteral(
             "QTreeView { font-family: \"Segoe UI\"; font-size: 10pt; border: 0; background: %1; "
             "color: %2; selection-background-color: %3; selection-color: white; }"
             "QTreeView::item { height: 34px; border: 0; }"
             "QTreeView::item:selected { background: %3; color: white; }"
             "QHeaderView::section { font-family: \"Segoe UI\"; font-size: 10pt; font-weight: bold; "
             "padding: 8px; background: %4; color: white; border: 0; }"
             "QHeaderView::section:hover { background: %5; }")
             .arg(c(ENTRY_BG), c(TEXT), TEAL, NAVY, NAVY_2);
    // Shared looks.
    s += QStringLiteral(
             "QFrame[look=\"card\"] { background: %1; border-radius: 14px; }"
             "QLabel[look=\"title\"] { color: %2; }"
             "QLabel[look=\"label\"] { color: %3; }"
             "QLabel[look=\"hint\"] { color: %4; font-size: 10px; }"
             "QPushButton[look=\"primary\"] { background: %5; color: white; }"
             "QPushButton[look=\"primary\"]:hover { background: %6; }"
             "QPushButton[look=\"secondary\"] { background: %7; color: white; }"
             "QPushButton[look=\"secondary\"]:hover { background: %8; }"
             "QPushButton[look=\"danger\"] { background: %9; color: white; }"
             "QPushButton[look=\"danger\"]:hover { background: %10; }"
             "QPushButton[look=\"danger_outline\"] { background: transparent; border: 1px solid %9; "
             "color: %11; }"
             "QPushButton[look=\"danger_outline\"]:hover { background: %12; }"
             "QLabel[look=\"preview\"] { background: %13; border-radius: 8px; color: %3; }")
             .arg(c(CARD_BG), c(TITLE_COLOR), c(LABEL_COLOR), c(HINT_COLOR), TEAL, TEAL_HOVER, NAVY_2,
                  NAVY, DANGER)
             .arg(DANGER_HOVER, c(DANGER_TEXT), c(DANGER_OUTLINE_HOVER), c(PREVIEW_BG));
    return s;
}

void set_look(QWidget* widget, const char* look) {
    widget->setProperty(LOOK, QString::fromLatin1(look));
    // A widget already polished must be polished again to pick up its new look.
    if (widget->style()) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

void apply_themed(QWidget* widget, bool dark) {
    widget->setStyleSheet(widget->property(dark ? DARK_SHEET : LIGHT_SHEET).toString());
}

}  // namespace

Appearance appearance_from_text(std::string_view theme) {
    if (theme == "light") return Appearance::light;
    if (theme == "dark") return Appearance::dark;
    return Appearance::system;
}

void set_appearance_mode(std::string_view theme) { set_appearance(appearance_from_text(theme)); }

void set_appearance(Appearance appearance) {
    read_system_palette();
    current_appearance = appearance;
    const bool dark = dark_mode();
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(widget_palette(dark));
    qApp->setStyleSheet(style_sheet(dark));
    auto& widgets = themed_widgets();
    std::erase_if(widgets, [](const QPointer<QWidget>& w) { return w.isNull(); });
    for (const auto& w : widgets) apply_themed(w, dark);
}

Appearance appearance() { return current_appearance; }

bool dark_mode() {
    if (current_appearance == Appearance::system) {
        read_system_palette();
        return system_is_dark;
    }
    return current_appearance == Appearance::dark;
}

void card(QFrame* frame) { set_look(frame, "card"); }
void title_colour(QWidget* label) { set_look(label, "title"); }
void label_colour(QWidget* label) { set_look(label, "label"); }
void hint_colour(QWidget* label) { set_look(label, "hint"); }
void primary_button(QAbstractButton* button) { set_look(button, "primary"); }
void secondary_button(QAbstractButton* button) { set_look(button, "secondary"); }
void danger_button(QAbstractButton* button) { set_look(button, "danger"); }
void danger_outline_button(QAbstractButton* button) { set_look(button, "danger_outline"); }
void preview_box(QLabel* label) { set_look(label, "preview"); }

void set_themed_style(QWidget* widget, const QString& light_sheet, const QString& dark_sheet) {
    widget->setProperty(LIGHT_SHEET, light_sheet);
    widget->setProperty(DARK_SHEET, dark_sheet);
    auto& widgets = themed_widgets();
    if (std::find(widgets.begin(), widgets.end(), widget) == widgets.end()) {
        // Drop entries of widgets that are gone whenever the list has doubled, so that
        // registering stays cheap and the list stays short.
        static std::size_t limit = 64;
        if (widgets.size() >= limit) {
            std::erase_if(widgets, [](const QPointer<QWidget>& w) { return w.isNull(); });
            limit = std::max<std::size_t>(64, widgets.size() * 2);
        }
        widgets.emplace_back(widget);
    }
    apply_themed(widget, dark_mode());
}

void set_font(QWidget* widget, int pixel_size, bool bold) {
    QFont font = widget->font();
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    widget->setFont(font);
}

QString look_of(const QWidget* widget) { return widget->property(LOOK).toString(); }

}  // namespace tallyforge::app
