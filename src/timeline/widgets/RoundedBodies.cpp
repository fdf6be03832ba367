/*
 * Fills rounded rectangles by blitting images that are painted once and then kept. fill converts
 * the rectangle to device pixels and forms a key, and sprite finds or paints the image for it. A
 * reference from sprite holds only until the next call, which may insert into the hash or empty
 * it.
 */
#include "RoundedBodies.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int maxSpriteWidth = 512;
constexpr qsizetype maxSprites = 512;

} // namespace

void RoundedBodies::fill(QPainter &painter, const QRectF &rect, double radius, const QColor &colour)
{
    const double scale = painter.device()->devicePixelRatioF();
    const int width = int(std::lround(rect.width() * scale));
    const int height = int(std::lround(rect.height() * scale));
    if (width <= 0 || height <= 0)
        return;
    // A radius over half the shorter side is cut down: 5 on a 10 by 6 rectangle becomes 3.
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    const int capPixels = int(std::ceil(radius * scale)) + 1;
    // Two caps and one middle pixel are enough for any wide body, so bodies that differ only in
    // width share an image. Radius 5 at scale 2 gives caps of 11 pixels and an image 23 wide.
    Key key {std::min(width, 2 * capPixels + 1), height, int(std::lround(radius * scale * 100)),
             colour.rgba(), int(std::lround(scale * 100))};
    const QImage &body = sprite(key);
    if (width <= maxSpriteWidth) {
        key.width = width;
        painter.drawImage(rect.topLeft(), sprite(key));
        return;
    }
    // Caps and middle meet on whole device pixels: an overlap would show through a translucent body.
    const double left = std::round(rect.left() * scale) / scale;
    const double right = std::round(rect.right() * scale) / scale;
    const double cap = capPixels / scale;
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    // Smoothed edges would leave a faint seam where the caps meet the middle; the caller's hint is
    // put back at the end.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(left + cap, rect.top(), right - left - 2 * cap, rect.height()), colour);
    painter.drawImage(QRectF(left, rect.top(), cap, rect.height()), body, QRectF(0, 0, capPixels, height));
    painter.drawImage(QRectF(right - cap, rect.top(), cap, rect.height()), body,
                      QRectF(body.width() - capPixels, 0, capPixels, height));
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

const QImage &RoundedBodies::sprite(const Key &key)
{
    if (const auto found = m_sprites.constFind(key); found != m_sprites.cend())
        return *found;
    if (m_sprites.size() >= maxSprites)
        m_sprites.clear();
    QImage image(key.width, key.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the corners outside the curve must stay clear.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor colour;
        colour.setRgba(key.colour);
        painter.setBrush(colour);
        const double radius = key.radius / 100.0;
        painter.drawRoundedRect(QRectF(0, 0, key.width, key.height), radius, radius);
    }
    // Set only after painting: a ratio set earlier would scale the painter, whose coordinates here
    // are whole pixels.
    image.setDevicePixelRatio(key.scale / 100.0);
    return *m_sprites.insert(key, image);
}
