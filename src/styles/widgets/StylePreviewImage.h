#pragma once

// A small rendered sample of a style, for menu rows: the sample drawn by the caption renderer as
// on a 1080 x 1920 canvas at size scale 1, scaled down to fit `height` and `maxWidth` points and
// centred on a rounded plate of the kit's raised surface, 14 points wider than the drawn sample
// and 8 points higher than `height`. The image has the screens' highest device pixel ratio, so it stays
// sharp.
//
// Cached by the whole style value, the sample, the height, the width and the pixel ratio: equal
// inputs give back the very same image (equal QImage::cacheKey), and any difference a new one. The
// cache holds at most 32 MB of images and drops the least recently used first.
//
// Failure: a sample that renders to nothing (blank words, or words the renderer cannot draw) and
// a height or width that is not a positive finite number of at most 4096 points give no image,
// and nothing is cached.
//
// Threads: main thread (the caption renderer's fonts, the cache).

#include "model/overlays/CaptionStyle.h"

#include <QImage>
#include <QString>

#include <optional>

namespace StylePreviewImage {

// Empty when the sample renders to nothing. Cached by the whole style value, sample, height, width.
std::optional<QImage> image(const CaptionStyle &style, const QString &sample, double height, double maxWidth);

} // namespace StylePreviewImage
