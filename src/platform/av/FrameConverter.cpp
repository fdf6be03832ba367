#include "FrameConverter.h"

#include "ColorCoefficients.h"
#include "ColorMapping.h"

#include <algorithm>

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace av {

namespace {

// Frames being drawn hold their pictures a while: room for a few frames drawn at once.
constexpr size_t kPoolSize = 8;

// 8-bit YCbCr into BGRA takes swscale's vector converter, several times quicker and within a step
// or two of the accurate path; deeper sources keep the accurate rounding their extra bits need.
int scalerFlags(const AVFrame &frame, AVPixelFormat target)
{
    const AVPixFmtDescriptor *source = av_pix_fmt_desc_get(AVPixelFormat(frame.format));
    const bool eightBit = source && source->comp[0].depth == 8;
    return target == AV_PIX_FMT_BGRA && eightBit ? SWS_BILINEAR : SWS_BILINEAR | SWS_ACCURATE_RND;
}

// swscale's vector code writes whole blocks past a row's end: rows are padded to 64 bytes and a
// spare row follows the picture.
QImage paddedImage(QSize size, QImage::Format format)
{
    const int bytesPerPixel = format == QImage::Format_ARGB32_Premultiplied ? 4 : 8;
    const int stride = FFALIGN(size.width() * bytesPerPixel, 64);
    auto *pixels = static_cast<uchar *>(av_malloc(size_t(stride) * size_t(size.height() + 1)));
    if (!pixels)
        return {};
    return QImage(pixels, size.width(), size.height(), stride, format, av_free, pixels);
}

} // namespace

// A free image of the pool (held by nobody else, so writing to it detaches nothing), a new one in
// a free or new slot, or, with every slot taken, a fresh image outside the pool.
QImage &FrameConverter::pooledImage(QSize size, QImage::Format format, std::vector<QImage> &pool)
{
    for (QImage &image : pool) {
        if (image.isDetached() && image.size() == size && image.format() == format)
            return image;
    }
    auto spare = std::find_if(pool.begin(), pool.end(), [](const QImage &image) { return image.isDetached(); });
    if (spare != pool.end()) {
        *spare = paddedImage(size, format);
        return *spare;
    }
    if (pool.size() < kPoolSize) {
        pool.push_back(paddedImage(size, format));
        return pool.back();
    }
    m_overflow = paddedImage(size, format);
    return m_overflow;
}

// The scaler is made with its ranges set before initialisation: swscale does not redo the range
// conversion of high-bit-depth YCbCr when the range is changed afterwards.
bool FrameConverter::scale(const AVFrame &frame, QImage &into, AVPixelFormat format)
{
    const ScalerKey key{frame.width, frame.height, frame.format, int(format), coefficientsOf(frame),
                        isFullRange(frame)};
    if (!m_scaler || !(key == m_scalerKey)) {
        m_scaler.reset(sws_alloc_context());
        if (!m_scaler)
            return false;
        SwsContext *c = m_scaler.get();
        av_opt_set_int(c, "srcw", frame.width, 0);
        av_opt_set_int(c, "srch", frame.height, 0);
        av_opt_set_int(c, "src_format", frame.format, 0);
        av_opt_set_int(c, "dstw", frame.width, 0);
        av_opt_set_int(c, "dsth", frame.height, 0);
        av_opt_set_int(c, "dst_format", format, 0);
        av_opt_set_int(c, "sws_flags", scalerFlags(frame, format), 0);
        av_opt_set_int(c, "src_range", key.fullRange ? 1 : 0, 0);
        av_opt_set_int(c, "dst_range", 1, 0);
        if (sws_init_context(c, nullptr, nullptr) < 0) {
            m_scaler.reset();
            return false;
        }
        const int *table = sws_getCoefficients(key.coefficients);
        sws_setColorspaceDetails(c, table, key.fullRange ? 1 : 0, table, 1, 0, 1 << 16, 1 << 16);
        m_scalerKey = key;
    }
    uint8_t *planes[] = {into.bits()};
    const int strides[] = {int(into.bytesPerLine())};
    return sws_scale(m_scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides)
        == frame.height;
}

bool FrameConverter::convertInto(const AVFrame &frame, ColorTransfer transfer, QImage &canvas)
{
    if (canvas.size() != QSize(frame.width, frame.height) || canvas.format() != QImage::Format_ARGB32_Premultiplied
        || ColorMapping::needed(transfer, DynamicRange::sdr))
        return false;
    return scale(frame, canvas, AV_PIX_FMT_BGRA);
}

QImage FrameConverter::convert(const AVFrame &frame, ColorTransfer transfer, DynamicRange range)
{
    const QSize size(frame.width, frame.height);
    const QImage::Format format = workingFormat(range);
    QImage &out = pooledImage(size, format, m_outputs);
    if (out.isNull())
        return {};
    if (!ColorMapping::needed(transfer, range)) {
        if (!scale(frame, out, range == DynamicRange::sdr ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGBA64LE))
            return {};
        return out;
    }
    QImage &signal = pooledImage(size, QImage::Format_RGBA64_Premultiplied, m_scratch);
    if (signal.isNull() || !scale(frame, signal, AV_PIX_FMT_RGBA64LE))
        return {};
    ColorMapping::between(transfer, range).apply(signal, out);
    return out;
}

} // namespace av
