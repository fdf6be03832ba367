#pragma once

// The one place where caption bars, on-screen texts and placeholder plates become pictures. Export
// (burned-in overlays), still frames, the preview over the player, the texts' hit areas and the
// style previews all draw through it, so a text looks and measures the same everywhere.
//
// A bitmap is sized for a video of W x H pixels: style sizes are points at a 1080-pixel short side,
// so they scale by sizeScale x min(W, H) / 1080. Bitmaps are cached by text, style, video size and
// size scale (300 entries, least recently used dropped first), and the same call gives back the
// same image (equal QImage::cacheKey), which lets the compositor's conversion cache hit as well.
//
// Threads: fonts need a QGuiApplication; callers draw on the main thread. The caches are locked,
// so the images may be read from any thread. Failure: nothing to draw gives no bitmap; no side of
// a bitmap exceeds 4 x the video's longer side nor 16384 pixels, and what lies beyond is not drawn.

#include "model/overlays/CaptionPlacement.h"
#include "model/overlays/CaptionStyle.h"
#include "platform/av/composition/BitmapPlacement.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <cmath>
#include <optional>

struct CaptionRenderer
{
    struct Bitmap
    {
        // 8-bit premultiplied sRGB (QImage::Format_ARGB32_Premultiplied).
        QImage image;
        QSizeF size;
        // The transparent border kept round the visible box for the shadow and the outline.
        double margin = 0;
    };

    using Placement = av::BitmapPlacement;

    // The text drawn in `style` for a video of `videoSize` pixels, or nothing when there is nothing
    // to draw (a blank text, a side of the video not above 1, a size scale not above 0).
    static std::optional<Bitmap> bitmap(const QString &text, const CaptionStyle &style,
                                        const QSizeF &videoSize, double sizeScale);

    // The bitmap at size scale 1 placed for a caption bar: centred across, and with its box's top
    // edge at 15 % of the height (top), centred (center), or its box's bottom edge verticalOffset of
    // the height above the bottom (bottom).
    static std::optional<Placement> render(const QString &text, const CaptionStyle &style,
                                           const CaptionPlacement &placement, const QSizeF &videoSize);

    // A half-float copy whose linear colour is `gain` times the bitmap's (extended linear sRGB,
    // alpha kept), for showing texts brighter than SDR white over HDR video. The same image and gain
    // give back the same copy (120 cached); an image that cannot be converted is given back itself.
    static QImage extendedRangeImage(const QImage &image, double gain);

    // The longest side a bitmap may have for a video of `videoSize`.
    static int maximumSide(const QSizeF &videoSize);
};

// Rounds to the nearest whole number, halves away from zero: the rule for every pixel position of
// a text or bitmap.
inline double roundPixel(double value)
{
    return std::round(value);
}
