/*
 * Computes the rectangles, points and widths of the guides from one picture rectangle. pictureRect
 * comes first; its result gives the unit u and the crop and safe rectangles, which in turn place
 * the label boxes. A 1080 by 1920 video on a 540 by 1200 canvas gives a 540 by 960 picture at (0,
 * 120) with u = 0.5. No state is kept, so the caller has to pass a u taken from the same picture.
 */
#include "SafeAreaGeometry.h"

#include <algorithm>

namespace {

constexpr double referenceWidth = 1080;
constexpr double topBand = 0.14, bottomBand = 0.35, sideBand = 0.06;

} // namespace

namespace SafeArea {

std::optional<QRectF> pictureRect(QSizeF videoSize, QSizeF canvas)
{
    // Written as a negated test so that a NaN size, for which no comparison holds, is refused too.
    if (!(videoSize.width() > 0 && videoSize.height() > 0 && canvas.width() > 0 && canvas.height() > 0))
        return std::nullopt;
    const QSizeF fitted = videoSize.scaled(canvas, Qt::KeepAspectRatio);
    return QRectF(QPointF((canvas.width() - fitted.width()) / 2, (canvas.height() - fitted.height()) / 2),
                  fitted);
}

double unit(const QRectF &picture)
{
    return picture.width() / referenceWidth;
}

QRectF cropRect(const QRectF &picture, double ratio)
{
    // Only the ratio of this size counts: 4:5 in a 540 by 960 picture gives 540 by 675.
    const QSizeF crop = QSizeF(ratio, 1).scaled(picture.size(), Qt::KeepAspectRatio);
    QRectF rect(QPointF(), crop);
    rect.moveCenter(picture.center());
    return rect;
}

bool showsWhole(const QRectF &crop, const QRectF &picture)
{
    return crop.height() >= picture.height() - 1 && crop.width() >= picture.width() - 1;
}

QRectF cropLabelBox(const QRectF &crop, QSizeF textSize, double u, int k)
{
    const QSizeF size = labelBoxSize(textSize, u);
    const double top = crop.top() + 12 * u;
    const double left = k % 2 == 0 ? crop.left() + 14 * u : crop.right() - 14 * u - size.width();
    return QRectF(QPointF(left, top), size);
}

QRectF uiSafeRect(const QRectF &picture)
{
    const double top = topBand * picture.height(), bottom = bottomBand * picture.height();
    const double side = sideBand * picture.width();
    // In a 540 by 960 picture this is 475.2 by 489.6, starting 32.4 in and 134.4 down.
    return QRectF(picture.left() + side, picture.top() + top, picture.width() - 2 * side,
                  picture.height() - top - bottom);
}

QRectF uiTitleBox(const QRectF &safe, QSizeF textSize, double u)
{
    const QSizeF size = labelBoxSize(textSize, u);
    const double bottom = safe.bottom() - 12 * u;
    return QRectF(QPointF(safe.center().x() - size.width() / 2, bottom - size.height()), size);
}

QPointF topNoteCentre(const QRectF &picture)
{
    return QPointF(picture.center().x(), picture.top() + topBand * picture.height() / 2);
}

QPointF bottomNoteCentre(const QRectF &picture)
{
    return QPointF(picture.center().x(), picture.bottom() - bottomBand * picture.height() / 2);
}

QSizeF labelBoxSize(QSizeF textSize, double u)
{
    return textSize + QSizeF(20 * u, 10 * u);
}

double strokeWidth(double u)
{
    // The floor takes over below u = 1/3, a picture narrower than 360 points.
    return std::max(3 * u, 1.0);
}

double hatchWidth(double u)
{
    return std::max(2 * u, 1.0);
}

double labelFontSize(double u)
{
    return std::max(30 * u, 8.0);
}

double noteFontSize(double u)
{
    return std::max(24 * u, 8.0);
}

} // namespace SafeArea
