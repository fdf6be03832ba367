/*
 * Turns text styles and palette roles into the fonts, colours and painted shapes of the account
 * views. The functions keep no state: fonts come from a fixed table, and the accent, primary and
 * secondary colours are read from the widget's palette at the moment of the call, so a colour that
 * a caller keeps does not follow a later palette change.
 */
#include "AccountLook.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace AccountLook {

QFont font(TextStyle style, std::optional<QFont::Weight> weight)
{
    struct Metrics
    {
        int pixels;
        QFont::Weight weight;
    };
    // Indexed by the value of TextStyle, so the rows must stay in the order of the enum: caption
    // is 3 and reads {10, Normal}.
    static constexpr Metrics table[] = {
        {13, QFont::Normal}, // body
        {13, QFont::DemiBold}, // headline
        {12, QFont::Normal}, // callout
        {10, QFont::Normal}, // caption
        {15, QFont::Normal}, // title 3
    };
    const Metrics metrics = table[int(style)];
    QFont chosen;
    chosen.setPixelSize(metrics.pixels);
    chosen.setWeight(weight.value_or(metrics.weight));
    return chosen;
}

QColor accent(const QWidget &widget)
{
    return widget.palette().color(QPalette::Highlight);
}

QColor primary(const QWidget &widget, double alpha)
{
    QColor colour = widget.palette().color(QPalette::WindowText);
    colour.setAlphaF(alpha);
    return colour;
}

QColor secondary(const QWidget &widget)
{
    return widget.palette().color(QPalette::PlaceholderText);
}

QColor orange()
{
    return QColor(0xff, 0x9f, 0x0a);
}

void paintCard(QWidget &widget, qreal radius, double fillAlpha, double borderAlpha)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The pen is centred on the path, half a pixel to either side. Inset by 0.5, the path in a
    // widget 100 wide runs from 0.5 to 99.5 and its border covers 0 to 100, so nothing is clipped.
    card.addRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(card, primary(widget, fillAlpha));
    painter.setPen(QPen(primary(widget, borderAlpha), 1));
    painter.drawPath(card);
}

void styleButton(QPushButton &button)
{
    button.setFont(font(TextStyle::body));
    button.setStyleSheet(QStringLiteral(
        "QPushButton { background: rgba(255,255,255,0.09); border: 1px solid rgba(255,255,255,0.07);"
        " border-radius: 5px; padding: 4px 12px; }"
        " QPushButton:pressed { background: rgba(255,255,255,0.16); }"));
}

void setTextColour(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    // Three roles, because the one a widget draws its text with depends on its kind: push buttons
    // use ButtonText, labels WindowText.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    widget.setPalette(palette);
}

} // namespace AccountLook
