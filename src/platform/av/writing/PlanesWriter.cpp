/*
 * Converts one RGBA64 image into limited-range 10-bit 4:2:0 planes that the frame already owns,
 * after checking that the image's size and pixel format match. The scaler is kept from one call to
 * the next.
 */
#include "platform/av/writing/PlanesWriter.h"

namespace av {

Result<void> PlanesWriter::write(const QImage &rgba64, OutputFrame &frame)
{
    const Error failed {QStringLiteral("The frame compositor could not write an HDR frame.")};
    AVFrame *planes = frame.m_planes.get();
    if (!planes || rgba64.size() != frame.m_size || rgba64.format() != QImage::Format_RGBA64_Premultiplied)
        return failed;
    // swscale either returns the context it is given or frees it, so ownership is released first
    // to avoid a double free.
    m_scaler.reset(ffmpeg().sws_getCachedContext(
        m_scaler.release(), rgba64.width(), rgba64.height(), AV_PIX_FMT_RGBA64LE, planes->width,
        planes->height, AV_PIX_FMT_YUV420P10LE, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    if (!m_scaler)
        return failed;
    const int *bt2020 = ffmpeg().sws_getCoefficients(SWS_CS_BT2020);
    // Full range in (1), limited range out (0); 1 << 16 is 1.0 in fixed point, leaving contrast
    // and saturation unchanged.
    ffmpeg().sws_setColorspaceDetails(m_scaler.get(), bt2020, 1, bt2020, 0, 0, 1 << 16, 1 << 16);
    const uint8_t *source[] = {rgba64.constBits()};
    const int strides[] = {int(rgba64.bytesPerLine())};
    if (ffmpeg().sws_scale(m_scaler.get(), source, strides, 0, rgba64.height(), planes->data,
                           planes->linesize)
        != planes->height)
        return failed;
    return {};
}

} // namespace av
