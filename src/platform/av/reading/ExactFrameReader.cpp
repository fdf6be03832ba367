#include "platform/av/reading/ExactFrameReader.h"

#include "model/Try.h"

namespace av {

namespace {

// Decoding on through this many frames to reach a keyframe costs more than emptying the decoder
// and seeking to it. Playing, a request is a frame ahead and never comes near.
constexpr int kFramesWorthASeek = 8;

} // namespace

ExactFrameReader::ExactFrameReader(TrackInput input, MediaTime forwardReach)
    : m_input(std::move(input))
    , m_forwardReach(forwardReach)
{
}

Result<std::unique_ptr<ExactFrameReader>> ExactFrameReader::open(const Asset &asset, const AssetTrack &track,
                                                                 const Options &options)
{
    TRY_LET(TrackInput input,
            TrackInput::open(asset, track, {options.threads, TrackInput::DamagedPackets::skip}));
    std::unique_ptr<ExactFrameReader> reader(new ExactFrameReader(std::move(input), options.forwardReach));
    reader->m_current = makeFrame();
    reader->m_next = makeFrame();
    if (!reader->m_current || !reader->m_next)
        return fileError(QStringLiteral("decode"), asset.path(), AVERROR(ENOMEM));
    return reader;
}

Result<const AVFrame *> ExactFrameReader::frameAt(const MediaTime &time)
{
    const bool fresh = !m_haveCurrent && m_seeks == 0;
    const MediaTime from = m_haveCurrent ? timeOf(*m_current) : MediaTime();
    const bool reachable = (fresh || m_haveCurrent) && from <= time && time < from + m_forwardReach
        && !keyframeWellAhead(from, time);
    if (!reachable) {
        // A keyframe whose decode time lies before `time` may still show after it: one second
        // further back then finds the keyframe before.
        for (const MediaTime &target : {time, time - MediaTime(1, 1)}) {
            TRY(seek(target));
            TRY(advanceTo(time));
            if (!m_haveCurrent || timeOf(*m_current) <= time || target < MediaTime())
                break;
        }
    } else {
        TRY(advanceTo(time));
    }
    return m_haveCurrent ? m_current.get() : nullptr;
}

bool ExactFrameReader::keyframeWellAhead(const MediaTime &from, const MediaTime &time) const
{
    const AVRational rate = m_input.stream().avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        return false;
    const MediaTime worthASeek = from + MediaTime(qint64(rate.den) * kFramesWorthASeek, rate.num);
    // The keyframe found is never after `time`: reading in order, as playback and export do, needs
    // no look into the index.
    if (time <= worthASeek)
        return false;
    const std::optional<MediaTime> keyframe = m_input.keyframeAtOrBefore(time);
    return keyframe && *keyframe > worthASeek;
}

Result<const AVFrame *> ExactFrameReader::nextFrame()
{
    TRY(peek());
    if (!m_haveNext)
        return nullptr;
    step();
    return m_current.get();
}

Result<void> ExactFrameReader::advanceTo(const MediaTime &time)
{
    // Pictures passed over on the way are not shown, and those no other picture needs are not
    // decoded: a third or more of a seek's decoding with B-frames.
    m_input.skipUnshownBefore(time);
    Result<void> advanced = decodeThrough(time);
    m_input.skipUnshownBefore(std::nullopt);
    return advanced;
}

Result<void> ExactFrameReader::decodeThrough(const MediaTime &time)
{
    for (;;) {
        if (Result<void> peeked = peek(); !peeked)
            return peeked;
        if (!m_haveNext || (m_haveCurrent && timeOf(*m_next) > time))
            return {};
        step();
    }
}

Result<void> ExactFrameReader::peek()
{
    if (m_haveNext || m_ended)
        return {};
    TRY_LET(const bool decoded, m_input.decode(*m_next));
    m_haveNext = decoded;
    m_ended = !decoded;
    return {};
}

void ExactFrameReader::step()
{
    std::swap(m_current, m_next);
    ffmpeg().av_frame_unref(m_next.get());
    m_haveCurrent = true;
    m_haveNext = false;
}

Result<void> ExactFrameReader::seek(const MediaTime &time)
{
    ++m_seeks;
    if (Result<void> sought = m_input.seek(time); !sought)
        return sought;
    ffmpeg().av_frame_unref(m_current.get());
    ffmpeg().av_frame_unref(m_next.get());
    m_haveCurrent = m_haveNext = m_ended = false;
    return {};
}

} // namespace av
