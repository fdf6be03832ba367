#include "model/json/IDKey.h"
#include "render/composition/CompositionBuilder.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

using av::MediaTime;

// A ducked clip plays at this share of its volume.
constexpr float duckLevel = 0.25f;
// Ducking fades in before a range and out after it over this many seconds.
constexpr double rampLength = 0.25;
// Voice spans at most this far apart duck as one range, so the music does not bob between words.
constexpr double mergeGap = 0.5;
// Envelope segments this short or shorter are not written.
constexpr double shortestSegment = 0.001;
// Smaller volume differences are written as a step rather than a ramp.
constexpr float rampThreshold = 0.0005f;

bool audible(const Track &track, bool anySolo)
{
    return !track.isMuted && (!anySolo || track.isSolo);
}

// The clips in order of start, equal starts in array order; the clips must outlive the list.
std::vector<const Clip *> clipsByStart(std::vector<const Clip *> clips)
{
    const auto byStart = [](const Clip *a, const Clip *b) { return a->timelineStart < b->timelineStart; };
    // One free track's clips come in order already.
    if (!std::is_sorted(clips.cbegin(), clips.cend(), byStart))
        std::stable_sort(clips.begin(), clips.end(), byStart);
    return clips;
}

std::vector<const Clip *> clipsOf(const Track &track)
{
    std::vector<const Clip *> clips;
    clips.reserve(size_t(track.clips.size()));
    for (const Clip &clip : track.clips)
        clips.push_back(&clip);
    return clips;
}

using DuckRanges = std::span<const CompositionBuilder::DuckRange>;

// The ducking factor at t: the first range that applies decides.
float duckFactor(double t, DuckRanges ranges)
{
    for (const CompositionBuilder::DuckRange &range : ranges) {
        if (range.lower <= t && t <= range.upper)
            return duckLevel;
        if (range.lower - rampLength < t && t < range.lower)
            return 1 - 0.75f * float((t - (range.lower - rampLength)) * 4);
        if (range.upper < t && t < range.upper + rampLength)
            return duckLevel + 0.75f * float((t - range.upper) * 4);
    }
    return 1;
}

float baseVolume(const Track &track, const Clip &clip, bool anySolo)
{
    return audible(track, anySolo) ? track.volume * clip.volume : 0.0f;
}

// Writes the clip's envelope onto its lane: ramps where the volume changes, steps where it holds.
void writeEnvelope(av::AudioMixInputParameters &parameters,
                   const QList<CompositionBuilder::EnvelopePoint> &points)
{
    for (qsizetype next = 1; next < points.size(); ++next) {
        const CompositionBuilder::EnvelopePoint &p = points[next - 1];
        const CompositionBuilder::EnvelopePoint &q = points[next];
        if (q.time - p.time <= shortestSegment)
            continue;
        const MediaTime start = MediaTime::fromSeconds(std::max(p.time, 0.0));
        if (std::abs(p.volume - q.volume) >= rampThreshold) {
            const MediaTime end = MediaTime::fromSeconds(std::max(q.time, 0.0));
            parameters.setVolumeRamp(p.volume, q.volume, {start, end - start});
        } else {
            parameters.setVolume(p.volume, start);
        }
    }
}

// envelope() over `duckRanges`, which must hold every range that applies anywhere in the clip.
QList<CompositionBuilder::EnvelopePoint> envelopeWithin(const Clip &clip, float base, DuckRanges duckRanges)
{
    const double s = clip.timelineStart;
    const double e = clip.end();
    std::vector<double> times {s, e};
    for (const CompositionBuilder::DuckRange &range : duckRanges) {
        if (!(s < range.upper && range.lower < e))
            continue;
        const double rampStart = range.lower - rampLength;
        const double rampEnd = range.upper + rampLength;
        if (s < rampStart && rampStart < e)
            times.push_back(rampStart);
        if (s < range.lower)
            times.push_back(range.lower);
        if (range.upper < e)
            times.push_back(range.upper);
        if (s < rampEnd && rampEnd < e)
            times.push_back(rampEnd);
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    QList<CompositionBuilder::EnvelopePoint> points;
    points.reserve(qsizetype(times.size()));
    for (double t : times)
        points.append({t, base * duckFactor(t, duckRanges)});
    return points;
}

// Writes the clip's envelope over `duckRanges` onto its lane. Unducked, that envelope is the clip's
// level held from its start, written as one step without making the envelope's points.
void writeClipEnvelope(av::AudioMixInputParameters &parameters, const Clip &clip, float base,
                       DuckRanges duckRanges)
{
    const double start = clip.timelineStart;
    const double end = clip.end();
    if (!duckRanges.empty() || end < start) {
        writeEnvelope(parameters, envelopeWithin(clip, base, duckRanges));
        return;
    }
    if (end - start > shortestSegment)
        parameters.setVolume(base, MediaTime::fromSeconds(std::max(start, 0.0)));
}

// The ranges of `ranges`, ascending and apart as duckTriggerRanges() gives them, that apply
// anywhere from `start` to `end`: the ramps included.
DuckRanges rangesNear(DuckRanges ranges, double start, double end)
{
    const auto first = std::partition_point(ranges.begin(), ranges.end(), [start](const auto &range) {
        return range.upper + rampLength < start;
    });
    const auto last = std::partition_point(
        first, ranges.end(), [end](const auto &range) { return range.lower - rampLength <= end; });
    return DuckRanges(first, last);
}

} // namespace

QList<CompositionBuilder::DuckRange> CompositionBuilder::duckTriggerRanges(const Project &project)
{
    const bool anySolo = project.anySolo();
    std::vector<const Clip *> triggers;
    for (const Track &track : project.tracks) {
        if (track.kind != TrackKind::audio || track.ducks || !audible(track, anySolo) || !(track.volume > 0))
            continue;
        for (const Clip &clip : track.clips) {
            if (clip.volume > 0 && clip.length() > 0)
                triggers.push_back(&clip);
        }
    }
    QList<DuckRange> ranges;
    for (const Clip *clip : clipsByStart(std::move(triggers))) {
        if (ranges.isEmpty() || clip->timelineStart > ranges.last().upper + mergeGap)
            ranges.append({clip->timelineStart, clip->end()});
        else
            ranges.last().upper = std::max(ranges.last().upper, clip->end());
    }
    return ranges;
}

QList<CompositionBuilder::EnvelopePoint> CompositionBuilder::envelope(const Clip &clip, float base,
                                                                      const QList<DuckRange> &duckRanges)
{
    return envelopeWithin(clip, base, DuckRanges(duckRanges.constData(), size_t(duckRanges.size())));
}

QList<av::AudioMixInputParameters> CompositionBuilder::trackMix(const Track &track,
                                                                const IDHash<int32_t> &trackIDs,
                                                                const QList<DuckRange> &duckRanges,
                                                                bool anySolo)
{
    QList<av::AudioMixInputParameters> lanes;
    QHash<int32_t, qsizetype> laneIndex;
    for (const Clip *clip : clipsByStart(clipsOf(track))) {
        const auto trackID = trackIDs.constFind(clip->id);
        if (trackID == trackIDs.constEnd())
            continue;
        auto index = laneIndex.constFind(trackID.value());
        if (index == laneIndex.constEnd()) {
            lanes.append(av::AudioMixInputParameters(trackID.value()));
            index = laneIndex.insert(trackID.value(), lanes.size() - 1);
        }
        writeClipMix(lanes[index.value()], track, *clip, duckRanges, anySolo);
    }
    return lanes;
}

void CompositionBuilder::writeClipMix(av::AudioMixInputParameters &lane, const Track &track, const Clip &clip,
                                      const QList<DuckRange> &duckRanges, bool anySolo)
{
    const float base = baseVolume(track, clip, anySolo);
    const bool ducked = track.kind == TrackKind::audio && track.ducks && base > 0;
    const DuckRanges near = ducked ? rangesNear(DuckRanges(duckRanges.constData(), size_t(duckRanges.size())),
                                                clip.timelineStart, clip.end())
                                   : DuckRanges();
    writeClipEnvelope(lane, clip, base, near);
}

std::optional<av::AudioMix> CompositionBuilder::audioMix(const Project &project,
                                                         const IDHash<int32_t> &trackIDs)
{
    const QList<DuckRange> duckRanges = duckTriggerRanges(project);
    const bool anySolo = project.anySolo();
    av::AudioMix mix;
    for (const Track &track : project.tracks)
        mix.inputParameters.append(trackMix(track, trackIDs, duckRanges, anySolo));
    if (mix.inputParameters.isEmpty())
        return std::nullopt;
    return mix;
}
