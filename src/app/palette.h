// The window's colours, its light / dark / system appearance and the shared looks (card,
// buttons, label colours, preview box) that every page applies by name.
#pragma once

#include <QColor>
#include <QString>
#include <string_view>

class QWidget;
class QFrame;
class QLabel;
class QAbstractButton;

namespace tallyforge::app {

// Palette constants.
inline constexpr const char* NAVY = "#102A43";
inline constexpr const char* NAVY_2 = "#183B56";
inline constexpr const char* TEAL = "#00A6A6";
inline constexpr const char* TEAL_HOVER = "#008A8A";
inline constexpr const char* GOLD = "#F2B134";
inline constexpr const char* DANGER = "#B64040";
inline constexpr const char* DANGER_HOVER = "#913333";
inline constexpr const char* LIGHT_BG = "#F4F7FA";
inline constexpr const char* CARD_LIGHT = "#FFFFFF";
inline constexpr const char* MUTED = "#6B7C8F";

// A colour for each appearance: (light, dark).
struct ColorPair {
    const char* light;
    const char* dark;
    const char* pick(bool dark_mode) const { return dark_mode ? dark : light; }
};

inline constexpr ColorPair CARD_BG{CARD_LIGHT, "#122838"};
inline constexpr ColorPair TITLE_COLOR{NAVY, "white"};
inline constexpr ColorPair LABEL_COLOR{MUTED, "#A8BAC7"};
inline constexpr ColorPair HINT_COLOR{MUTED, "#8FA4B3"};
inline constexpr ColorPair DANGER_TEXT{DANGER, "#FF8C8C"};
inline constexpr ColorPair DANGER_OUTLINE_HOVER{"#FCE8E8", "#3B2020"};
inline constexpr ColorPair PREVIEW_BG{"#EEF3F7", "#0E202E"};
inline constexpr ColorPair CONTENT_BG{LIGHT_BG, "#0B1723"};
inline constexpr ColorPair TOPBAR_BG{"white", "#102231"};
inline constexpr ColorPair QUICK_STATUS_COLOR{MUTED, "#A9BAC8"};

enum class Appearance { light, dark, system };

// "standard" keeps the palette as it is; "high" moves every colour that falls short of WCAG AA
// (4.5:1 for text, 3:1 for the outlines of controls and the focus ring) until it meets it.
enum class Contrast { standard, high };
inline constexpr double TEXT_CONTRAST = 4.5;
inline constexpr double CONTROL_CONTRAST = 3.0;

// "light" and "dark" force that appearance; anything else (including "system") follows the
// desktop's own palette.
Appearance appearance_from_text(std::string_view theme);

// Applies an appearance to the whole application at once: the window style (Fusion with
// the shared looks and the table style), the widget palette and every colour pair. Call
// it before the first window exists and again whenever the theme changes; every widget
// restyles itself immediately.
void set_appearance_mode(std::string_view theme);
void set_appearance(Appearance appearance);
Appearance appearance();
bool dark_mode();  // the appearance in force, with "system" resolved

// "high" for high contrast, anything else standard. Setting it restyles every widget at once,
// as a change of appearance does.
Contrast contrast_from_text(std::string_view contrast);
void set_contrast(Contrast contrast);
Contrast contrast();
bool high_contrast();

// `colour` moved toward black or white, whichever lies away from `background`, just far
// enough to reach `ratio` against it (unchanged when it already does).
QColor with_contrast(const QColor& colour, const QColor& background, double ratio);

// Shared looks. Each tags the widget so that the application style sheet, rebuilt on
// every change of appearance, gives it the right colours in either mode.
void card(QFrame* frame);                        // radius 14, (CARD_LIGHT, #122838)
void title_colour(QWidget* label);               // (NAVY, white)
void label_colour(QWidget* label);               // (MUTED, #A8BAC7)
void hint_colour(QWidget* label);                // (MUTED, #8FA4B3), size 10
void primary_button(QAbstractButton* button);    // TEAL, hover TEAL_HOVER
void secondary_button(QAbstractButton* button);  // NAVY_2, hover NAVY
void danger_button(QAbstractButton* button);     // DANGER, hover DANGER_HOVER
void danger_outline_button(QAbstractButton* button);  // transparent, 1px DANGER, (DANGER, #FF8C8C)
void preview_box(QLabel* label);                 // (#EEF3F7, #0E202E), radius 8, label colour

// Colours of one widget for both appearances, painted by the window style without any
// style sheet (the cheapest way, and the one to use for anything shown in numbers).
// A frame's background, with rounded corners when `radius` > 0:
void fill_colour(QFrame* frame, ColorPair fill, int radius = 0);
// The text of a label, button or entry (and of the children that inherit it):
void text_colour(QWidget* widget, ColorPair text);
struct ButtonColours {
    ColorPair fill;          // "transparent" for none
    ColorPair hover;
    ColorPair text;
    ColorPair border{nullptr, nullptr};  // none unless given
    int radius = 6;
    bool text_left = false;  // the sidebar's navigation entries
};
void button_colours(QAbstractButton* button, const ButtonColours& colours);

// Any other style that depends on the mode: the widget gets `light_sheet` or `dark_sheet`
// now and again at every change of appearance for as long as it lives. A style sheet
// slows down building the widget and all its children; prefer the functions above.
void set_themed_style(QWidget* widget, const QString& light_sheet, const QString& dark_sheet);

// Font helper: the default family at `pixel_size`, bold or not.
void set_font(QWidget* widget, int pixel_size, bool bold = false);

// The look a widget was tagged with ("card", "primary", ...), for tests and tools.
QString look_of(const QWidget* widget);

}  // namespace tallyforge::app
