#pragma once

#include <QImage>
#include <QRectF>

namespace av {

// A drawn bitmap and where it goes in a frame: `frame` is in render pixels, origin at the top-left
// corner, y growing downwards, and has the bitmap's size. `margin` is the transparent border kept
// round the visible box for shadow and outline. Copies share the image, so its cacheKey() names one
// bitmap across every frame that shows it.
struct BitmapPlacement
{
    QImage image;
    QRectF frame;
    double margin = 0;
};

} // namespace av
