/*
 * Renders a style's sample to an image, keeping finished images in one cache for the whole
 * process. image() rejects unusable sizes, then looks for an equal key; only on a miss does it ask
 * the caption renderer for a bitmap and pass it to draw(), which scales it onto the plate. The
 * pixel ratio is read on each call, so a changed ratio leads to a different key.
 */
#include "StylePreviewImage.h"

#include "kit/Palette.h"
#include "render/captions/CaptionRenderer.h"

#include <QCache>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace {

constexpr QSizeF previewCanvas {1080, 1920};
constexpr double widthPadding = 14, heightPadding = 8, cornerRadius = 6;
constexpr double largestSide = 4096;
constexpr int cacheKilobytes = 32 * 1024;

struct PreviewKey
{
    CaptionStyle style;
    QString sample;
    double height = 0;
    double maxWidth = 0;
    double scale = 1;

    bool operator==(const PreviewKey &) const = default;
};

size_t qHash(const PreviewKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.style, key.sample, key.height, key.maxWidth, key.scale);
}

QCache<PreviewKey, QImage> &cache()
{
    static QCache<PreviewKey, QImage> images(cacheKilobytes);
    return images;
}

bool usable(double side)
{
    return std::isfinite(side) && side > 0 && side <= largestSide;
}

std::optional<QImage> draw(const QImage &bitmap, double height, double maxWidth, double scale)
{
    const double w = bitmap.width(), h = bitmap.height();
    // The smaller ratio wins so that both limits hold: a 600 x 100 bitmap with height 40 and
    // maxWidth 120 takes min(0.2, 0.4) = 0.2, is drawn 120 x 20 and gets a 134 x 48 plate.
    const double s = std::min(maxWidth / w, height / h);
    const QSizeF drawn(s * w, s * h);
    const QSizeF size(std::ceil(drawn.width() + widthPadding), std::ceil(height + heightPadding));
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    // Set before the painter opens, so that the drawing below is measured in points, not pixels.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::colour(kit::Colour::raised));
    painter.drawRoundedRect(QRectF(QPointF(), size), cornerRadius, cornerRadius);
    const QPointF corner((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2);
    painter.drawImage(QRectF(corner, drawn), bitmap);
    return image;
}

} // namespace

namespace StylePreviewImage {

std::optional<QImage> image(const CaptionStyle &style, const QString &sample, double height, double maxWidth)
{
    if (!usable(height) || !usable(maxWidth))
        return std::nullopt;
    const PreviewKey key {style, sample, height, maxWidth, qGuiApp->devicePixelRatio()};
    if (const QImage *cached = cache().object(key))
        return *cached;
    const std::optional<CaptionRenderer::Bitmap> bitmap
        = CaptionRenderer::bitmap(sample, style, previewCanvas, 1);
    if (!bitmap || bitmap->image.isNull())
        return std::nullopt;
    std::optional<QImage> image = draw(bitmap->image, height, maxWidth, key.scale);
    // The cost is in kilobytes, like the cache's limit; the floor of 1 keeps an image under 1024
    // bytes from counting as free. The cache owns the new copy and may drop it, so the local image
    // is returned.
    if (image)
        cache().insert(key, new QImage(*image), std::max<qsizetype>(1, image->sizeInBytes() / 1024));
    return image;
}

} // namespace StylePreviewImage
