// The window's widget style: Fusion with rounded entries, drop-downs, text boxes and
// buttons, filled and rounded frames (cards, preview boxes), navy table headings, and the
// colours each widget was given for the light and the dark appearance.
//
// Colours travel as widget properties (see palette.h); the style reads them when it
// polishes or paints a widget, so a change of appearance is a re-polish of every widget.
// Widgets keep Qt's plain style machinery: no style sheet is needed for any shared look,
// which keeps building pages with many rows fast.
#pragma once

#include <QProxyStyle>

namespace tallyforge::app {

// The colour of the focus ring of `widget`: a palette colour with a contrast of at least
// 3:1 to the fill around the widget.
QColor focus_colour(const QWidget* widget);
// The WCAG contrast ratio of two colours (1 to 21).
double contrast_ratio(const QColor& a, const QColor& b);

class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    WindowStyle();

    void polish(QWidget* widget) override;
    void polish(QPalette& palette) override { QProxyStyle::polish(palette); }
    void polish(QApplication* application) override { QProxyStyle::polish(application); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace tallyforge::app
