/*
 * Wraps blocks of interleaved PCM in packets of a single-stream CAF file. create() prepares the
 * muxer and writes the header, write() stamps each block with the running frame count m_frames,
 * and finish() writes the trailer and closes the file; the calls must come in that order. Codec
 * and frame size both derive from codecOf(), which keeps the header and the packets in agreement.
 */
#include "platform/av/writing/CafWriter.h"

namespace av {

namespace {

// 8-bit sound is written signed: CAF's linear PCM has no unsigned 8-bit form.
AVCodecID codecOf(PcmLayout::Sample sample)
{
    switch (sample) {
    case PcmLayout::Sample::u8:
        return AV_CODEC_ID_PCM_S8;
    case PcmLayout::Sample::s16:
        return AV_CODEC_ID_PCM_S16LE;
    case PcmLayout::Sample::s32:
        return AV_CODEC_ID_PCM_S32LE;
    case PcmLayout::Sample::f32:
        return AV_CODEC_ID_PCM_F32LE;
    }
    return AV_CODEC_ID_PCM_F32LE;
}

int bytesOf(PcmLayout::Sample sample)
{
    return ffmpeg().av_get_bits_per_sample(codecOf(sample)) / 8;
}

} // namespace

CafWriter::CafWriter(QString path, PcmLayout layout)
    : m_path(std::move(path))
    , m_layout(layout)
{
}

CafWriter::~CafWriter() = default;

Error CafWriter::failure(int code) const
{
    return fileError(QStringLiteral("write"), m_path, code);
}

Result<std::unique_ptr<CafWriter>> CafWriter::create(const QString &path, const PcmLayout &layout)
{
    if (const Result<void> loaded = loadFFmpeg(); !loaded)
        return fileError(QStringLiteral("write"), path, loaded.error());
    std::unique_ptr<CafWriter> writer(new CafWriter(path, layout));
    const QByteArray file = path.toUtf8();
    AVFormatContext *raw = nullptr;
    if (int code = ffmpeg().avformat_alloc_output_context2(&raw, nullptr, "caf", file.constData()); code < 0)
        return writer->failure(code);
    // The writer owns the context from here, so every later return releases it.
    writer->m_output.reset(raw);
    writer->m_packet = makePacket();
    AVStream *stream = ffmpeg().avformat_new_stream(raw, nullptr);
    if (!writer->m_packet || !stream)
        return writer->failure(AVERROR(ENOMEM));
    AVCodecParameters *parameters = stream->codecpar;
    parameters->codec_type = AVMEDIA_TYPE_AUDIO;
    parameters->codec_id = codecOf(layout.sample);
    parameters->sample_rate = layout.sampleRate;
    ffmpeg().av_channel_layout_default(&parameters->ch_layout, layout.channels);
    // For 16-bit stereo this gives 16 bits per sample and blocks of 4 bytes.
    parameters->bits_per_coded_sample = bytesOf(layout.sample) * 8;
    parameters->block_align = bytesOf(layout.sample) * layout.channels;
    // One tick is one frame, which lets write() use frame counts as timestamps.
    stream->time_base = AVRational {1, layout.sampleRate};
    if (int code = ffmpeg().avio_open(&raw->pb, file.constData(), AVIO_FLAG_WRITE); code < 0)
        return writer->failure(code);
    if (int code = ffmpeg().avformat_write_header(raw, nullptr); code < 0)
        return writer->failure(code);
    return writer;
}

Result<void> CafWriter::write(const QByteArray &raw)
{
    // The copy shares its data until the loop below changes it, so the caller's bytes stay as they
    // were.
    QByteArray bytes = raw;
    if (m_layout.sample == PcmLayout::Sample::u8) {
        for (char &sample : bytes)
            sample = char(uint8_t(sample) ^ 0x80);
    }
    AVPacket *packet = m_packet.get();
    if (int code = ffmpeg().av_new_packet(packet, int(bytes.size())); code < 0)
        return failure(code);
    memcpy(packet->data, bytes.constData(), size_t(bytes.size()));
    const int frameBytes = bytesOf(m_layout.sample) * m_layout.channels;
    // A block of 1920 bytes in 16-bit stereo holds 480 frames.
    const qint64 frames = bytes.size() / frameBytes;
    packet->pts = packet->dts = m_frames;
    packet->duration = frames;
    packet->stream_index = 0;
    // The count moves on before the write, so after a failed block the later ones keep their
    // timestamps.
    m_frames += frames;
    int code = ffmpeg().av_write_frame(m_output.get(), packet);
    ffmpeg().av_packet_unref(packet);
    if (code >= 0) {
        // Flushing hands the buffered bytes over now, so a full disk shows up in this call rather
        // than in a later one.
        ffmpeg().avio_flush(m_output->pb);
        code = m_output->pb->error;
    }
    if (code < 0) {
        // The error stays set in the I/O context until it is cleared, and would make each later
        // write look failed.
        m_output->pb->error = 0;
        return failure(code);
    }
    return {};
}

Result<void> CafWriter::finish()
{
    if (int code = ffmpeg().av_write_trailer(m_output.get()); code < 0)
        return failure(code);
    // The trailer goes through the same buffer, so its write errors may show only here.
    if (m_output->pb && m_output->pb->error < 0)
        return failure(m_output->pb->error);
    if (int code = ffmpeg().avio_closep(&m_output->pb); code < 0)
        return failure(code);
    return {};
}

} // namespace av
