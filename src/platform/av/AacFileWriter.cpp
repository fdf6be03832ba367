/*
 * Encodes planar float samples to AAC and muxes the packets into a file. create() sets up muxer,
 * encoder, stream and header in the order FFmpeg needs. append() puts samples in a FIFO and
 * encodes each full frame from it, encodeBuffered() stamps the frame, and send() passes it through
 * the encoder to the file. finish() must come last: it encodes the remainder, drains the encoder
 * and writes the trailer.
 */
#include "AacFileWriter.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace av {

Result<std::unique_ptr<AacFileWriter>> AacFileWriter::create(const AacFileSettings &settings)
{
    // The constructor is private, so make_unique cannot be used here. Each early return below
    // destroys the half-built writer with what it owns.
    std::unique_ptr<AacFileWriter> writer(new AacFileWriter);
    writer->m_settings = settings;
    const QString &path = settings.path;
    const QByteArray nativePath = path.toUtf8();

    AVFormatContext *raw = nullptr;
    if (int code = avformat_alloc_output_context2(&raw, nullptr, "ipod", nativePath.constData()); code < 0)
        return fileError(QStringLiteral("create"), path, code);
    writer->m_output.reset(raw);

    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return fileError(QStringLiteral("create"), path, AVERROR_ENCODER_NOT_FOUND);
    writer->m_encoder.reset(avcodec_alloc_context3(codec));
    AVCodecContext *encoder = writer->m_encoder.get();
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = settings.sampleRate;
    av_channel_layout_default(&encoder->ch_layout, settings.channels);
    encoder->bit_rate = settings.bitRate;
    // One tick is one sample, so timestamps are plain sample counts.
    encoder->time_base = AVRational{1, settings.sampleRate};
    // Such containers keep the codec setup in their header instead of the stream. The flag has to
    // be set before the encoder opens, because that is when the setup data is made.
    if (raw->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int code = avcodec_open2(encoder, codec, nullptr); code < 0)
        return fileError(QStringLiteral("create"), path, code);

    writer->m_stream = avformat_new_stream(raw, nullptr);
    if (!writer->m_stream)
        return fileError(QStringLiteral("create"), path, AVERROR(ENOMEM));
    // This is only a request: avformat_write_header may choose another time base, which is why
    // send() rescales each packet.
    writer->m_stream->time_base = encoder->time_base;
    // Copied after avcodec_open2, so that the stream also receives the setup data the encoder
    // produced.
    if (int code = avcodec_parameters_from_context(writer->m_stream->codecpar, encoder); code < 0)
        return fileError(QStringLiteral("create"), path, code);
    if (int code = avio_open(&raw->pb, nativePath.constData(), AVIO_FLAG_WRITE); code < 0)
        return fileError(QStringLiteral("create"), path, code);
    if (int code = avformat_write_header(raw, nullptr); code < 0)
        return fileError(QStringLiteral("write"), path, code);

    // `frame_size` is known only once the encoder is open. It is just the initial capacity, since
    // the FIFO grows when a larger block is written.
    writer->m_fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, settings.channels, encoder->frame_size));
    writer->m_packet = makePacket();
    if (!writer->m_fifo || !writer->m_packet)
        return fileError(QStringLiteral("write"), path, AVERROR(ENOMEM));
    return writer;
}

AudioFormat AacFileWriter::inputFormat() const
{
    return {m_settings.sampleRate, m_settings.channels, AV_SAMPLE_FMT_FLTP};
}

Result<void> AacFileWriter::append(const AVFrame &samples)
{
    if (samples.nb_samples <= 0)
        return {};
    const int written = av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void **>(samples.extended_data),
                                            samples.nb_samples);
    if (written < 0)
        return fileError(QStringLiteral("write"), m_settings.path, written);
    // With a frame size of 1024, a block of 1500 samples encodes one frame and leaves 476. The
    // next 1500 make 1976, which gives another frame and leaves 952.
    while (av_audio_fifo_size(m_fifo.get()) >= m_encoder->frame_size) {
        if (Result<void> encoded = encodeBuffered(m_encoder->frame_size); !encoded)
            return encoded;
    }
    return {};
}

Result<void> AacFileWriter::encodeBuffered(int samples)
{
    Frame frame = makeFrame();
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = m_settings.sampleRate;
    av_channel_layout_copy(&frame->ch_layout, &m_encoder->ch_layout);
    frame->nb_samples = samples;
    // Format, channel layout and sample count must be set before this call, which sizes the
    // buffers from them.
    if (int code = av_frame_get_buffer(frame.get(), 0); code < 0)
        return fileError(QStringLiteral("write"), m_settings.path, code);
    const int read = av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void **>(frame->data), samples);
    if (read < 0)
        return fileError(QStringLiteral("write"), m_settings.path, read);
    frame->nb_samples = read;
    // The timestamp is the number of samples encoded before this frame: 0, 1024, 2048 and so on
    // for full frames of 1024.
    frame->pts = m_nextPts;
    m_nextPts += read;
    return send(frame.get());
}

// Hands one frame (or, with null, the end of input) to the encoder and writes every packet it
// has ready.
Result<void> AacFileWriter::send(const AVFrame *frame)
{
    if (int code = avcodec_send_frame(m_encoder.get(), frame); code < 0)
        return fileError(QStringLiteral("encode"), m_settings.path, code);
    while (true) {
        const int received = avcodec_receive_packet(m_encoder.get(), m_packet.get());
        // EAGAIN means the encoder wants more input and EOF that it is drained; both end the loop
        // normally. One frame may yield no packet or several.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return {};
        if (received < 0)
            return fileError(QStringLiteral("encode"), m_settings.path, received);
        av_packet_rescale_ts(m_packet.get(), m_encoder->time_base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        // The muxer takes over the packet's data and leaves it blank, so the same packet can be
        // received into again.
        if (int code = av_interleaved_write_frame(m_output.get(), m_packet.get()); code < 0)
            return fileError(QStringLiteral("write"), m_settings.path, code);
    }
}

Result<void> AacFileWriter::finish()
{
    // The remainder is shorter than a full frame, which the encoder accepts only as the last one,
    // so it must go before the drain.
    if (const int left = av_audio_fifo_size(m_fifo.get()); left > 0) {
        if (Result<void> encoded = encodeBuffered(left); !encoded)
            return encoded;
    }
    // The encoder still holds delayed packets, and they have to be written before the trailer.
    // After this it takes no more frames.
    if (Result<void> drained = send(nullptr); !drained)
        return drained;
    if (int code = av_write_trailer(m_output.get()); code < 0)
        return fileError(QStringLiteral("write"), m_settings.path, code);
    return {};
}

} // namespace av
