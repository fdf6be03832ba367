/*
 * Works out where a picture lands on the canvas: its stored pixels are turned upright, fitted
 * inside, scaled and shifted by the framing, while a crop travels the other way, back into stored
 * pixels.
 */
#include "render/composition/CompositionBuilder.h"

#include <algorithm>

CompositionBuilder::Placement CompositionBuilder::placement(const LoadedAsset &asset,
                                                            const ClipTransform &transform,
                                                            const QSizeF &renderSize)
{
    const QRectF natural(QPointF(0, 0), asset.rawNaturalSize);
    const QRectF upright = asset.preferredTransform.mapRect(natural);
    // The negated comparisons turn away a NaN size as well as an empty one, before the divisions
    // below.
    if (!(upright.width() > 0) || !(upright.height() > 0))
        return {};
    const double width = renderSize.width();
    const double height = renderSize.height();
    // Turned upright with its corner at the origin, then fitted inside the canvas and framed.
    const QTransform orientation
        = asset.preferredTransform * QTransform::fromTranslate(-upright.x(), -upright.y());
    // At scale 1 a 1920 by 1080 picture on a 1080 by 1920 canvas gets 0.5625, so it becomes 1080
    // by 607.5 and, with no offset, y is 656.25.
    const double scale = transform.scale * std::min(width / upright.width(), height / upright.height());
    const double x = width * 0.5 + width * transform.offsetX - upright.width() * scale * 0.5;
    const double y = height * 0.5 + height * transform.offsetY - upright.height() * scale * 0.5;

    Placement placement;
    // QTransform products apply from left to right, so x and y are canvas pixels that the scale
    // does not touch.
    placement.transform = orientation * QTransform::fromScale(scale, scale) * QTransform::fromTranslate(x, y);
    if (transform.cropLeft > 0 || transform.cropRight > 0 || transform.cropTop > 0
        || transform.cropBottom > 0) {
        // The kept part of the upright picture, taken back into the stored picture's pixels.
        const QRectF kept(upright.width() * transform.cropLeft, upright.height() * transform.cropTop,
                          upright.width() * (1 - transform.cropLeft - transform.cropRight),
                          upright.height() * (1 - transform.cropTop - transform.cropBottom));
        placement.cropRect = orientation.inverted().mapRect(kept.normalized());
    }
    return placement;
}
