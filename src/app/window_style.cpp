// Painting of the shared looks on top of Fusion.
#include "app/window_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>
#include <cmath>

#include "app/look_properties.h"
#include "app/palette.h"

namespace tallyforge::app {
namespace {

constexpr int ENTRY_RADIUS = 6;
constexpr int BUTTON_RADIUS = 6;

// Colours of widgets that set none of their own. The dark entry border stands out 3:1 from
// every dark card and page.
constexpr ColorPair ENTRY_BORDER{"#979DA2", "#6E8BA5"};
// The dot of a chosen radio button and the tick of a check box.
constexpr ColorPair ACCENT{TEAL, "#4CD0D0"};
constexpr ColorPair BUTTON_BG{"#3B8ED0", "#1F6AA5"};
constexpr ColorPair BUTTON_HOVER{"#36719F", "#144870"};

QColor pick(const ColorPair& pair, bool dark) { return QColor::fromString(pair.pick(dark)); }

int radius_of(const QWidget* widget, int fallback) {
    bool ok = false;
    const int r = widget ? widget->property(look::RADIUS).toInt(&ok) : 0;
    return ok ? r : fallback;
}

void rounded(QPainter* p, const QRectF& rect, qreal radius, const QColor& fill,
             const QColor& border = {}, qreal border_width = 1) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    if (border.isValid() && border.alpha() > 0) {
        p->setPen(QPen(border, border_width));
        const qreal inset = border_width / 2;
        p->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        p->drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    } else if (fill.isValid() && fill.alpha() > 0) {
        p->setPen(Qt::NoPen);
        p->setBrush(fill);
        if (radius > 0)
            p->drawRoundedRect(rect, radius, radius);
        else
            p->drawRect(rect);
    }
    p->restore();
}

double luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// What lies around a widget: the fill of its nearest filled ancestor (card, sidebar,
// content area), else the window colour.
QColor surrounding(const QWidget* widget, bool dark) {
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        const QColor fill = look::colour(w, look::FILL, dark);
        if (fill.isValid() && fill.alpha() == 255) return fill;
    }
    return widget ? widget->palette().color(QPalette::Window) : QColor(Qt::white);
}

// Outlines of controls: as the palette has them in the light appearance of standard
// contrast, and otherwise brought to 3:1 against the surroundings where they fall short.
QColor control_outline(QColor outline, const QWidget* widget) {
    if (!dark_mode() && !high_contrast()) return outline;
    return with_contrast(outline, surrounding(widget, dark_mode()), CONTROL_CONTRAST);
}

// An entry's frame: base fill and a 2-pixel border, in the focus colour while it has the
// focus.
void entry_frame(QPainter* p, const QStyleOption* option, qreal radius, const QWidget* widget) {
    const bool focused = option->state & QStyle::State_HasFocus;
    const bool dark = dark_mode();
    const QColor border =
        focused ? focus_colour(widget) : control_outline(pick(ENTRY_BORDER, dark), widget);
    rounded(p, QRectF(option->rect), radius, option->palette.color(QPalette::Base), border, 2);
}

// A radio button's ring or a check box's square in the entries' colours, its dot or tick in
// the accent: Fusion's own greys vanish on the dark cards.
void choice_indicator(QPainter* p, const QStyleOption* option, const QWidget* widget, bool round) {
    const bool dark = dark_mode();
    const QColor base = option->palette.color(QPalette::Base);
    QColor ring = control_outline(pick(ENTRY_BORDER, dark), widget);
    if (option->state & QStyle::State_HasFocus) ring = focus_colour(widget);
    const QColor accent = with_contrast(pick(ACCENT, dark), base, CONTROL_CONTRAST);
    const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(QPen(ring, 2));
    p->setBrush(base);
    if (round)
        p->drawEllipse(box);
    else
        p->drawRoundedRect(box, 3, 3);
    const bool on = option->state & QStyle::State_On;
    if (on) {
        p->setPen(Qt::NoPen);
        p->setBrush(accent);
        const qreal inset = box.width() * 0.28;
        const QRectF mark = box.adjusted(inset, inset, -inset, -inset);
        if (round)
            p->drawEllipse(mark);
        else
            p->drawRoundedRect(mark, 1.5, 1.5);
    }
    p->restore();
}

// A text colour brought to 4.5:1 against what lies behind it, in high contrast: the widget's
// own fill or, where it has none, its surroundings. A filled button keeps its text colour;
// its fill moves instead, when it is painted.
QColor readable(const QColor& text, const QWidget* widget) {
    if (!high_contrast()) return text;
    const QColor own = look::colour(widget, look::FILL, dark_mode());
    const bool opaque = own.isValid() && own.alpha() == 255;
    if (qobject_cast<const QPushButton*>(widget) && (opaque || !own.isValid())) return text;
    return with_contrast(text, opaque ? own : surrounding(widget, dark_mode()), TEXT_CONTRAST);
}

bool is_text_box(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

}  // namespace

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focus_colour(const QWidget* widget) {
    // Of the palette's navy and gold, the one that stands out more from the surroundings:
    // navy on the light cards and content area, gold on the dark ones and on the sidebar.
    const QColor around = surrounding(widget, dark_mode());
    const QColor navy = QColor::fromString(NAVY);
    const QColor gold = QColor::fromString(GOLD);
    return contrast_ratio(navy, around) >= contrast_ratio(gold, around) ? navy : gold;
}

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void WindowStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    const bool dark = dark_mode();
    const QColor text = look::colour(widget, look::TEXT, dark);
    const bool is_button = qobject_cast<QPushButton*>(widget) != nullptr;
    if (text.isValid() || is_button) {
        QPalette palette = QApplication::palette(widget);
        const QColor colour = readable(text.isValid() ? text : QColor(Qt::white), widget);
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        palette.setColor(QPalette::ButtonText, colour);
        widget->setPalette(palette);
    }
    if (is_button || qobject_cast<QComboBox*>(widget) || qobject_cast<QHeaderView*>(widget))
        widget->setAttribute(Qt::WA_Hover, true);
    if (auto* header = qobject_cast<QHeaderView*>(widget)) {
        // Table headings: "Segoe UI" 10 bold, white on navy.
        // A heading is drawn under the pointer only when sections count as clickable (a
        // click on one selects or sorts nothing in these lists), and hover reaches it
        // through the viewport, which paints the sections.
        header->setSectionsClickable(true);
        header->viewport()->setAttribute(Qt::WA_Hover, true);
        QFont font(QStringLiteral("Segoe UI"), 10, QFont::Bold);
        header->setFont(font);
        QPalette palette = QApplication::palette(header);
        palette.setColor(QPalette::ButtonText, Qt::white);
        header->setPalette(palette);
    } else if (auto* tree = qobject_cast<QTreeView*>(widget)) {
        tree->setFont(QFont(QStringLiteral("Segoe UI"), 10));
        QPalette palette = QApplication::palette(tree);
        palette.setColor(QPalette::Highlight,
                         high_contrast()
                             ? with_contrast(QColor::fromString(TEAL), Qt::white, TEXT_CONTRAST)
                             : QColor::fromString(TEAL));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        tree->setPalette(palette);
        tree->setFrameShape(QFrame::NoFrame);
    }
    if (auto* entry = qobject_cast<QLineEdit*>(widget)) {
        // Text clear of the rounded border, also inside an editable drop-down.
        if (entry->hasFrame())
            entry->setTextMargins(4, 0, 4, 0);
        else if (qobject_cast<QComboBox*>(entry->parentWidget()))
            entry->setTextMargins(2, 0, 0, 0);
    }
    if (is_text_box(widget)) {
        // The frame paints the rounded base; a square viewport would hide its corners.
        static_cast<QAbstractScrollArea*>(widget)->viewport()->setAutoFillBackground(false);
    }
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_PanelButtonCommand:
            if (qobject_cast<const QPushButton*>(widget)) {
                const bool dark = dark_mode();
                QColor fill = look::colour(widget, look::FILL, dark);
                QColor hover = look::colour(widget, look::HOVER, dark);
                if (!fill.isValid() && widget->testAttribute(Qt::WA_StyleSheet)) {
                    // A style sheet that gives only colours hands them over in the palette,
                    // already chosen for the button's state.
                    fill = option->palette.color(QPalette::Button);
                    hover = QColor();
                } else if (!fill.isValid()) {
                    fill = pick(BUTTON_BG, dark);
                    hover = pick(BUTTON_HOVER, dark);
                }
                QColor border = look::colour(widget, look::BORDER, dark);
                if (high_contrast()) {
                    // The text keeps its colour; an opaque fill behind it moves instead.
                    const QColor text = option->palette.color(QPalette::ButtonText);
                    if (fill.isValid() && fill.alpha() == 255)
                        fill = with_contrast(fill, text, TEXT_CONTRAST);
                    if (hover.isValid() && hover.alpha() == 255)
                        hover = with_contrast(hover, text, TEXT_CONTRAST);
                }
                if (border.isValid() && border.alpha() > 0) {
                    border = control_outline(border, widget);
                } else if ((dark || high_contrast()) && fill.isValid() && fill.alpha() == 255 &&
                           contrast_ratio(fill, surrounding(widget, dark)) < CONTROL_CONTRAST) {
                    // A fill too close to the card (a navy button on a navy card) gets an
                    // outline that shows where the button is.
                    border = control_outline(pick(ENTRY_BORDER, dark), widget);
                }
                const bool over = option->state & (State_MouseOver | State_Sunken | State_On);
                QColor shown = over && hover.isValid() ? hover : fill;
                if (!(option->state & State_Enabled)) shown.setAlphaF(shown.alphaF() * 0.5);
                const int radius = radius_of(widget, BUTTON_RADIUS);
                QRectF body(option->rect);
                if (option->state & State_HasFocus) {
                    // The focus ring: 2 pixels at the edge, a pixel of the surroundings, then
                    // the button itself.
                    rounded(painter, body, radius + 2, QColor(), focus_colour(widget), 2);
                    body.adjust(3, 3, -3, -3);
                }
                rounded(painter, body, radius, shown, border);
                return;
            }
            break;
        case PE_PanelLineEdit:
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
                frame && frame->lineWidth > 0) {
                entry_frame(painter, option, ENTRY_RADIUS, widget);
            }
            return;  // a frameless entry (inside a drop-down) shows its parent's background
        case PE_FrameLineEdit:
            entry_frame(painter, option, ENTRY_RADIUS, widget);
            return;
        case PE_IndicatorRadioButton:
        case PE_IndicatorCheckBox:
            // The light appearance of standard contrast keeps Fusion's own.
            if (dark_mode() || high_contrast()) {
                choice_indicator(painter, option, widget, element == PE_IndicatorRadioButton);
                return;
            }
            break;
        default:
            break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case CE_ShapedFrame: {
            const bool dark = dark_mode();
            const QColor fill = widget ? look::colour(widget, look::FILL, dark) : QColor();
            if (fill.isValid()) {
                rounded(painter, QRectF(option->rect), radius_of(widget, 0), fill,
                        look::colour(widget, look::BORDER, dark));
                return;
            }
            if (is_text_box(widget)) {
                entry_frame(painter, option, ENTRY_RADIUS, widget);
                return;
            }
            break;
        }
        case CE_PushButtonLabel:
            if (widget && widget->property(look::TEXT_LEFT).toBool()) {
                const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
                if (!button) break;
                painter->save();
                painter->setPen(button->palette.color(QPalette::ButtonText));
                painter->drawText(button->rect.adjusted(12, 0, -12, 0),
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                  button->text);
                painter->restore();
                return;
            }
            break;
        case CE_HeaderSection:
            painter->fillRect(option->rect, QColor::fromString(
                                                (option->state & State_MouseOver) ? NAVY_2 : NAVY));
            return;
        default:
            break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (control == CC_ComboBox) {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            if (combo->frame) entry_frame(painter, option, ENTRY_RADIUS, widget);
            QStyleOption arrow(*option);
            arrow.rect = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget)
                             .adjusted(4, 4, -6, -4);
            arrow.palette.setColor(QPalette::ButtonText, option->palette.color(QPalette::Text));
            proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    if (metric == PM_HeaderMargin) return 8;  // headings padded by 8 on every side
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int WindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    // The list of a drop-down opens below it, as a plain list.
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace tallyforge::app
