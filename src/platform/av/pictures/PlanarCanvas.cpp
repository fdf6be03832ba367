/*
 * Paints black borders, blends one picture into another and lays converted bitmaps, all in place
 * on the planes of an AVFrame. The free functions turn a pixel rectangle into one for luma and one
 * of half the size, rounded up, for chroma, then hand each plane to a helper that works on samples
 * and strides. PlanarOverlay splits its work: `from` does the colour arithmetic once into float
 * arrays, and `blendOnto` only clips, reads them and writes samples. The parity given to `from`
 * must match the later position, because it decides which bitmap pixels share a chroma sample.
 */
#include "platform/av/pictures/PlanarCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace av {

namespace {

// BT.709 into video range, as PictureConversion writes the BGRA path's frames.
constexpr double kLumaRange = 219.0 / 255;
constexpr double kChromaRange = 224.0 / 255;

// `bottom` and `right` are exclusive, and `right` must not be less than `left`: the difference
// becomes an unsigned length.
void fillRows(AVFrame &planes, int plane, int top, int bottom, int left, int right, uint8_t value)
{
    for (int y = top; y < bottom; ++y)
        std::memset(planes.data[plane] + ptrdiff_t(y) * planes.linesize[plane] + left, value,
                    size_t(right - left));
}

// Black around `kept` on one plane of `width` x `height` samples.
void fillPlaneAround(AVFrame &planes, int plane, QRect kept, int width, int height, uint8_t black)
{
    kept = kept.intersected(QRect(0, 0, width, height));
    // An empty rectangle has no usable edges for the four strips below, so the whole plane is
    // painted instead.
    if (kept.isEmpty()) {
        fillRows(planes, plane, 0, height, 0, width, black);
        return;
    }
    // QRect's bottom() and right() are the last row and column inside, hence the + 1. A picture
    // 800 rows high at row 140 of 1080 has bottom() 939, so rows 0 to 139 and 940 to 1079 are
    // filled across, then the sides of the rows between.
    fillRows(planes, plane, 0, kept.top(), 0, width, black);
    fillRows(planes, plane, kept.bottom() + 1, height, 0, width, black);
    fillRows(planes, plane, kept.top(), kept.bottom() + 1, 0, kept.left(), black);
    fillRows(planes, plane, kept.top(), kept.bottom() + 1, kept.right() + 1, width, black);
}

// Both terms are at least 0, so adding a half and truncating rounds as lround does, without its call.
uint8_t blended(float value, float alpha, uint8_t under)
{
    // For example, value 100 at alpha 0.5 over 60 gives 100 + 30 + 0.5, stored as 130. The cap
    // stops a larger sum from wrapping in the cast.
    return uint8_t(std::min(int(value + under * (1 - alpha) + 0.5f), 255));
}

// `under + (over - under) x weight / 256`, rounded.
uint8_t mixed(uint8_t under, uint8_t over, int weight)
{
    // Weight 0 gives `under` and 256 gives `over`, both exactly. A negative difference rounds too:
    // 100 towards 51 at 128 is (-6272 + 128) >> 8 = -24, so 76.
    return uint8_t(under + (((over - under) * weight + 128) >> 8));
}

// One plane of `size` samples from `from` into `to`; the last column or row at half the weight when
// `halfEdges` says so.
void blendPlane(uint8_t *to, int toStride, const uint8_t *from, int fromStride, QSize size, QPoint halfEdges,
                int weight)
{
    const int whole = size.width() - halfEdges.x();
    for (int y = 0; y < size.height(); ++y) {
        // The halvings multiply: where both edges are odd, the corner sample has one covered pixel
        // of four and gets a quarter, 256 becoming 128 here and 64 below.
        const int rowWeight = halfEdges.y() && y == size.height() - 1 ? weight / 2 : weight;
        uint8_t *into = to + ptrdiff_t(y) * toStride;
        const uint8_t *row = from + ptrdiff_t(y) * fromStride;
        for (int x = 0; x < whole; ++x)
            into[x] = mixed(into[x], row[x], rowWeight);
        if (halfEdges.x())
            into[whole] = mixed(into[whole], row[whole], rowWeight / 2);
    }
}

} // namespace

void blendPicture(AVFrame &under, const AVFrame &over, const QRect &rect, float opacity)
{
    // The scale ends at 256, not 255, so that the shift by 8 in `mixed` divides exactly and full
    // opacity copies `over`.
    const int weight = int(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 256));
    const auto at = [&rect](const AVFrame &frame, int plane, int shift) {
        return frame.data[plane] + ptrdiff_t(rect.top() >> shift) * frame.linesize[plane]
            + (rect.left() >> shift);
    };
    blendPlane(at(under, 0, 0), under.linesize[0], at(over, 0, 0), over.linesize[0], rect.size(), QPoint(),
               weight);
    // Rounded up so that an odd edge keeps its chroma sample: 5 pixels across make 3 samples, the
    // last covering a single picture column and so blended at half weight.
    const QSize chroma((rect.width() + 1) / 2, (rect.height() + 1) / 2);
    const QPoint halfEdges(rect.width() % 2, rect.height() % 2);
    for (int plane = 1; plane <= 2; ++plane)
        blendPlane(at(under, plane, 1), under.linesize[plane], at(over, plane, 1), over.linesize[plane],
                   chroma, halfEdges, weight);
}

void fillBlackAround(AVFrame &planes, const QRect &kept)
{
    const int width = planes.width;
    const int height = planes.height;
    fillPlaneAround(planes, 0, kept, width, height, 16);
    // Rounding the size up leaves a chroma sample shared by the picture and the border to the
    // picture, so its edge pixels keep their colour.
    const QRect chroma(kept.left() / 2, kept.top() / 2, (kept.width() + 1) / 2, (kept.height() + 1) / 2);
    for (int plane = 1; plane <= 2; ++plane)
        fillPlaneAround(planes, plane, chroma, (width + 1) / 2, (height + 1) / 2, 128);
}

PlanarOverlay PlanarOverlay::from(const QImage &bitmap, QPoint parity)
{
    // Premultiplied colour already carries its alpha, so below only the offsets 16 and 128 still
    // have to be multiplied by it.
    const QImage pixels = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    PlanarOverlay made;
    made.m_size = pixels.size();
    made.m_parity = parity;
    // An odd start adds a block: 4 pixels make 2 blocks from an even column, but 3 from an odd
    // one, the outer two half covered.
    made.m_chromaSize
        = QSize((parity.x() + made.m_size.width() + 1) / 2, (parity.y() + made.m_size.height() + 1) / 2);
    const size_t count = size_t(made.m_size.width()) * size_t(std::max(made.m_size.height(), 0));
    made.m_luma.resize(count);
    made.m_alpha.resize(count);
    const size_t blocks = size_t(made.m_chromaSize.width()) * size_t(std::max(made.m_chromaSize.height(), 0));
    // Blocks start at zero because each pixel adds its quarter. Pixels the bitmap lacks add
    // nothing and so count as transparent: one opaque pixel alone gives its block alpha 0.25.
    made.m_cb.assign(blocks, 0);
    made.m_cr.assign(blocks, 0);
    made.m_chromaAlpha.assign(blocks, 0);
    for (int y = 0; y < made.m_size.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < made.m_size.width(); ++x) {
            const double r = qRed(row[x]);
            const double g = qGreen(row[x]);
            const double b = qBlue(row[x]);
            const double a = qAlpha(row[x]) / 255.0;
            const size_t at = size_t(y) * size_t(made.m_size.width()) + size_t(x);
            made.m_luma[at] = float(16 * a + kLumaRange * (0.2126 * r + 0.7152 * g + 0.0722 * b));
            made.m_alpha[at] = float(a);
            // With x parity 1, pixel 0 falls in block 0 by itself, and pixels 1 and 2 share block
            // 1.
            const size_t block = size_t((y + parity.y()) / 2) * size_t(made.m_chromaSize.width())
                + size_t((x + parity.x()) / 2);
            made.m_cb[block] += float(
                (128 * a + kChromaRange * (-0.2126 / 1.8556 * r - 0.7152 / 1.8556 * g + 0.5 * b)) / 4);
            made.m_cr[block] += float(
                (128 * a + kChromaRange * (0.5 * r - 0.7152 / 1.5748 * g - 0.0722 / 1.5748 * b)) / 4);
            made.m_chromaAlpha[block] += float(a / 4);
        }
    }
    return made;
}

void PlanarOverlay::blendOnto(AVFrame &planes, QPoint at) const
{
    // Bounds are inclusive, as QRect gives them. A bitmap wholly outside yields a default QRect,
    // whose bottom is one less than its top, and the loop does not run.
    const QRect luma = QRect(at, m_size).intersected(QRect(0, 0, planes.width, planes.height));
    for (int y = luma.top(); y <= luma.bottom(); ++y) {
        uint8_t *row = planes.data[0] + ptrdiff_t(y) * planes.linesize[0];
        const size_t from = size_t(y - at.y()) * size_t(m_size.width());
        for (int x = luma.left(); x <= luma.right(); ++x) {
            const size_t i = from + size_t(x - at.x());
            row[x] = blended(m_luma[i], m_alpha[i], row[x]);
        }
    }
    // Taking the parity off first makes the coordinate even, so the division is exact for negative
    // positions as well: -3 with parity 1 gives -2, where -3 / 2 would truncate to -1.
    const QPoint chromaAt((at.x() - m_parity.x()) / 2, (at.y() - m_parity.y()) / 2);
    const QRect chroma = QRect(chromaAt, m_chromaSize)
                             .intersected(QRect(0, 0, (planes.width + 1) / 2, (planes.height + 1) / 2));
    for (int y = chroma.top(); y <= chroma.bottom(); ++y) {
        uint8_t *cb = planes.data[1] + ptrdiff_t(y) * planes.linesize[1];
        uint8_t *cr = planes.data[2] + ptrdiff_t(y) * planes.linesize[2];
        const size_t from = size_t(y - chromaAt.y()) * size_t(m_chromaSize.width());
        for (int x = chroma.left(); x <= chroma.right(); ++x) {
            const size_t i = from + size_t(x - chromaAt.x());
            cb[x] = blended(m_cb[i], m_chromaAlpha[i], cb[x]);
            cr[x] = blended(m_cr[i], m_chromaAlpha[i], cr[x]);
        }
    }
}

} // namespace av
