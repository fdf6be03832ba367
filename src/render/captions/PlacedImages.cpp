/*
 * Finds where caption and text bitmaps sit in canvas pixels and paints them into the rectangle
 * where a view shows that canvas. A placement from caption() or text() goes to paint() together
 * with a rectangle such as canvasRect() gives, and paint() maps one onto the other with a single
 * factor. Bitmaps shown smaller pass through a cache of reduced copies, shared by all callers and
 * guarded by a lock.
 */
#include "render/captions/PlacedImages.h"

#include <QCache>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// The reduced copies of the last bitmaps drawn: the preview repaints the same texts at every frame.
QMutex reducedLock;
QCache<QPair<qint64, qint64>, QImage> reducedCopies(64);

// `bitmap` averaged down to about `size` device pixels when it is drawn smaller: the painter alone
// would sample it and break thin strokes into dots.
QImage reducedTo(const QImage &bitmap, const QSizeF &size)
{
    const QSize reduced(int(std::round(size.width())), int(std::round(size.height())));
    // One side getting smaller is enough for a copy. A size that rounds to zero on either side
    // gives the bitmap itself, as there is nothing to scale to.
    if (reduced.isEmpty() || (reduced.width() >= bitmap.width() && reduced.height() >= bitmap.height()))
        return bitmap;
    // The width fills the upper 32 bits and the height the lower, so 300 x 40 and 40 x 300 stay
    // apart.
    const QPair<qint64, qint64> key(bitmap.cacheKey(), (qint64(reduced.width()) << 32) | reduced.height());
    {
        const QMutexLocker hold(&reducedLock);
        // Copied out while the lock is held, since a later insert may delete the cached object;
        // the QImage copy shares its pixels.
        if (const QImage *copy = reducedCopies.object(key))
            return *copy;
    }
    // Scaled outside the lock so that other threads need not wait. Two threads may make the same
    // copy, and the later insert then replaces the earlier.
    const QImage copy = bitmap.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QMutexLocker hold(&reducedLock);
    reducedCopies.insert(key, new QImage(copy));
    return copy;
}

} // namespace

namespace PlacedImages {

std::optional<CaptionRenderer::Placement> caption(const std::optional<QString> &text,
                                                  const CaptionStyle &style,
                                                  const CaptionPlacement &placement, const QSizeF &videoSize)
{
    if (!text)
        return std::nullopt;
    return CaptionRenderer::render(*text, style, placement, videoSize);
}

std::optional<CaptionRenderer::Placement> text(const TextOverlay &overlay, const QSizeF &videoSize)
{
    const std::optional<CaptionRenderer::Bitmap> bitmap
        = CaptionRenderer::bitmap(overlay.text, overlay.style, videoSize, 1.0);
    if (!bitmap)
        return std::nullopt;
    const QSizeF size = bitmap->size;
    // On a canvas 1920 wide, a bitmap 301 wide at x = 0.5 gets 960 - 150.5 = 809.5, rounded to
    // 810.
    const QPointF corner(roundPixel(videoSize.width() * overlay.x - size.width() / 2),
                         roundPixel(videoSize.height() * overlay.y - size.height() / 2));
    return CaptionRenderer::Placement {bitmap->image, QRectF(corner, size), bitmap->margin};
}

QRectF canvasRect(const std::optional<QRectF> &frame, const QRectF &bounds, const QSizeF &videoSize)
{
    if (frame)
        return *frame;
    // Written as a negation so that a NaN side also falls back to the bounds.
    if (!(videoSize.width() > 0 && videoSize.height() > 0))
        return bounds;
    // A 1920 x 1080 canvas in bounds of 800 x 600 becomes 800 x 450, with 75 left free above and
    // below.
    QRectF fitted(QPointF(), videoSize.scaled(bounds.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(bounds.center());
    return fitted;
}

void paint(QPainter &painter, const CaptionRenderer::Placement &placed, const QSizeF &videoSize,
           const QRectF &canvas)
{
    if (!(videoSize.width() > 0) || placed.image.isNull())
        return;
    // The width alone sets the scale for both directions, so `canvas` has to have the video's
    // shape.
    const double k = canvas.width() / videoSize.width();
    const QRectF target(canvas.x() + k * placed.frame.x(), canvas.y() + k * placed.frame.y(),
                        k * placed.frame.width(), k * placed.frame.height());
    // The target is in logical units: at a ratio of 2, one 400 wide covers 800 device pixels, and
    // the bitmap is reduced to those.
    const double pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, reducedTo(placed.image, target.size() * pixelRatio));
    painter.restore();
}

} // namespace PlacedImages
