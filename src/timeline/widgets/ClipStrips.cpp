#include "ClipStrips.h"

#include "kit/Palette.h"
#include "model/json/IDKey.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace timeline;

namespace {

// The middle of `image` with the aspect of `target`: the picture fills the tile and is cut at its
// edges rather than squeezed.
QRectF aspectFillSource(const QImage &image, const QRectF &target)
{
    const QSizeF size = image.size();
    if (target.height() <= 0 || size.height() <= 0)
        return QRectF(QPointF(0, 0), size);
    const double aspect = target.width() / target.height();
    if (size.width() / size.height() > aspect) {
        const double width = size.height() * aspect;
        return QRectF((size.width() - width) / 2, 0, width, size.height());
    }
    const double height = size.width() / aspect;
    return QRectF(0, (size.height() - height) / 2, size.width(), height);
}

// What lies outside a box rounded by `radius`: its four corners.
QPainterPath cornersOf(const QRectF &box, double radius)
{
    QPainterPath corners;
    corners.setFillRule(Qt::OddEvenFill);
    corners.addRect(box);
    corners.addRoundedRect(box, radius, radius);
    return corners;
}

// The box x range the tiles and bars span; empty when there are none.
std::pair<double, double> mediaSpan(const ClipLayers &clip)
{
    double from = INFINITY;
    double to = -INFINITY;
    if (!clip.tiles.isEmpty()) {
        from = clip.tiles.first().frame.left();
        to = clip.tiles.last().frame.right();
    }
    if (!clip.waveBars.isEmpty()) {
        from = std::min(from, clip.waveBars.first().left());
        to = std::max(to, clip.waveBars.last().right());
    }
    return {from, to};
}

} // namespace

void ClipStrips::draw(QPainter &painter, const QUuid &id, const ClipLayers &clip, const QRectF &frame,
                      double radius, double opacity, const VisibleSpan &within, int stretch)
{
    const double scale = painter.device()->devicePixelRatioF();
    const auto [from, to] = mediaSpan(clip);
    // Whole device pixels, kept as doubles: a day-long box at a high zoom is wider than an int.
    const double boxWidth = std::round(frame.width() * scale);
    if (!(boxWidth > 0) || !(from < to))
        return;
    const Key key {clip.mediaGeneration,
                   boxWidth,
                   std::round(frame.height() * scale),
                   std::clamp(std::floor(std::max(from, within.start) * scale), 0.0, boxWidth),
                   std::clamp(std::ceil(std::min(to, within.end) * scale), 0.0, boxWidth),
                   int(std::lround(radius * 100)),
                   int(std::lround(scale * 100))};
    if (!(key.left < key.right) || !(key.boxHeight > 0))
        return;
    const Place place {id, stretch};
    auto strip = m_strips.find(place);
    if (strip == m_strips.end() || !(strip->key == key)) {
        if (strip != m_strips.end())
            forget(place);
        makeRoom(qsizetype(key.right - key.left) * qsizetype(key.boxHeight) * 4);
        strip = m_strips.insert(place, Strip {key, render(clip, key)});
        m_bytes += strip->image.sizeInBytes();
    } else {
        m_byUse.remove(strip->use);
    }
    strip->use = ++m_lastUse;
    m_byUse.insert(strip->use, place);
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(frame.left() + key.left / scale, frame.top()), strip->image);
}

void ClipStrips::keepOnly(const IDHash<ClipLayers> &records)
{
    QList<Place> gone;
    for (auto it = m_strips.cbegin(); it != m_strips.cend(); ++it) {
        if (!records.contains(it.key().clip))
            gone.append(it.key());
    }
    for (const Place &place : std::as_const(gone))
        forget(place);
    // Hash tables keep the room they grew to; when most went (a project closed), so does that.
    if (gone.size() > m_strips.size())
        m_strips.squeeze();
}

void ClipStrips::makeRoom(qsizetype bytes)
{
    for (auto it = m_byUse.begin(); it != m_byUse.end() && m_bytes + bytes > memoryBound;) {
        m_bytes -= m_strips.take(*it).image.sizeInBytes();
        it = m_byUse.erase(it);
    }
}

void ClipStrips::forget(const Place &place)
{
    const auto strip = m_strips.constFind(place);
    if (strip == m_strips.cend())
        return;
    m_byUse.remove(strip->use);
    m_bytes -= strip->image.sizeInBytes();
    m_strips.erase(strip);
}

const ClipStrips::Ends &ClipStrips::ends(const Key &key)
{
    const EndsKey wanted {key.radius, int(key.boxHeight), key.scale};
    if (const auto found = m_ends.constFind(wanted); found != m_ends.cend())
        return *found;
    const double scale = key.scale / 100.0;
    const double radius = key.radius / 100.0;
    // A point more than the rounding, past its antialiased edge.
    const int width = int(std::ceil(radius * scale)) + 1;
    QImage left(width, int(key.boxHeight), QImage::Format_ARGB32_Premultiplied);
    left.fill(Qt::transparent);
    QPainter painter(&left);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // A box twice as wide, so that only its left end falls in the picture.
    painter.fillPath(cornersOf(QRectF(0, 0, (2 * width + 2) / scale, key.boxHeight / scale), radius),
                     QBrush(Qt::SolidPattern));
    painter.end();
    return *m_ends.insert(wanted, {left, left.mirrored(true, false)});
}

QImage ClipStrips::render(const ClipLayers &clip, const Key &key)
{
    const double scale = key.scale / 100.0;
    QImage image(int(key.right - key.left), int(key.boxHeight), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-key.left / scale, 0);
    const QRectF box(0, 0, key.boxWidth / scale, key.boxHeight / scale);
    painter.setClipRect(box);
    for (const PosterTile &tile : clip.tiles) {
        if (tile.image.isNull())
            painter.fillRect(tile.frame, kit::colour(kit::Colour::raised));
        else
            painter.drawImage(tile.frame, tile.image, aspectFillSource(tile.image, tile.frame));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF &bar : clip.waveBars)
        painter.fillRect(bar, kit::colour(kit::Colour::bright, 0.85));
    // Cutting the corners afterwards keeps the pictures under a plain rectangular clip: under a
    // rounded one every tile would go through the rasteriser's slow span path. Only the cut's alpha
    // counts: the corners are cut out of the strip.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    const double radius = key.radius / 100.0;
    const Ends &cut = ends(key);
    if (key.boxWidth < 2 * cut.left.width()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(cornersOf(box, radius), QBrush(Qt::SolidPattern));
    } else {
        // In device pixels, the strip's own.
        painter.resetTransform();
        painter.setClipping(false);
        const double width = cut.left.width();
        if (key.left < width)
            painter.drawImage(QPointF(-key.left, 0), cut.left);
        if (key.right > key.boxWidth - width)
            painter.drawImage(QPointF(key.boxWidth - width - key.left, 0), cut.right);
    }
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}
