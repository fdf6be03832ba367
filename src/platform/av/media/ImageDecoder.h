#pragma once

// Photos decoded at a bounded size with their orientation applied: Qt's image readers (with the
// image-formats plugins) for most files, libheif for HEIC, HEIF and AVIF, which Qt cannot read here.
// Decoding is bounded: readers that can scale while decoding (JPEG) do, and a file whose header
// claims more pixels than `maxSourcePixels` is refused before any pixel buffer is allocated.
// Thread-safe; blocks on file I/O.

#include <QImage>
#include <QString>

#include <optional>

namespace av {

inline constexpr qint64 maxSourcePixels = qint64(20000) * 20000;

// The image upright, scaled so that its longer side is at most `maxPixel` (never enlarged);
// nothing when the file does not open or decode.
std::optional<QImage> decodeImage(const QString &path, int maxPixel);

// The pixel size a photo's header states, before orientation; nothing when no reader of Qt's takes
// the file (HEIF containers included).
std::optional<QSize> storedSize(const QString &path);

// The size that fits `size` within `maxPixel` on its longer side, keeping its proportions.
QSize boundedSize(QSize size, int maxPixel);

} // namespace av
