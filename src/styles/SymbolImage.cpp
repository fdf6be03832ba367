/*
 * Draws a symbol's SVG icon into a bitmap and keeps only its shape. The symbol gives a file name,
 * the first resource folder that has the file supplies the drawing, and its colours are replaced
 * by white; tintedSymbolImage() then replaces the white with the caller's colour.
 */
#include "SymbolImage.h"

#include "FontRegistry.h"
#include "platform/SymbolNames.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

QString iconPath(const QString &file, const QStringList &resourceFolders)
{
    for (const QString &folder : resourceFolders) {
        const QString path = folder + QStringLiteral("/Icons/") + file;
        if (QFile::exists(path))
            return path;
    }
    return {};
}

} // namespace

QImage symbolImage(QStringView symbol, QSizeF points, double scale)
{
    return symbolImage(symbol, points, scale, FontRegistry::resourceFolders());
}

QImage symbolImage(QStringView symbol, QSizeF points, double scale, const QStringList &resourceFolders)
{
    const std::optional<QString> file = symbolFile(symbol);
    // Written as !(x > 0) so that NaN is refused too; x <= 0 would let it through.
    if (!file || !(scale > 0) || !(points.width() > 0) || !(points.height() > 0))
        return {};
    QSvgRenderer renderer(iconPath(*file, resourceFolders));
    if (!renderer.isValid())
        return {};
    // Rounded up so that no part of a pixel is lost: 15 points at scale 1.5 make 22.5, so 23
    // pixels.
    const QSize pixels(int(std::ceil(points.width() * scale)), int(std::ceil(points.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    // The icons draw in their "currentColor", black here; only their shape is kept, in white.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), Qt::white);
    painter.end();
    // Set last, because a painter on an image with a ratio counts in points, while the drawing
    // above counts in pixels.
    image.setDevicePixelRatio(scale);
    return image;
}

QImage tintedSymbolImage(QStringView symbol, QSizeF points, const QColor &colour, double scale)
{
    QImage image = symbolImage(symbol, points, scale);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    // SourceIn multiplies the colour by the alpha already there, so smooth edges survive and a
    // translucent colour gives a translucent shape.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    painter.end();
    return image;
}
