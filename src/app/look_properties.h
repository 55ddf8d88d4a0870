// The widget properties through which the palette hands colours to the window style. Each
// colour property holds "light|dark"; an empty half means none (transparent).
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace tallyforge::app::look {

inline constexpr const char* NAME = "look";         // "card", "primary", ... (for tests)
inline constexpr const char* FILL = "tf_fill";      // frame or button background
inline constexpr const char* HOVER = "tf_hover";    // button background under the pointer
inline constexpr const char* BORDER = "tf_border";  // 1-pixel outline
inline constexpr const char* TEXT = "tf_text";      // text colour
inline constexpr const char* RADIUS = "tf_radius";  // corner radius in pixels
inline constexpr const char* TEXT_LEFT = "tf_text_left";  // button text aligned left

inline QString pair_text(const char* light, const char* dark) {
    return QString::fromLatin1(light ? light : "") + '|' + QString::fromLatin1(dark ? dark : "");
}

// The colour of a "light|dark" property for the appearance in force; invalid when unset.
inline QColor colour(const QWidget* widget, const char* property, bool dark) {
    const QString value = widget->property(property).toString();
    const qsizetype bar = value.indexOf('|');
    if (bar < 0) return {};
    const QString name = dark ? value.mid(bar + 1) : value.left(bar);
    if (name.isEmpty()) return {};
    if (name == QLatin1String("transparent")) return QColor(Qt::transparent);
    return QColor::fromString(name);
}

}  // namespace tallyforge::app::look
