#pragma once

// PNG encoding for pictures that must go out at once (stills for the command line, thumbnails):
// every row filtered with the one cheap "up" filter, and the rows deflated at zlib's fastest level
// in bands on the machine's cores. Each band but the last ends on a byte boundary (a sync flush),
// so the bands' raw deflate streams joined one after another are the one zlib stream a PNG holds;
// its checksum is combined from the bands'. This takes a few milliseconds where a general PNG
// writer, trying every filter on every row, takes tens; the file stays within a few per cent of
// the size of a single-stream encoding at the same level.
//
// Opaque pictures are written as 8-bit RGB, others as 8-bit RGBA (straight alpha). No colour
// space or gamma chunk is written: the pixels are taken as sRGB, as every viewer assumes.
//
// Threads: any thread; the bands are deflated on Qt's global pool while the caller waits.

#include <QByteArray>
#include <QImage>

#include <optional>

namespace PNGEncoder {

// `image` as a PNG file; nothing when the image is null or deflating fails.
std::optional<QByteArray> encode(const QImage &image);

} // namespace PNGEncoder
