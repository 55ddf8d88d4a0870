// The appearance in force, the application palette for it, and the looks: each look puts
// its colour pairs on the widget, where the window style finds them when it polishes and
// paints. Switching the appearance re-polishes every widget, so every pair follows at once.
#include "app/palette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "app/look_properties.h"
#include "app/window_style.h"

namespace tallyforge::app {
namespace {

constexpr const char* LIGHT_SHEET = "tf_light_sheet";
constexpr const char* DARK_SHEET = "tf_dark_sheet";

// Colours of widgets that set none of their own: entries, drop-downs, text boxes,
// scroll bars and plain labels. The dark ones are the navy of the dark pages, so that
// entries and lists belong to the cards they sit on.
constexpr ColorPair WINDOW_BG{"#EBEBEB", "#0B1723"};
constexpr ColorPair TEXT{"#1A1A1A", "#DCE4EE"};
constexpr ColorPair ENTRY_BG{"#F9F9FA", "#0B1A28"};
constexpr ColorPair SELECTION{"#3B8ED0", "#1F6AA5"};
constexpr ColorPair PLACEHOLDER{"#8A9099", "#8C949C"};
constexpr ColorPair NEUTRAL_BUTTON{"#DDE2E6", "#21405A"};
constexpr ColorPair DISABLED_TEXT{"#9AA0A6", "#6E757C"};
constexpr ColorPair POPUP_BG{"#FFFFFF", "#15293A"};

Appearance current_appearance = Appearance::system;
Contrast current_contrast = Contrast::standard;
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
    const auto c = [dark](const ColorPair& pair) { return QColor::fromString(pair.pick(dark)); };
    p.setColor(QPalette::Window, c(WINDOW_BG));
    p.setColor(QPalette::WindowText, c(TEXT));
    p.setColor(QPalette::Base, c(ENTRY_BG));
    p.setColor(QPalette::AlternateBase, c(WINDOW_BG));
    p.setColor(QPalette::Text, c(TEXT));
    p.setColor(QPalette::Button, c(NEUTRAL_BUTTON));
    p.setColor(QPalette::ButtonText, c(TEXT));
    p.setColor(QPalette::Highlight, c(SELECTION));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, c(PLACEHOLDER));
    if (high_contrast()) {
        p.setColor(QPalette::Highlight, with_contrast(c(SELECTION), Qt::white, TEXT_CONTRAST));
        p.setColor(QPalette::PlaceholderText,
                   with_contrast(c(PLACEHOLDER), c(ENTRY_BG), TEXT_CONTRAST));
    }
    p.setColor(QPalette::ToolTipBase, c(POPUP_BG));
    p.setColor(QPalette::ToolTipText, c(TEXT));
    p.setColor(QPalette::Link, QColor::fromString(TEAL));
    p.setColor(QPalette::Light, c(NEUTRAL_BUTTON).lighter(120));
    p.setColor(QPalette::Midlight, c(NEUTRAL_BUTTON));
    p.setColor(QPalette::Mid, c(NEUTRAL_BUTTON).darker(130));
    p.setColor(QPalette::Dark, c(NEUTRAL_BUTTON).darker(160));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c(DISABLED_TEXT));
    return p;
}

void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void set_look(QWidget* widget, const char* name) {
    widget->setProperty(look::NAME, QString::fromLatin1(name));
}

void put_pair(QWidget* widget, const char* property, const ColorPair& pair) {
    widget->setProperty(property, look::pair_text(pair.light, pair.dark));
}

void apply_themed(QWidget* widget, bool dark) {
    widget->setStyleSheet(widget->property(dark ? DARK_SHEET : LIGHT_SHEET).toString());
}

// Widgets whose palette the window style sets itself, and so must set again.
bool styled_by_polish(const QWidget* widget) {
    return widget->property(look::TEXT).isValid() || qobject_cast<const QPushButton*>(widget) ||
           qobject_cast<const QHeaderView*>(widget) || qobject_cast<const QTreeView*>(widget);
}

constexpr ColorPair WHITE{"white", "white"};
constexpr ColorPair NONE{"transparent", "transparent"};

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
    if (!qobject_cast<WindowStyle*>(QApplication::style())) QApplication::setStyle(new WindowStyle);
    QApplication::setPalette(widget_palette(dark));
    // Windows take up a new application palette when their platform window reports it, which
    // may be later; they are told now, and hand it down to their children at once.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent change(QEvent::ApplicationPaletteChange);
        QApplication::sendEvent(window, &change);
    }
    for (QWidget* widget : QApplication::allWidgets())
        if (styled_by_polish(widget)) repolish(widget);
    auto& widgets = themed_widgets();
    std::erase_if(widgets, [](const QPointer<QWidget>& w) { return w.isNull(); });
    for (const auto& w : widgets) apply_themed(w, dark);
}

Appearance appearance() { return current_appearance; }

Contrast contrast_from_text(std::string_view contrast) {
    return contrast == "high" ? Contrast::high : Contrast::standard;
}

void set_contrast(Contrast contrast) {
    current_contrast = contrast;
    set_appearance(current_appearance);
}

Contrast contrast() { return current_contrast; }

bool high_contrast() { return current_contrast == Contrast::high; }

QColor with_contrast(const QColor& colour, const QColor& background, double ratio) {
    if (contrast_ratio(colour, background) >= ratio) return colour;
    // Toward whichever end gives the background more contrast; mixed in small steps, so the
    // colour keeps its hue and moves no further than it must.
    const QColor black(Qt::black), white(Qt::white);
    const QColor end =
        contrast_ratio(background, black) > contrast_ratio(background, white) ? black : white;
    QColor mixed = colour;
    for (int step = 1; step <= 50 && contrast_ratio(mixed, background) < ratio; ++step) {
        const double t = step / 50.0;
        mixed = QColor::fromRgbF(static_cast<float>(colour.redF() * (1 - t) + end.redF() * t),
                                 static_cast<float>(colour.greenF() * (1 - t) + end.greenF() * t),
                                 static_cast<float>(colour.blueF() * (1 - t) + end.blueF() * t),
                                 colour.alphaF());
    }
    return mixed;
}

bool dark_mode() {
    if (current_appearance == Appearance::system) {
        read_system_palette();
        return system_is_dark;
    }
    return current_appearance == Appearance::dark;
}

void fill_colour(QFrame* frame, ColorPair fill, int radius) {
    put_pair(frame, look::FILL, fill);
    frame->setProperty(look::RADIUS, radius);
    frame->update();
}

void text_colour(QWidget* widget, ColorPair text) {
    put_pair(widget, look::TEXT, text);
    repolish(widget);
}

void button_colours(QAbstractButton* button, const ButtonColours& colours) {
    put_pair(button, look::FILL, colours.fill);
    put_pair(button, look::HOVER, colours.hover);
    put_pair(button, look::BORDER, colours.border);
    button->setProperty(look::RADIUS, colours.radius);
    button->setProperty(look::TEXT_LEFT, colours.text_left);
    put_pair(button, look::TEXT, colours.text);
    repolish(button);
}

void card(QFrame* frame) {
    set_look(frame, "card");
    fill_colour(frame, CARD_BG, 14);
}

void title_colour(QWidget* label) {
    set_look(label, "title");
    text_colour(label, TITLE_COLOR);
}

void label_colour(QWidget* label) {
    set_look(label, "label");
    text_colour(label, LABEL_COLOR);
}

void hint_colour(QWidget* label) {
    set_look(label, "hint");
    set_font(label, 10);
    text_colour(label, HINT_COLOR);
}

void primary_button(QAbstractButton* button) {
    set_look(button, "primary");
    button_colours(button, {{TEAL, TEAL}, {TEAL_HOVER, TEAL_HOVER}, WHITE});
}

void secondary_button(QAbstractButton* button) {
    set_look(button, "secondary");
    button_colours(button, {{NAVY_2, NAVY_2}, {NAVY, NAVY}, WHITE});
}

void danger_button(QAbstractButton* button) {
    set_look(button, "danger");
    button_colours(button, {{DANGER, DANGER}, {DANGER_HOVER, DANGER_HOVER}, WHITE});
}

void danger_outline_button(QAbstractButton* button) {
    set_look(button, "danger_outline");
    button_colours(button, {NONE, DANGER_OUTLINE_HOVER, DANGER_TEXT, {DANGER, DANGER}});
}

void preview_box(QLabel* label) {
    set_look(label, "preview");
    fill_colour(label, PREVIEW_BG, 8);
    text_colour(label, LABEL_COLOR);
}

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

QString look_of(const QWidget* widget) { return widget->property(look::NAME).toString(); }

}  // namespace tallyforge::app
