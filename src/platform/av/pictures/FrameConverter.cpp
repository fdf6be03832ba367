#include "platform/av/pictures/FrameConverter.h"

#include "platform/av/pictures/ColorCoefficients.h"
#include "platform/av/pictures/ColorMapping.h"

#include <algorithm>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace av {

namespace {

// Frames being drawn hold their pictures a while: room for a few frames drawn at once.
constexpr size_t kPoolSize = 8;

// 8-bit YCbCr into BGRA takes swscale's vector converter, several times quicker and within a step
// or two of the accurate path; deeper sources keep the accurate rounding their extra bits need. A
// reduction averages the area each output pixel covers: bilinear sampling of a picture shrunk by
// more than half skips source pixels and shows their detail as aliasing. It also reads the colour
// for every output pixel: averaged on the half-width chroma grid apart from the brightness, colour
// lands a pixel or two off its edges, with light and dark fringes where bars meet.
int scalerFlags(const AVFrame &frame, AVPixelFormat target, bool reduced)
{
    const AVPixFmtDescriptor *source = ffmpeg().av_pix_fmt_desc_get(AVPixelFormat(frame.format));
    const bool eightBit = source && source->comp[0].depth == 8;
    const int filter = reduced ? SWS_AREA | SWS_FULL_CHR_H_INT : SWS_BILINEAR;
    return target == AV_PIX_FMT_BGRA && eightBit ? filter : filter | SWS_ACCURATE_RND;
}

// swscale's vector code writes whole blocks past a row's end: rows are padded to 64 bytes and a
// spare row follows the picture.
QImage paddedImage(QSize size, QImage::Format format)
{
    const int bytesPerPixel = format == QImage::Format_ARGB32_Premultiplied ? 4 : 8;
    const int stride = FFALIGN(size.width() * bytesPerPixel, 64);
    auto *pixels = static_cast<uchar *>(ffmpeg().av_malloc(size_t(stride) * size_t(size.height() + 1)));
    if (!pixels)
        return {};
    return QImage(pixels, size.width(), size.height(), stride, format, ffmpeg().av_free, pixels);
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
    auto spare
        = std::find_if(pool.begin(), pool.end(), [](const QImage &image) { return image.isDetached(); });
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
// conversion of high-bit-depth YCbCr when the range is changed afterwards. Pictures come out full
// range, planes in the video range they came in.
SwsContext *FrameConverter::scalerFor(Scaler &scaler, ScalerKey &made, const ScalerKey &key, int flags)
{
    if (scaler && key == made)
        return scaler.get();
    scaler.reset(ffmpeg().sws_alloc_context());
    if (!scaler)
        return nullptr;
    SwsContext *c = scaler.get();
    const bool planes = key.targetFormat == AV_PIX_FMT_YUV420P;
    ffmpeg().av_opt_set_int(c, "srcw", key.width, 0);
    ffmpeg().av_opt_set_int(c, "srch", key.height, 0);
    ffmpeg().av_opt_set_int(c, "src_format", key.sourceFormat, 0);
    ffmpeg().av_opt_set_int(c, "dstw", key.targetWidth, 0);
    ffmpeg().av_opt_set_int(c, "dsth", key.targetHeight, 0);
    ffmpeg().av_opt_set_int(c, "dst_format", key.targetFormat, 0);
    ffmpeg().av_opt_set_int(c, "sws_flags", flags, 0);
    ffmpeg().av_opt_set_int(c, "src_range", key.fullRange ? 1 : 0, 0);
    ffmpeg().av_opt_set_int(c, "dst_range", planes ? 0 : 1, 0);
    if (ffmpeg().sws_init_context(c, nullptr, nullptr) < 0) {
        scaler.reset();
        return nullptr;
    }
    if (!planes) {
        const int *table = ffmpeg().sws_getCoefficients(key.coefficients);
        ffmpeg().sws_setColorspaceDetails(c, table, key.fullRange ? 1 : 0, table, 1, 0, 1 << 16, 1 << 16);
    }
    made = key;
    return c;
}

bool FrameConverter::scale(const AVFrame &frame, QImage &into, AVPixelFormat format)
{
    const ScalerKey key {frame.width,  frame.height, into.width(),          into.height(),
                         frame.format, int(format),  coefficientsOf(frame), isFullRange(frame)};
    const bool reduced = into.size() != QSize(frame.width, frame.height);
    SwsContext *scaler = scalerFor(m_scaler, m_scalerKey, key, scalerFlags(frame, format, reduced));
    if (!scaler)
        return false;
    uint8_t *planes[] = {into.bits()};
    const int strides[] = {int(into.bytesPerLine())};
    return ffmpeg().sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides)
        == into.height();
}

bool FrameConverter::convertIntoPlanes(const AVFrame &frame, ColorTransfer transfer, AVFrame &planes,
                                       const QRect &target)
{
    if (frame.format != AV_PIX_FMT_YUV420P || isFullRange(frame) || coefficientsOf(frame) != SWS_CS_ITU709
        || ColorMapping::needed(transfer, DynamicRange::sdr) || planes.format != AV_PIX_FMT_YUV420P
        || target.isEmpty() || target.width() > frame.width || target.height() > frame.height
        || !QRect(0, 0, planes.width, planes.height).contains(target) || target.left() % 2
        || target.top() % 2)
        return false;
    uint8_t *into[4] = {};
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane == 0 ? 0 : 1;
        into[plane] = planes.data[plane] + ptrdiff_t(target.top() >> shift) * planes.linesize[plane]
            + (target.left() >> shift);
    }
    if (target.size() == QSize(frame.width, frame.height)) {
        const uint8_t *from[4] = {frame.data[0], frame.data[1], frame.data[2], nullptr};
        ffmpeg().av_image_copy(into, planes.linesize, from, frame.linesize, AV_PIX_FMT_YUV420P, frame.width,
                               frame.height);
        return true;
    }
    const ScalerKey key {frame.width,           frame.height, target.width(),
                         target.height(),       frame.format, int(AV_PIX_FMT_YUV420P),
                         coefficientsOf(frame), false};
    SwsContext *scaler = scalerFor(m_planesScaler, m_planesScalerKey, key, SWS_AREA);
    return scaler
        && ffmpeg().sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, into, planes.linesize)
        == target.height();
}

bool FrameConverter::convertInto(const AVFrame &frame, ColorTransfer transfer, QImage &canvas)
{
    if (canvas.size() != QSize(frame.width, frame.height)
        || canvas.format() != QImage::Format_ARGB32_Premultiplied
        || ColorMapping::needed(transfer, DynamicRange::sdr))
        return false;
    return scale(frame, canvas, AV_PIX_FMT_BGRA);
}

QImage FrameConverter::convert(const AVFrame &frame, ColorTransfer transfer, DynamicRange range, QSize size)
{
    if (size.isEmpty())
        size = QSize(frame.width, frame.height);
    if (size.width() > frame.width || size.height() > frame.height)
        return {};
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
