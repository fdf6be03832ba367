/*
 * Encodes a sequence of images into a single video stream and muxes it to a file. Creation does
 * all the set-up, up to writing the container header and allocating one picture buffer. Each
 * append fills that buffer if the image changed, stamps it with a time and passes it to the
 * encoder, and whatever packets come out go straight to the muxer. Finishing sends an end marker
 * through the same path, then writes the trailer and closes the file, so it comes once, after the
 * last append.
 */
#include "platform/av/writing/VideoWriter.h"

namespace av {

namespace {

Error writerError(const VideoWriterSettings &settings, const char *action, int code)
{
    return fileError(QString::fromLatin1(action), settings.path, code);
}

} // namespace

Result<std::unique_ptr<VideoWriter>> VideoWriter::create(const VideoWriterSettings &settings)
{
    if (const Result<void> loaded = loadFFmpeg(); !loaded)
        return fileError(QStringLiteral("create"), settings.path, loaded.error());
    std::unique_ptr<VideoWriter> writer(new VideoWriter);
    writer->m_settings = settings;
    const QByteArray path = settings.path.toUtf8();

    // FFmpeg fills a plain pointer here; the writer takes ownership only after the call has
    // succeeded.
    AVFormatContext *raw = nullptr;
    int code = ffmpeg().avformat_alloc_output_context2(
        &raw, nullptr, settings.container.toLatin1().constData(), path.constData());
    if (code < 0)
        return writerError(settings, "create", code);
    writer->m_output.reset(raw);

    const AVCodec *codec = ffmpeg().avcodec_find_encoder_by_name(settings.encoder.toLatin1().constData());
    if (!codec)
        return writerError(settings, "encode", AVERROR_ENCODER_NOT_FOUND);
    writer->m_encoder.reset(ffmpeg().avcodec_alloc_context3(codec));
    writer->m_frame = makeFrame();
    writer->m_packet = makePacket();
    if (!writer->m_encoder || !writer->m_frame || !writer->m_packet)
        return writerError(settings, "encode", AVERROR(ENOMEM));
    AVCodecContext *encoder = writer->m_encoder.get();
    encoder->width = settings.size.width();
    encoder->height = settings.size.height();
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = AVRational {1, settings.framesPerSecond};
    encoder->framerate = AVRational {settings.framesPerSecond, 1};
    encoder->color_primaries = AVCOL_PRI_BT709;
    encoder->color_trc = AVCOL_TRC_BT709;
    encoder->colorspace = AVCOL_SPC_BT709;
    encoder->color_range = AVCOL_RANGE_MPEG;
    // Some containers keep the codec's set-up data once in the header rather than in the stream.
    // The encoder has to know this before it is opened, because it produces that data while
    // opening.
    if (writer->m_output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((code = ffmpeg().avcodec_open2(encoder, codec, nullptr)) < 0)
        return writerError(settings, "encode", code);

    writer->m_stream = ffmpeg().avformat_new_stream(writer->m_output.get(), nullptr);
    if (!writer->m_stream)
        return writerError(settings, "create", AVERROR(ENOMEM));
    // This is only a request: writing the header may replace the time base, which is why packets
    // are later rescaled to the value read back from the stream.
    writer->m_stream->time_base = AVRational {1, settings.timescale};
    writer->m_stream->avg_frame_rate = encoder->framerate;
    // Copied after the encoder is open, so that the set-up data it generated reaches the header.
    if ((code = ffmpeg().avcodec_parameters_from_context(writer->m_stream->codecpar, encoder)) < 0)
        return writerError(settings, "create", code);

    if ((code = ffmpeg().avio_open(&writer->m_output->pb, path.constData(), AVIO_FLAG_WRITE)) < 0)
        return writerError(settings, "create", code);
    if ((code = ffmpeg().avformat_write_header(writer->m_output.get(), nullptr)) < 0)
        return writerError(settings, "write", code);

    // The allocation below works out the plane sizes from these three fields, so they must be set
    // first.
    writer->m_frame->format = encoder->pix_fmt;
    writer->m_frame->width = encoder->width;
    writer->m_frame->height = encoder->height;
    if ((code = ffmpeg().av_frame_get_buffer(writer->m_frame.get(), 0)) < 0)
        return writerError(settings, "encode", code);
    return writer;
}

Result<void> VideoWriter::append(const QImage &image, MediaTime time)
{
    // A repeated image skips the conversion and sends the planes already in the frame again, with
    // a new timestamp.
    if (image.cacheKey() != m_convertedKey) {
        if (Result<void> converted = convert(image); !converted)
            return converted;
    }
    // The encoder counts time in frames: at 30 frames per second, a picture shown from 2 s gets
    // timestamp 60.
    m_frame->pts = time.ticks(m_encoder->time_base);
    return send(m_frame.get());
}

Result<void> VideoWriter::convert(const QImage &image)
{
    // The encoder may still hold references to the frame's buffers: write into fresh ones.
    if (int code = ffmpeg().av_frame_make_writable(m_frame.get()); code < 0)
        return writerError(m_settings, "encode", code);
    // On a little-endian machine this format lies in memory as blue, green, red and a filler byte,
    // the layout passed to swscale as BGRA. Converting first means that one source layout covers
    // every image format.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    m_scaler.reset(ffmpeg().sws_getCachedContext(m_scaler.release(), source.width(), source.height(),
                                                 AV_PIX_FMT_BGRA, m_frame->width, m_frame->height,
                                                 AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!m_scaler)
        return writerError(m_settings, "encode", AVERROR(EINVAL));
    const int *coefficients = ffmpeg().sws_getCoefficients(SWS_CS_ITU709);
    ffmpeg().sws_setColorspaceDetails(m_scaler.get(), coefficients, 1, coefficients, 0, 0, 1 << 16, 1 << 16);
    const uint8_t *planes[] = {source.constBits()};
    const int strides[] = {int(source.bytesPerLine())};
    const int rows = ffmpeg().sws_scale(m_scaler.get(), planes, strides, 0, source.height(), m_frame->data,
                                        m_frame->linesize);
    // A negative result is already an FFmpeg error code; a short row count is not, so it is
    // reported as invalid data.
    if (rows != m_frame->height)
        return writerError(m_settings, "encode", rows < 0 ? rows : AVERROR(EINVAL));
    // Remembered only after success. Set any earlier, a failed conversion would count as done, and
    // the next append of the same image would encode unfinished planes.
    m_convertedKey = image.cacheKey();
    return {};
}

// One frame in does not mean one packet out: the encoder may hold frames back and later release
// several, so the loop runs until it has nothing ready. Null starts the final drain, after which
// the encoder accepts no more frames.
Result<void> VideoWriter::send(const AVFrame *frame)
{
    if (int code = ffmpeg().avcodec_send_frame(m_encoder.get(), frame); code < 0)
        return writerError(m_settings, "encode", code);
    for (;;) {
        const int code = ffmpeg().avcodec_receive_packet(m_encoder.get(), m_packet.get());
        // Both codes are normal ends: EAGAIN means that more input is needed, EOF that the drain
        // is complete.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return {};
        if (code < 0)
            return writerError(m_settings, "encode", code);
        // Constant frame rate: every frame lasts one frame interval, the last one included.
        m_packet->duration = 1;
        m_packet->stream_index = m_stream->index;
        // Converts the timestamps and the duration together, so the duration must already be set
        // in encoder ticks. At 30 frames per second and a timescale of 600, a duration of 1
        // becomes 20.
        ffmpeg().av_packet_rescale_ts(m_packet.get(), m_encoder->time_base, m_stream->time_base);
        // The muxer takes over the packet's data and leaves the packet blank, so the same one can
        // be filled again on the next pass.
        if (int written = ffmpeg().av_interleaved_write_frame(m_output.get(), m_packet.get()); written < 0)
            return writerError(m_settings, "write", written);
    }
}

Result<void> VideoWriter::finish()
{
    if (Result<void> drained = send(nullptr); !drained)
        return drained;
    if (int code = ffmpeg().av_write_trailer(m_output.get()); code < 0)
        return writerError(m_settings, "write", code);
    // Closing flushes bytes still buffered, so a write error may first show up here.
    if (int code = ffmpeg().avio_closep(&m_output->pb); code < 0)
        return writerError(m_settings, "write", code);
    return {};
}

} // namespace av
