/*
 * Finds the decoded frame shown at a source time by holding two frames, the current one and the
 * one after it, because only the later frame's time tells where the current one's interval ends.
 * frameAt chooses between decoding on and seeking, then advanceTo shifts the pair forward. It
 * pulls frames from decodeNext, which calls feed whenever the decoder wants more packets. A seek
 * empties both frames and clears the end flags, so reading can start again after the track has run
 * out.
 */
#include "ExactFrameReader.h"

namespace av {

Result<std::unique_ptr<ExactFrameReader>> ExactFrameReader::open(const Asset &asset, const AssetTrack &track,
                                                                 const Options &options)
{
    quietenLog();
    std::unique_ptr<ExactFrameReader> reader(new ExactFrameReader);
    reader->m_path = asset.path();
    reader->m_forwardReach = options.forwardReach;
    AVFormatContext *raw = nullptr;
    if (int code = avformat_open_input(&raw, asset.path().toUtf8().constData(), nullptr, nullptr); code < 0)
        return fileError(QStringLiteral("open"), asset.path(), code);
    reader->m_input.reset(raw);
    if (int code = avformat_find_stream_info(raw, nullptr); code < 0)
        return fileError(QStringLiteral("read"), asset.path(), code);
    // The sign is checked first, as a negative index cast to unsigned would turn into a huge one.
    if (track.streamIndex < 0 || unsigned(track.streamIndex) >= raw->nb_streams
        || raw->streams[track.streamIndex]->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
        return fileError(QStringLiteral("read"), asset.path(), AVERROR_STREAM_NOT_FOUND);
    reader->m_stream = raw->streams[track.streamIndex];
    // The demuxer may skip the packets of the other streams; feed still checks the stream of each
    // packet it gets.
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        raw->streams[i]->discard = i == unsigned(track.streamIndex) ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    const AVCodec *codec = avcodec_find_decoder(reader->m_stream->codecpar->codec_id);
    if (!codec)
        return fileError(QStringLiteral("decode"), asset.path(), AVERROR_DECODER_NOT_FOUND);
    reader->m_decoder.reset(avcodec_alloc_context3(codec));
    if (int code = avcodec_parameters_to_context(reader->m_decoder.get(), reader->m_stream->codecpar); code < 0)
        return fileError(QStringLiteral("decode"), asset.path(), code);
    // Tells the decoder the unit of the packets' timestamps.
    reader->m_decoder->pkt_timebase = reader->m_stream->time_base;
    reader->m_decoder->thread_count = std::max(options.threads, 0);
    if (int code = avcodec_open2(reader->m_decoder.get(), codec, nullptr); code < 0)
        return fileError(QStringLiteral("decode"), asset.path(), code);
    reader->m_packet = makePacket();
    reader->m_current = makeFrame();
    reader->m_next = makeFrame();
    return reader;
}

MediaTime ExactFrameReader::timeOf(const AVFrame &frame) const
{
    // A frame without a timestamp counts as time zero.
    const qint64 pts = frame.best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame.best_effort_timestamp;
    return MediaTime::fromTimeBase(pts, m_stream->time_base);
}

Result<const AVFrame *> ExactFrameReader::frameAt(const MediaTime &time)
{
    // Before the first read the decoder stands at the start of the track, so a time near zero
    // needs no seek.
    const bool fresh = !m_haveCurrent && m_seeks == 0;
    const MediaTime from = m_haveCurrent ? timeOf(*m_current) : MediaTime();
    // With a reach of 3 s and the current frame at 10 s, a request for 12.9 s decodes on, while 13
    // s or 9.9 s seeks.
    const bool reachable = (fresh || m_haveCurrent) && from <= time && time < from + m_forwardReach;
    if (!reachable) {
        // A keyframe whose decode time lies before `time` may still show after it: one second
        // further back then finds the keyframe before.
        for (const MediaTime &target : {time, time - MediaTime(1, 1)}) {
            if (Result<bool> sought = seek(target); !sought)
                return sought.error();
            if (Result<bool> advanced = advanceTo(time); !advanced)
                return advanced.error();
            // A second seek is worth making only if the first landed on a frame after `time`:
            // asked for 5 s and given a frame at 5.04 s, the next round starts from 4 s. With no
            // frame at all, or a target already below zero, going further back gains nothing.
            if (!m_haveCurrent || timeOf(*m_current) <= time || target < MediaTime())
                break;
        }
    } else if (Result<bool> advanced = advanceTo(time); !advanced) {
        return advanced.error();
    }
    return m_haveCurrent ? m_current.get() : nullptr;
}

Result<bool> ExactFrameReader::advanceTo(const MediaTime &time)
{
    for (;;) {
        // A next frame left over from an earlier call is used before anything more is decoded.
        if (!m_haveNext && !m_ended) {
            Result<bool> decoded = decodeNext();
            if (!decoded)
                return decoded.error();
        }
        // Without a current frame the next one is taken even if it shows after `time`, which is
        // how early times get the first frame. For frames at 0, 40 and 80 ms and a time of 50 ms,
        // the loop takes 0, then 40, and stops with 80 waiting in m_next.
        if (!m_haveNext || (m_haveCurrent && timeOf(*m_next) > time))
            return true;
        // The former current frame moves to m_next and is released there, so the two AVFrame
        // objects are used in turn.
        std::swap(m_current, m_next);
        av_frame_unref(m_next.get());
        m_haveCurrent = true;
        m_haveNext = false;
    }
}

Result<bool> ExactFrameReader::seek(const MediaTime &time)
{
    ++m_seeks;
    const int code = av_seek_frame(m_input.get(), m_stream->index, time.ticks(m_stream->time_base),
                                   AVSEEK_FLAG_BACKWARD);
    if (code < 0 && code != AVERROR(EPERM))
        return fileError(QStringLiteral("seek in"), m_path, code);
    // The decoder still holds pictures from the old position, and once drained it takes no packets
    // until it is flushed.
    avcodec_flush_buffers(m_decoder.get());
    av_frame_unref(m_current.get());
    av_frame_unref(m_next.get());
    m_haveCurrent = m_haveNext = m_ended = m_drained = false;
    return true;
}

Result<bool> ExactFrameReader::decodeNext()
{
    for (;;) {
        // Receiving comes before feeding because one packet may yield no frame or several; only
        // EAGAIN means that the decoder needs input.
        const int code = avcodec_receive_frame(m_decoder.get(), m_next.get());
        if (code == 0) {
            m_haveNext = true;
            return true;
        }
        if (code == AVERROR_EOF) {
            // Reached once feed has announced the end of the stream and the decoder has given out
            // the frames it held back.
            m_ended = true;
            return false;
        }
        if (code == AVERROR_INVALIDDATA)
            continue;
        if (code != AVERROR(EAGAIN))
            return fileError(QStringLiteral("decode"), m_path, code);
        if (Result<bool> fed = feed(); !fed)
            return fed.error();
    }
}

// Sends the decoder the next packet of the track, or the end of the stream.
Result<bool> ExactFrameReader::feed()
{
    for (;;) {
        const int code = av_read_frame(m_input.get(), m_packet.get());
        // A read error mid-file ends the track where it broke rather than failing every frame after.
        if (code < 0) {
            // The null packet makes the decoder give out its delayed frames and then report the
            // end. It is sent once per drain.
            if (!m_drained)
                avcodec_send_packet(m_decoder.get(), nullptr);
            m_drained = true;
            return true;
        }
        const bool ours = m_packet->stream_index == m_stream->index;
        const int sent = ours ? avcodec_send_packet(m_decoder.get(), m_packet.get()) : 0;
        // Released before the result is looked at, so the packet is let go on every path.
        av_packet_unref(m_packet.get());
        // A packet refused as damaged counts as fed: decodeNext asks for a frame again and moves
        // on to the packet after it.
        if (sent < 0 && sent != AVERROR_INVALIDDATA)
            return fileError(QStringLiteral("decode"), m_path, sent);
        if (ours)
            return true;
    }
}

} // namespace av
