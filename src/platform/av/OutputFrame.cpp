#include "OutputFrame.h"

#include "FFmpeg.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace av {

namespace {

constexpr int kMinimumBuffers = 3;

QString transferTag(DynamicRange range)
{
    switch (range) {
    case DynamicRange::hlg:
        return QStringLiteral("ITU_R_2100_HLG");
    case DynamicRange::pq:
        return QStringLiteral("SMPTE_ST_2084_PQ");
    case DynamicRange::sdr:
        break;
    }
    return QStringLiteral("ITU_R_709_2");
}

std::shared_ptr<AVFrame> makePlanes(QSize size, DynamicRange range)
{
    std::shared_ptr<AVFrame> frame(av_frame_alloc(), [](AVFrame *f) { av_frame_free(&f); });
    if (!frame)
        return nullptr;
    frame->format = AV_PIX_FMT_YUV420P10LE;
    frame->width = size.width();
    frame->height = size.height();
    frame->color_range = AVCOL_RANGE_MPEG;
    frame->color_primaries = AVCOL_PRI_BT2020;
    frame->colorspace = AVCOL_SPC_BT2020_NCL;
    frame->color_trc = range == DynamicRange::pq ? AVCOL_TRC_SMPTE2084 : AVCOL_TRC_ARIB_STD_B67;
    if (av_frame_get_buffer(frame.get(), 64) < 0)
        return nullptr;
    return frame;
}

} // namespace

VideoColor OutputFrame::color() const
{
    switch (m_range) {
    case DynamicRange::hlg:
        return VideoColor::hlg();
    case DynamicRange::pq:
        return {ColorPrimaries::bt2020, ColorTransfer::pq, YCbCrMatrix::bt2020};
    case DynamicRange::sdr:
        break;
    }
    return VideoColor::sdr();
}

QString OutputFrame::description() const
{
    const QString format = m_range == DynamicRange::sdr ? QStringLiteral("BGRA") : QStringLiteral("x420");
    return QStringLiteral("%1x%2 %3 %4").arg(m_size.width()).arg(m_size.height()).arg(format, transferTag(m_range));
}

OutputFramePool::OutputFramePool() = default;

OutputFramePool::~OutputFramePool()
{
    sws_freeContext(m_scaler);
}

void OutputFramePool::drop()
{
    m_frames.clear();
    m_key.clear();
}

Result<OutputFrame *> OutputFramePool::take(QSize size, DynamicRange range)
{
    const QString key = QStringLiteral("%1x%2/%3")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(range == DynamicRange::sdr ? QStringLiteral("BGRA") : QStringLiteral("x420"));
    if (key != m_key || m_frames.isEmpty()) {
        m_frames.clear();
        m_key = key;
        ++m_poolsMade;
    }
    for (OutputFrame &frame : m_frames) {
        const bool free = range == DynamicRange::sdr ? frame.m_image.isDetached() : frame.m_planes.use_count() == 1;
        if (free)
            return &frame;
    }
    if (size.width() < 1 || size.height() < 1)
        return Error{QStringLiteral("The frame compositor could not get an output buffer.")};
    OutputFrame frame;
    frame.m_range = range;
    frame.m_size = size;
    if (range == DynamicRange::sdr)
        frame.m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    else
        frame.m_planes = makePlanes(size, range);
    if (frame.m_image.isNull() && !frame.m_planes)
        return Error{QStringLiteral("The frame compositor could not get an output buffer.")};
    const qsizetype index = m_frames.size();
    m_frames.append(frame);
    while (m_frames.size() < kMinimumBuffers) {
        OutputFrame spare = frame;
        spare.m_image = range == DynamicRange::sdr ? QImage(size, QImage::Format_ARGB32_Premultiplied) : QImage();
        spare.m_planes = range == DynamicRange::sdr ? nullptr : makePlanes(size, range);
        m_frames.append(spare);
    }
    return &m_frames[index];
}

void OutputFramePool::convertInto(const QImage &rgba64, OutputFrame &frame)
{
    AVFrame *planes = frame.m_planes.get();
    if (!planes || rgba64.size() != frame.m_size)
        return;
    m_scaler = sws_getCachedContext(m_scaler, rgba64.width(), rgba64.height(), AV_PIX_FMT_RGBA64LE, planes->width,
                                    planes->height, AV_PIX_FMT_YUV420P10LE, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr,
                                    nullptr, nullptr);
    if (!m_scaler)
        return;
    const int *bt2020 = sws_getCoefficients(SWS_CS_BT2020);
    sws_setColorspaceDetails(m_scaler, bt2020, 1, bt2020, 0, 0, 1 << 16, 1 << 16);
    const uint8_t *source[] = {rgba64.constBits()};
    const int strides[] = {int(rgba64.bytesPerLine())};
    sws_scale(m_scaler, source, strides, 0, rgba64.height(), planes->data, planes->linesize);
}

} // namespace av
