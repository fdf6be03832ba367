#include "render/frames/PNGEncoder.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace PNGEncoder {

namespace {

// A band smaller than this is not worth a thread of its own.
constexpr qsizetype kLeastBandBytes = 128 * 1024;
constexpr uchar kUpFilter = 2;
constexpr uchar kRGB = 2;
constexpr uchar kRGBA = 6;

struct Layout
{
    QImage source;
    bool alpha = false;
    int channels() const { return alpha ? 4 : 3; }
    qsizetype rowBytes() const { return qsizetype(source.width()) * channels(); }
};

// One band of rows and what deflating them gave.
struct Band
{
    int first = 0;
    int end = 0;
    bool last = false;
    QByteArray deflated;
    uLong adler = 0;
    uLong length = 0;
    bool failed = false;
};

// The picture in one of the four formats the rows are read from.
QImage readable(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

bool opaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    for (int y = 0; y < image.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::any_of(pixels, pixels + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; }))
            return false;
    }
    return true;
}

// Row `y` of the picture as PNG bytes: R, G, B (and A). One loop per layout, so each runs without
// a branch per pixel.
void readRow(const Layout &layout, int y, uchar *out)
{
    const QImage &image = layout.source;
    const uchar *line = image.constScanLine(y);
    const int width = image.width();
    if (image.format() == QImage::Format_RGB888) {
        std::copy_n(line, layout.rowBytes(), out);
        return;
    }
    const auto *pixels = reinterpret_cast<const QRgb *>(line);
    if (!layout.alpha) {
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = uchar(qRed(pixels[x]));
            out[1] = uchar(qGreen(pixels[x]));
            out[2] = uchar(qBlue(pixels[x]));
        }
        return;
    }
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    for (int x = 0; x < width; ++x, out += 4) {
        const QRgb pixel = premultiplied ? qUnpremultiply(pixels[x]) : pixels[x];
        out[0] = uchar(qRed(pixel));
        out[1] = uchar(qGreen(pixel));
        out[2] = uchar(qBlue(pixel));
        out[3] = uchar(qAlpha(pixel));
    }
}

// The band's rows, each a filter byte then its difference from the row above.
QByteArray filtered(const Layout &layout, const Band &band)
{
    const qsizetype rowBytes = layout.rowBytes();
    QByteArray rows((band.end - band.first) * (rowBytes + 1), Qt::Uninitialized);
    std::vector<uchar> above(rowBytes, 0);
    std::vector<uchar> current(rowBytes);
    if (band.first > 0)
        readRow(layout, band.first - 1, above.data());
    auto *out = reinterpret_cast<uchar *>(rows.data());
    for (int y = band.first; y < band.end; ++y) {
        readRow(layout, y, current.data());
        *out++ = kUpFilter;
        for (qsizetype i = 0; i < rowBytes; ++i)
            out[i] = uchar(current[i] - above[i]);
        out += rowBytes;
        std::swap(above, current);
    }
    return rows;
}

void deflateBand(const Layout &layout, Band &band)
{
    const QByteArray rows = filtered(layout, band);
    band.length = uLong(rows.size());
    band.adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(rows.constData()),
                         uInt(rows.size()));
    z_stream stream {};
    // Raw deflate (negative window bits): the zlib header and checksum are written once, around
    // all the bands.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        band.failed = true;
        return;
    }
    // The bound is for a finished stream; a sync flush adds an empty stored block of five bytes.
    band.deflated.resize(qsizetype(deflateBound(&stream, uLong(rows.size()))) + 16);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(rows.constData()));
    stream.avail_in = uInt(rows.size());
    stream.next_out = reinterpret_cast<Bytef *>(band.deflated.data());
    stream.avail_out = uInt(band.deflated.size());
    const int status = deflate(&stream, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    // A flush that filled the buffer may not be complete: the space is the bound, so that fails.
    band.failed = band.last ? status != Z_STREAM_END
                            : (status != Z_OK || stream.avail_in != 0 || stream.avail_out == 0);
    band.deflated.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
}

void appendBigEndian(QByteArray &out, quint32 value)
{
    const std::array<char, 4> bytes {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes.data(), bytes.size());
}

void appendChunk(QByteArray &out, const char (&type)[5], const QByteArray &data)
{
    appendBigEndian(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto *typed = reinterpret_cast<const Bytef *>(out.constData() + start);
    appendBigEndian(out, quint32(crc32(crc32(0, nullptr, 0), typed, uInt(out.size() - start))));
}

QByteArray header(const Layout &layout)
{
    QByteArray data;
    appendBigEndian(data, quint32(layout.source.width()));
    appendBigEndian(data, quint32(layout.source.height()));
    const std::array<char, 5> rest {8, char(layout.alpha ? kRGBA : kRGB), 0, 0, 0};
    data.append(rest.data(), rest.size());
    return data;
}

std::vector<Band> bandsOf(const Layout &layout)
{
    const int height = layout.source.height();
    const qsizetype bytes = qsizetype(height) * (layout.rowBytes() + 1);
    const int count = int(
        std::clamp<qsizetype>(bytes / kLeastBandBytes, 1, std::min(QThread::idealThreadCount(), height)));
    std::vector<Band> bands(count);
    for (int i = 0; i < count; ++i) {
        bands[i].first = int(qsizetype(height) * i / count);
        bands[i].end = int(qsizetype(height) * (i + 1) / count);
    }
    bands.back().last = true;
    return bands;
}

} // namespace

std::optional<QByteArray> encode(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    Layout layout {readable(image)};
    layout.alpha = !opaque(layout.source);
    std::vector<Band> bands = bandsOf(layout);
    QtConcurrent::blockingMap(bands, [&layout](Band &band) { deflateBand(layout, band); });
    // The zlib header of a stream deflated at the fastest level with a 32 KiB window.
    QByteArray stream("\x78\x01", 2);
    uLong adler = bands.front().adler;
    for (const Band &band : bands) {
        if (band.failed)
            return std::nullopt;
        stream.append(band.deflated);
        if (&band != &bands.front())
            adler = adler32_combine(adler, band.adler, z_off_t(band.length));
    }
    appendBigEndian(stream, quint32(adler));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header(layout));
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace PNGEncoder
