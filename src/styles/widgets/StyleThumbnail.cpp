#include "StyleThumbnail.h"

#include "kit/Surfaces.h"
#include "model/overlays/TextOverlay.h"
#include "render/captions/PlacedImages.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSizeF canvasSize {1080, 1920};
constexpr qsizetype keptImages = 96;
constexpr double oversampling = 4;
// The least room between a wide frame's edge and the sample's box.
constexpr double framePadding = 10;

struct Key
{
    CaptionStyle style;
    QString sample;
    bool centered;
    QSize pixels;
    double scale;

    bool operator==(const Key &) const = default;
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.style, key.sample, key.centered, key.pixels.width(), key.pixels.height(),
                      key.scale);
}

QCache<Key, QImage> &kept()
{
    static QCache<Key, QImage> cache(keptImages);
    return cache;
}

// The canvas the sample is rendered on: `oversampling` times the pixels the frame shows it at, never
// above the export's. A full 1080 x 1920 render of a large text, its shadow blurred, costs several
// milliseconds for a frame a twelfth that size; the style scales with the canvas, so the sample
// only gets sharper with more pixels, and the scaling by area below still smooths it.
QSizeF renderedCanvas(const QRectF &canvas, double scale)
{
    return canvasSize * std::min(1.0, oversampling * canvas.width() * scale / canvasSize.width());
}

std::optional<CaptionRenderer::Placement> placed(const CaptionStyle &style, const QString &sample,
                                                 bool centered, const QSizeF &rendered)
{
    if (centered)
        return PlacedImages::text(TextOverlay {sample, style, 0.5, 0.5}, rendered);
    return PlacedImages::caption(sample, style, CaptionPlacement {CaptionPosition::bottom, 0.2}, rendered);
}

// The bitmap scaled by area to its size in pixels first: QPainter's own scaling samples a 900-pixel
// caption down to 40 pixels by dropping most of its pixels.
void paintSample(QPainter &painter, const CaptionRenderer::Placement &placement, const QRectF &canvas,
                 const QSizeF &rendered, double scale)
{
    const double k = canvas.width() / rendered.width();
    const QRectF target(canvas.x() + k * placement.frame.x(), canvas.y() + k * placement.frame.y(),
                        k * placement.frame.width(), k * placement.frame.height());
    const QSize pixels(std::max(1, int(std::lround(target.width() * scale))),
                       std::max(1, int(std::lround(target.height() * scale))));
    painter.drawImage(target,
                      placement.image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

bool widerThanCanvas(const QRectF &bounds)
{
    return bounds.width() * canvasSize.height() > bounds.height() * canvasSize.width();
}

// The canvas of a frame wider than it: as wide as the frame, as a video that wide would show the
// sample, and narrower only where the sample's box would not fit inside the frame's padding;
// placed so that the box lies in the frame's middle.
QRectF canvasAroundSample(const QRectF &bounds, const CaptionRenderer::Placement &sample,
                          const QSizeF &rendered)
{
    const double m = sample.margin;
    const QRectF box = sample.frame.marginsRemoved(QMarginsF(m, m, m, m));
    const double k = bounds.width() / rendered.width();
    const QSizeF room
        = bounds.size().shrunkBy(QMarginsF(framePadding, framePadding, framePadding, framePadding));
    const double fit = std::min({1.0, room.width() / std::max(k * box.width(), 1.0),
                                 room.height() / std::max(k * box.height(), 1.0)});
    const double width = bounds.width() * fit;
    const QPointF centre = box.center() * (width / rendered.width());
    return {bounds.center() - centre, QSizeF(width, width * canvasSize.height() / canvasSize.width())};
}

QImage drawn(const Key &key)
{
    const double scale = key.scale;
    QImage image(key.pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    const QRectF bounds(QPointF(), QSizeF(key.pixels) / scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(bounds, StyleThumbnail::cornerRadius, StyleThumbnail::cornerRadius);
    painter.setClipPath(shape);
    painter.fillRect(bounds, kit::sampleBackdrop(bounds));
    const bool wide = widerThanCanvas(bounds);
    QRectF canvas = PlacedImages::canvasRect(std::nullopt, bounds, canvasSize);
    if (wide)
        canvas.setSize(QSizeF(bounds.width(), bounds.width() * canvasSize.height() / canvasSize.width()));
    const QSizeF rendered = renderedCanvas(canvas, scale);
    const std::optional<CaptionRenderer::Placement> sample
        = placed(key.style, key.sample, key.centered, rendered);
    if (!sample)
        return image;
    if (wide)
        canvas = canvasAroundSample(bounds, *sample, rendered);
    paintSample(painter, *sample, canvas, rendered, scale);
    return image;
}

} // namespace

StyleThumbnail::StyleThumbnail(CaptionStyle style, QString sample, bool centered, QWidget *parent)
    : QWidget(parent)
    , m_style(std::move(style))
    , m_sample(std::move(sample))
    , m_centered(centered)
{
}

void StyleThumbnail::setSample(CaptionStyle style, QString sample)
{
    if (style == m_style && sample == m_sample)
        return;
    m_style = std::move(style);
    m_sample = std::move(sample);
    update();
}

QImage StyleThumbnail::image(const CaptionStyle &style, const QString &sample, bool centered, QSizeF size,
                             double scale)
{
    const QSize pixels(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale)));
    if (pixels.isEmpty() || !(scale > 0))
        return {};
    Key key {style, sample, centered, pixels, scale};
    if (const QImage *image = kept().object(key))
        return *image;
    const QImage image = drawn(key);
    kept().insert(std::move(key), new QImage(image));
    return image;
}

void StyleThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image(m_style, m_sample, m_centered, size(), devicePixelRatioF()));
}
