/*
 * Opens a media file with FFmpeg, decodes one of its streams and turns each decoded frame into a
 * 32-bit image with a time. A reader comes from open(), which sets up the demuxer, decoder, packet
 * and frame that the other methods share. Then next() asks the decoder for a frame, calls feed()
 * when it wants more input, and passes each frame through convert(). Failures come back as errors
 * that carry the file's path and the FFmpeg code.
 */
#include "VideoFrameReader.h"

extern "C" {
#include <libavutil/mem.h>
}

namespace av {

Result<std::unique_ptr<VideoFrameReader>> VideoFrameReader::open(const Asset &asset, const AssetTrack &track)
{
    quietenLog();
    std::unique_ptr<VideoFrameReader> reader(new VideoFrameReader);
    reader->m_path = asset.path();
    AVFormatContext *raw = nullptr;
    if (int code = avformat_open_input(&raw, asset.path().toUtf8().constData(), nullptr, nullptr); code < 0)
        return fileError(QStringLiteral("open"), asset.path(), code);
    // Owned from here on, so every early return below closes the file.
    reader->m_input.reset(raw);
    if (int code = avformat_find_stream_info(raw, nullptr); code < 0)
        return fileError(QStringLiteral("read"), asset.path(), code);
    // Checked against the file as opened now: index 2 in a file with two streams is refused, and
    // so is -1.
    if (track.streamIndex < 0 || unsigned(track.streamIndex) >= raw->nb_streams)
        return fileError(QStringLiteral("read"), asset.path(), AVERROR_STREAM_NOT_FOUND);
    // Points into the format context, so it is valid only as long as m_input holds it.
    reader->m_stream = raw->streams[track.streamIndex];

    const AVCodec *codec = avcodec_find_decoder(reader->m_stream->codecpar->codec_id);
    if (!codec)
        return fileError(QStringLiteral("decode"), asset.path(), AVERROR_DECODER_NOT_FOUND);
    reader->m_decoder.reset(avcodec_alloc_context3(codec));
    if (int code = avcodec_parameters_to_context(reader->m_decoder.get(), reader->m_stream->codecpar);
        code < 0)
        return fileError(QStringLiteral("decode"), asset.path(), code);
    // Tells the decoder the unit of the packets' timestamps; convert() reads the frame's timestamp
    // in the same unit.
    reader->m_decoder->pkt_timebase = reader->m_stream->time_base;
    if (int code = avcodec_open2(reader->m_decoder.get(), codec, nullptr); code < 0)
        return fileError(QStringLiteral("decode"), asset.path(), code);
    reader->m_packet = makePacket();
    reader->m_frame = makeFrame();
    return reader;
}

Result<std::optional<DecodedFrame>> VideoFrameReader::next()
{
    // One packet may yield no frame or several, so the decoder is emptied before it is fed again;
    // EAGAIN is its request for input.
    for (;;) {
        const int code = avcodec_receive_frame(m_decoder.get(), m_frame.get());
        if (code == 0) {
            Result<DecodedFrame> frame = convert(*m_frame);
            // convert() has already scaled the pixels into an image of their own, so the decoder
            // can have its buffer back.
            av_frame_unref(m_frame.get());
            if (!frame)
                return frame.error();
            return std::optional<DecodedFrame>(std::move(frame).value());
        }
        if (code == AVERROR_EOF)
            return std::optional<DecodedFrame>();
        if (code != AVERROR(EAGAIN))
            return fileError(QStringLiteral("decode"), m_path, code);
        if (Result<bool> fed = feed(); !fed)
            return fed.error();
    }
}

// Sends the decoder the next packet of the track, or the end of the stream.
Result<bool> VideoFrameReader::feed()
{
    for (;;) {
        const int code = av_read_frame(m_input.get(), m_packet.get());
        if (code == AVERROR_EOF) {
            // The null packet starts draining, which brings out the frames the decoder still holds
            // back; the flag keeps it from being sent twice.
            if (!m_drained)
                avcodec_send_packet(m_decoder.get(), nullptr);
            m_drained = true;
            return true;
        }
        if (code < 0)
            return fileError(QStringLiteral("read"), m_path, code);
        // Packets of other streams are dropped and reading goes on until one of this track turns
        // up.
        const bool ours = m_packet->stream_index == m_stream->index;
        const int sent = ours ? avcodec_send_packet(m_decoder.get(), m_packet.get()) : 0;
        av_packet_unref(m_packet.get());
        // A packet with damaged data is skipped rather than ending the read.
        if (sent < 0 && sent != AVERROR_INVALIDDATA)
            return fileError(QStringLiteral("decode"), m_path, sent);
        if (ours)
            return true;
    }
}

Result<DecodedFrame> VideoFrameReader::convert(const AVFrame &frame)
{
    // swscale's vector code writes whole blocks past the end of a row, so the image gets rows
    // padded to 64 bytes and a spare row of its own rather than QImage's tight buffer.
    const int stride = FFALIGN(frame.width * 4, 64);
    // A row 1080 pixels wide takes 4320 bytes, which is rounded up to 4352.
    auto *pixels = static_cast<uchar *>(av_malloc(size_t(stride) * (frame.height + 1)));
    // The image takes over the buffer: av_free runs on it when the last copy of the image goes.
    QImage image(pixels, frame.width, frame.height, stride, QImage::Format_RGB32, av_free, pixels);
    // The call reuses the old context or frees it for a new one when size or format changed, so
    // ownership is released to it first.
    m_scaler.reset(sws_getCachedContext(m_scaler.release(), frame.width, frame.height,
                                        AVPixelFormat(frame.format), frame.width, frame.height,
                                        AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_scaler)
        return fileError(QStringLiteral("decode"), m_path, AVERROR(ENOSYS));
    // The frame's own matrix and range; untagged frames take swscale's default (BT.601).
    const int matrix = frame.colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : int(frame.colorspace);
    // Set for each frame, as the cached context is matched on size and format, not on colour tags.
    // Output is full range; the last three values are neutral brightness, contrast and saturation,
    // where 1 << 16 means 1.0.
    sws_setColorspaceDetails(m_scaler.get(), sws_getCoefficients(matrix),
                             frame.color_range == AVCOL_RANGE_JPEG, sws_getCoefficients(SWS_CS_DEFAULT), 1, 0,
                             1 << 16, 1 << 16);
    uint8_t *planes[] = {image.bits()};
    const int strides[] = {int(image.bytesPerLine())};
    sws_scale(m_scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    // A frame without a timestamp gets time 0. With a time base of 1/90000, a timestamp of 3000 is
    // 1/30 s.
    const qint64 pts = frame.best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame.best_effort_timestamp;
    return DecodedFrame{MediaTime::fromTimeBase(pts, m_stream->time_base), std::move(image)};
}

} // namespace av
