#include "platform/av/media/TrackInput.h"
#include "model/Try.h"

#include <algorithm>

namespace av {

namespace {

bool sameType(const AVStream &stream, TrackType type)
{
    return stream.codecpar->codec_type
        == (type == TrackType::video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO);
}

} // namespace

Result<TrackInput> TrackInput::open(const Asset &asset, const AssetTrack &track, const Options &options)
{
    const QString &path = asset.path();
    if (const Result<void> loaded = loadFFmpeg(); !loaded)
        return fileError(QStringLiteral("open"), path, loaded.error());
    TrackInput input;
    input.m_path = path;
    input.m_damaged = options.damaged;
    AVFormatContext *raw = nullptr;
    TRY(openInput(&raw, path));
    input.m_input.reset(raw);
    if (int code = ffmpeg().avformat_find_stream_info(raw, nullptr); code < 0)
        return fileError(QStringLiteral("read"), path, code);
    if (track.streamIndex < 0 || unsigned(track.streamIndex) >= raw->nb_streams
        || !sameType(*raw->streams[track.streamIndex], track.type))
        // The file reads, but no longer holds the track the project points at: it is not unsupported.
        return fileError(QStringLiteral("read"), path, Error {errorText(AVERROR_STREAM_NOT_FOUND)});
    input.m_stream = raw->streams[track.streamIndex];
    // The demuxer passes over the other streams' packets instead of handing each one over.
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        raw->streams[i]->discard = i == unsigned(track.streamIndex) ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    const AVCodec *codec = ffmpeg().avcodec_find_decoder(input.m_stream->codecpar->codec_id);
    if (!codec)
        return fileError(QStringLiteral("decode"), path, AVERROR_DECODER_NOT_FOUND);
    input.m_decoder.reset(ffmpeg().avcodec_alloc_context3(codec));
    input.m_packet = makePacket();
    if (!input.m_decoder || !input.m_packet)
        return fileError(QStringLiteral("decode"), path, AVERROR(ENOMEM));
    if (int code = ffmpeg().avcodec_parameters_to_context(input.m_decoder.get(), input.m_stream->codecpar);
        code < 0)
        return fileError(QStringLiteral("decode"), path, code);
    input.m_decoder->pkt_timebase = input.m_stream->time_base;
    input.m_decoder->thread_count = std::max(options.threads, 0);
    if (int code = ffmpeg().avcodec_open2(input.m_decoder.get(), codec, nullptr); code < 0)
        return fileError(QStringLiteral("decode"), path, code);
    return input;
}

bool TrackInput::skips(int code) const
{
    return code == AVERROR_INVALIDDATA && m_damaged == DamagedPackets::skip;
}

Result<bool> TrackInput::decode(AVFrame &frame)
{
    for (;;) {
        const int code = ffmpeg().avcodec_receive_frame(m_decoder.get(), &frame);
        if (code == 0)
            return true;
        if (code == AVERROR_EOF)
            return false;
        if (skips(code))
            continue;
        if (code != AVERROR(EAGAIN))
            return fileError(QStringLiteral("decode"), m_path, code);
        TRY(feed());
    }
}

// Sends the decoder the track's next packet, or the end of the stream once the file has no more.
Result<void> TrackInput::feed()
{
    for (;;) {
        const int read = ffmpeg().av_read_frame(m_input.get(), m_packet.get());
        if (read == AVERROR_EOF) {
            const int drained = m_drained ? 0 : ffmpeg().avcodec_send_packet(m_decoder.get(), nullptr);
            m_drained = true;
            if (drained < 0)
                return fileError(QStringLiteral("decode"), m_path, drained);
            return {};
        }
        if (read < 0)
            return fileError(QStringLiteral("read"), m_path, read);
        const bool ours = m_packet->stream_index == m_stream->index;
        if (ours)
            m_decoder->skip_frame = passedOver(*m_packet) ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
        const int sent = ours ? ffmpeg().avcodec_send_packet(m_decoder.get(), m_packet.get()) : 0;
        ffmpeg().av_packet_unref(m_packet.get());
        if (sent < 0 && !skips(sent))
            return fileError(QStringLiteral("decode"), m_path, sent);
        if (ours)
            return {};
    }
}

void TrackInput::skipUnshownBefore(std::optional<MediaTime> time)
{
    m_skipBefore = time ? std::optional(time->ticks(m_stream->time_base)) : std::nullopt;
    m_latestBefore.reset();
}

// A picture is passed over when a picture read before it shows later yet still by the time asked
// for: pictures come in decoding order, so the later one is always read first. Packet lengths are
// not trusted for this; with reordered pictures they are the distance between decoding times.
bool TrackInput::passedOver(const AVPacket &packet)
{
    if (!m_skipBefore || packet.pts == AV_NOPTS_VALUE)
        return false;
    const bool passed = m_latestBefore && packet.pts < *m_latestBefore;
    if (packet.pts <= *m_skipBefore)
        m_latestBefore = std::max<qint64>(packet.pts, m_latestBefore.value_or(packet.pts));
    return passed;
}

Result<void> TrackInput::seek(const MediaTime &time)
{
    const int code = ffmpeg().av_seek_frame(m_input.get(), m_stream->index, time.ticks(m_stream->time_base),
                                            AVSEEK_FLAG_BACKWARD);
    if (code < 0 && code != AVERROR(EPERM))
        return fileError(QStringLiteral("seek in"), m_path, code);
    ffmpeg().avcodec_flush_buffers(m_decoder.get());
    m_drained = false;
    return {};
}

std::optional<MediaTime> TrackInput::keyframeAtOrBefore(const MediaTime &time) const
{
    // The index lists decoding times; where pictures are reordered, each keyframe shows later by
    // the delay of the first one.
    const AVIndexEntry *first = ffmpeg().avformat_index_get_entry(m_stream, 0);
    const qint64 delay = first && m_stream->start_time != AV_NOPTS_VALUE
        ? std::max<qint64>(m_stream->start_time - first->timestamp, 0)
        : 0;
    const AVIndexEntry *entry = ffmpeg().avformat_index_get_entry_from_timestamp(
        m_stream, time.ticks(m_stream->time_base) - delay, AVSEEK_FLAG_BACKWARD);
    if (!entry)
        return std::nullopt;
    return MediaTime::fromTimeBase(entry->timestamp + delay, m_stream->time_base);
}

MediaTime TrackInput::timeOf(const AVFrame &frame) const
{
    const qint64 pts = frame.best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame.best_effort_timestamp;
    return MediaTime::fromTimeBase(pts, m_stream->time_base);
}

} // namespace av
