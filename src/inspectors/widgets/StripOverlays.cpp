/*
 * Paints the window frame and the rounded edge that lie over a strip, keeping each as an image
 * between paints. paintWindow and paintEdge compare the wanted size, colour and pixel ratio with
 * those of the stored image, redraw it only on a difference, and then copy it to the painter.
 * Sliding a window of unchanged size thus needs only a copy to a new position.
 */
#include "StripOverlays.h"

#include "kit/Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double stripRadius = 6;
constexpr double windowRadius = 4;
constexpr double borderWidth = 2;
// How far the window's shadow reaches past its border, and its three rings' darkness.
constexpr double shadowReach = 4;
constexpr double shadowRingOpacity = 0.2;

QPainterPath rounded(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The border inside `bounds`, over three widening rings of shadow centred on it.
void drawWindowFrame(QPainter &painter, const QRectF &bounds)
{
    const QRectF border
        = bounds.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    const QColor shadowRing = kit::colour(kit::Colour::shadow, shadowRingOpacity);
    // The pens are 8, 6 and 4 wide around the same line, so their coats overlap and the shadow is
    // darkest beside the border. The widest reaches 3 past `bounds`, within shadowReach.
    for (int ring = 3; ring >= 1; --ring)
        painter.strokePath(rounded(border, windowRadius), QPen(shadowRing, borderWidth + 2 * ring));
    painter.strokePath(rounded(border, windowRadius - borderWidth / 2),
                       QPen(kit::colour(kit::Colour::bright), borderWidth));
}

// Fills the corners outside the rounded outline with the background, which makes the square strip
// look rounded, then draws a hairline just inside.
void drawEdge(QPainter &painter, const QRectF &area, const QColor &background)
{
    QPainterPath outside;
    outside.addRect(area);
    painter.fillPath(outside.subtracted(rounded(area, stripRadius)), background);
    painter.strokePath(rounded(area.adjusted(0.5, 0.5, -0.5, -0.5), stripRadius - 0.5),
                       QPen(kit::colour(kit::Colour::fill), 1));
}

} // namespace

// The null test comes first so that an image never made cannot match.
bool StripOverlays::Cached::matches(QSizeF wanted, const QColor &wantedColour, double wantedRatio) const
{
    return !image.isNull() && size == wanted && colour == wantedColour && ratio == wantedRatio;
}

QImage &StripOverlays::Cached::remake(QSizeF wanted, const QColor &wantedColour, double wantedRatio)
{
    // Rounds up so that a fraction of a pixel is not cut off: 100.5 at ratio 1.5 is 150.75 and
    // gives 151 pixels. Setting the ratio on the image lets callers draw in the strip's units.
    const QSize pixels(int(std::ceil(wanted.width() * wantedRatio)),
                       int(std::ceil(wanted.height() * wantedRatio)));
    image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(wantedRatio);
    // A new QImage has undefined contents, and the overlay must be clear wherever nothing is
    // drawn.
    image.fill(Qt::transparent);
    size = wanted;
    colour = wantedColour;
    ratio = wantedRatio;
    return image;
}

void StripOverlays::paintWindow(QPainter &painter, QRectF window, double stripWidth, double ratio)
{
    // Beyond the strip's ends the border would not show: the window is cut a shadow's reach out.
    window.setLeft(std::max(window.left(), -2 * shadowReach));
    // On a strip 620 wide, a window from -50 to 700 is cut to -8 to 628, which also bounds the
    // size of the stored image.
    window.setRight(std::min(window.right(), stripWidth + 2 * shadowReach));
    const QSizeF size(window.width() + 2 * shadowReach, window.height());
    // A window lying far outside the strip can end up with a negative width after the cut, and a
    // painter cannot work on an empty image.
    if (!(size.width() > 0 && size.height() > 0))
        return;
    const QColor border = kit::colour(kit::Colour::bright);
    if (!m_window.matches(size, border, ratio)) {
        QPainter frame(&m_window.remake(size, border, ratio));
        frame.setRenderHint(QPainter::Antialiasing);
        // The frame starts shadowReach in from the image's left side to leave room for the shadow;
        // drawing the image moves it back by the same amount.
        drawWindowFrame(frame, QRectF(shadowReach, 0, window.width(), window.height()));
    }
    painter.drawImage(QPointF(window.left() - shadowReach, window.top()), m_window.image);
}

void StripOverlays::paintEdge(QPainter &painter, QSizeF size, const QColor &background, double ratio)
{
    if (!(size.width() > 0 && size.height() > 0))
        return;
    // The inner painter is destroyed at the end of the block, so it has finished with the image
    // before that is drawn below.
    if (!m_edge.matches(size, background, ratio)) {
        QPainter edge(&m_edge.remake(size, background, ratio));
        edge.setRenderHint(QPainter::Antialiasing);
        drawEdge(edge, QRectF(QPointF(), size), background);
    }
    painter.drawImage(QPointF(), m_edge.image);
}
