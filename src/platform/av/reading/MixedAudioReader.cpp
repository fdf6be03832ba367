/*
 * Mixes the audio tracks of a composition into consecutive blocks of planar float samples. The
 * constructor makes a lane for each audio track; each call of next clears a block, has addLane add
 * every lane's sound to it and moves m_position on. Positions are sample numbers on the
 * composition's clock, which keeps lanes aligned through gaps, cuts and sources that run short. A
 * lane keeps its reader and half-used buffer between calls, so blocks need not match the decoder's
 * frame sizes.
 */
#include "platform/av/reading/MixedAudioReader.h"

#include "model/Try.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <algorithm>

namespace av {

namespace {

// Segment bounds all pass through this conversion, so an end and a start at the same time fall on
// the same sample.
qint64 sampleAt(const MediaTime &time)
{
    return time.converted(MixedAudioReader::sampleRate).value();
}

// Volumes change slowly (the shortest ramp lasts a quarter second), so one value serves a few samples.
constexpr int volumeStride = 16;

} // namespace

// One sound track: the segment being read, its reader and the decoded samples not yet mixed.
struct MixedAudioReader::Lane
{
    // Points into the composition held by m_composition, which must stay in place while lanes are
    // read.
    const CompositionTrack *track = nullptr;
    std::optional<AudioMixInputParameters> volumes;
    // Index of the segment the reader was opened for; -1 matches none, so the first segment always
    // opens one.
    qsizetype segment = -1;
    std::unique_ptr<AudioRangeReader> reader;
    Frame pending;
    int pendingOffset = 0;
    qint64 readerPosition = 0; // composition sample of the reader's next sample
    bool exhausted = false; // the segment's source ran out of sound before its end

    // Found by halving: the segments follow one another, so their sample ranges do too.
    const CompositionSegment *segmentAt(qint64 sample, qsizetype &index) const
    {
        const CompositionSegments &segments = track->segments();
        // With segments over samples 0 to 100 and 100 to 250, sample 100 finds the second, as ends
        // are exclusive. Past the last segment the index equals their number and the result is
        // null.
        const auto found
            = std::partition_point(segments.cbegin(), segments.cend(), [sample](const CompositionSegment &s) {
                  return sampleAt(s.target.end()) <= sample;
              });
        index = found - segments.cbegin();
        return found != segments.cend() && sampleAt(found->target.start) <= sample ? &*found : nullptr;
    }
};

MixedAudioReader::MixedAudioReader(Composition composition, std::optional<AudioMix> mix, MediaTimeRange range)
    : m_position(sampleAt(range.start))
    , m_end(sampleAt(range.end()))
{
    // Put on the heap before the lanes are made, so their track pointers stay good when ownership
    // passes to m_composition.
    auto held = std::make_shared<Composition>(std::move(composition));
    for (const CompositionTrack &track : held->tracks()) {
        if (track.type() != TrackType::audio)
            continue;
        auto lane = std::make_unique<Lane>();
        lane->track = &track;
        m_lanes.push_back(std::move(lane));
    }
    m_composition = std::move(held);
    setMix(mix);
}

void MixedAudioReader::setMix(const std::optional<AudioMix> &mix)
{
    for (const std::unique_ptr<Lane> &lane : m_lanes) {
        const AudioMixInputParameters *parameters = mix ? mix->parameters(lane->track->trackID()) : nullptr;
        // Copied, so the mix need not outlive the call. A track without parameters plays at full
        // volume.
        lane->volumes = parameters ? std::optional(*parameters) : std::nullopt;
    }
}

MixedAudioReader::~MixedAudioReader() = default;

Result<Frame> MixedAudioReader::next(int samples)
{
    // The last block is shorter: 2500 samples asked for by 1024 come as 1024, 1024 and 452, then
    // an empty frame.
    const int count = int(std::min<qint64>(samples, m_end - m_position));
    if (count <= 0)
        return Frame();
    Result<Frame> made = makeSamples({sampleRate, channels, AV_SAMPLE_FMT_FLTP}, count);
    if (!made)
        return Error {QStringLiteral("Could not mix the sound: %1.").arg(made.error().message)};
    Frame block = std::move(made).value();
    for (int channel = 0; channel < channels; ++channel)
        std::fill_n(reinterpret_cast<float *>(block->data[channel]), count, 0.0f);
    // If a lane fails, m_position has not moved. A repeated call covers the same samples, and
    // lanes that had read on reopen because their readerPosition no longer matches.
    for (const std::unique_ptr<Lane> &lane : m_lanes)
        TRY(addLane(*lane, block));
    m_position += count;
    // The block's first sample, counted from the composition's start: a range from sample 4800
    // begins with pts 4800.
    block->pts = m_position - count;
    return block;
}

// Adds the lane's sound over the block's samples, opening the reader of each segment it enters.
Result<void> MixedAudioReader::addLane(Lane &lane, Frame &block)
{
    qint64 sample = m_position;
    const qint64 blockEnd = m_position + block->nb_samples;
    while (sample < blockEnd) {
        qsizetype index = -1;
        const CompositionSegment *segment = lane.segmentAt(sample, index);
        if (!segment || segment->isEmpty()) {
            lane.reader.reset();
            lane.pending.reset();
            if (!segment)
                return {};
            // Skips the gap: in a block from 1000 to 2000, a gap ending at 1400 leaves 400 samples
            // untouched and the loop goes on there.
            sample = std::min(blockEnd, sampleAt(segment->target.end()));
            continue;
        }
        const qint64 segmentEnd = sampleAt(segment->target.end());
        if (index != lane.segment || lane.readerPosition != sample) {
            const auto track
                = std::find_if(segment->asset->tracks().cbegin(), segment->asset->tracks().cend(),
                               [&](const AssetTrack &t) { return t.streamIndex == segment->streamIndex; });
            if (track == segment->asset->tracks().cend())
                return Error {QStringLiteral("Could not read the sound of %1.").arg(segment->asset->path())};
            // Entering at sample 1400 a segment that starts at 1000 opens its source 400 samples
            // in.
            const qint64 into = sample - sampleAt(segment->target.start);
            const MediaTime start = segment->source.start + MediaTime(into, sampleRate);
            TRY_LET(lane.reader,
                    AudioRangeReader::open(*segment->asset, *track, start,
                                           MediaTime(std::min(segmentEnd, m_end) - sample, sampleRate),
                                           {sampleRate, channels, AV_SAMPLE_FMT_FLTP}));
            lane.pending.reset();
            lane.segment = index;
            lane.readerPosition = sample;
            lane.exhausted = false;
        }
        const qint64 stop = std::min(blockEnd, segmentEnd);
        if (lane.exhausted) {
            sample = stop;
            // Moves on though nothing is read; otherwise the next block would see a mismatch and
            // reopen the source.
            lane.readerPosition = stop;
            continue;
        }
        while (sample < stop) {
            if (!lane.pending || lane.pendingOffset >= lane.pending->nb_samples) {
                TRY_LET(lane.pending, lane.reader->next());
                lane.pendingOffset = 0;
                if (!lane.pending) {
                    // The source's sound ends before the segment: silence for the rest of it.
                    lane.exhausted = true;
                    sample = stop;
                    lane.readerPosition = stop;
                    break;
                }
            }
            // With 600 samples needed and 324 left in the buffer, this takes 324, and the next
            // round fetches more.
            const int take
                = int(std::min<qint64>(stop - sample, lane.pending->nb_samples - lane.pendingOffset));
            const int at = int(sample - m_position);
            // Forty samples go in runs of 16, 16 and 8, each at the volume of its first sample's
            // composition time.
            for (int done = 0; done < take; done += volumeStride) {
                const int run = std::min(volumeStride, take - done);
                const float volume
                    = lane.volumes ? lane.volumes->volume(MediaTime(sample + done, sampleRate)) : 1.0f;
                for (int channel = 0; channel < channels; ++channel) {
                    const float *from = reinterpret_cast<const float *>(lane.pending->data[channel])
                        + lane.pendingOffset + done;
                    float *to = reinterpret_cast<float *>(block->data[channel]) + at + done;
                    for (int i = 0; i < run; ++i)
                        to[i] += from[i] * volume;
                }
            }
            // These three move together; a readerPosition left behind would reopen the reader at
            // the next block.
            lane.pendingOffset += take;
            sample += take;
            lane.readerPosition = sample;
        }
    }
    return {};
}

} // namespace av
