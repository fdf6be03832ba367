/*
 * Keeps one build alive across edits of a project, redoing as little of it as the edit allows. The
 * newer project is compared with the one the build was made from, track by track, and the
 * differences choose the path: a whole build, a retiming of the changed tracks, or new volumes and
 * layers alone. Retiming comes before the volumes and layers, which are written against the lanes
 * and stretches it leaves. The build, its project, its duck ranges and the asset generation must
 * describe the same state; where they no longer do, the kept project is dropped and the next
 * update builds whole.
 */
#include "render/composition/CompositionKeeper.h"

#include "render/composition/ClipCover.h"
#include "render/composition/MixStretch.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using av::CompositorInstruction;
using DuckRange = CompositionBuilder::DuckRange;

// A span of timeline seconds whose layers of one track changed.
struct PictureChange
{
    // Index into the project's tracks, good for both versions because a differing track count or
    // identity already forces a whole build.
    qsizetype track = 0;
    double start = 0;
    double end = 0;
};

// What differs between the kept project and a newer one, as far as a build reads it.
struct Differences
{
    // Tracks, the canvas or what a track draws: only a whole build will do.
    bool whole = false;
    // Tracks whose clips' timing or media changed, or that gained or lost clips.
    QList<qsizetype> retimed;
    // A retimed track is listed here only if its opacity changed as well; its moved clips are
    // recut by retime().
    QList<PictureChange> picture;
    // Tracks whose levels changed, the retimed ones too.
    QList<qsizetype> sound;
    // Whether the tracks that lower the ducking ones may have changed.
    bool duckTriggers = false;
};

// Volume and transform are left out on purpose: they move no media, so compareTrack() handles them
// without a retiming.
bool sameTiming(const Clip &a, const Clip &b)
{
    return a.id == b.id && a.assetID == b.assetID && a.timelineStart == b.timelineStart
        && a.sourceStart == b.sourceStart && a.sourceEnd == b.sourceEnd;
}

// Whether the track's clips can set off ducking, as duckTriggerRanges() reads it.
bool triggersDucking(const Track &track, bool anySolo)
{
    return track.kind == TrackKind::audio && !track.ducks && !track.isMuted && (!anySolo || track.isSolo)
        && track.volume > 0;
}

bool trackLevelsDiffer(const Track &a, const Track &b)
{
    return a.volume != b.volume || a.isMuted != b.isMuted || a.isSolo != b.isSolo || a.ducks != b.ducks;
}

// Clips are paired by position between the common head and tail, so a mere change of order counts
// as retimed too.
bool retimed(const Track &was, const Track &now, const ClipList::Difference &differing)
{
    if (was.clips.size() != now.clips.size())
        return true;
    const auto last = now.clips.end() - differing.tail;
    return !std::equal(was.clips.begin() + differing.head, was.clips.end() - differing.tail,
                       now.clips.begin() + differing.head, last, sameTiming);
}

// Compares one track of each project, adding to `found`; false when only a whole build will do.
bool compareTrack(const Track &was, const Track &now, qsizetype index, bool anySolo, Differences &found)
{
    // Tracks are matched by index, so swapping two of them shows up here as differing ids and ends
    // in a whole build.
    if (was.id != now.id || was.kind != now.kind || was.isHidden != now.isHidden)
        return false;
    const bool wasTrigger = triggersDucking(was, anySolo);
    const bool nowTrigger = triggersDucking(now, anySolo);
    constexpr double always = std::numeric_limits<double>::infinity();
    const bool opacity = now.kind == TrackKind::video && was.opacity != now.opacity;
    const ClipList::Difference differing = ClipList::difference(was.clips, now.clips);
    if (retimed(was, now, differing)) {
        found.retimed.append(index);
        // Listed even if no level changed, because the volumes are written at the clips' times and
        // on the lanes they were given.
        if (now.kind == TrackKind::video || now.kind == TrackKind::audio)
            found.sound.append(index);
        found.duckTriggers = found.duckTriggers || wasTrigger || nowTrigger;
        // The recut covers only the stretch where clips changed, while opacity shows in every
        // layer of the track, hence the unbounded span.
        if (opacity)
            found.picture.append({index, -always, always});
        return true;
    }
    bool levels = trackLevelsDiffer(was, now);
    bool triggers = wasTrigger != nowTrigger;
    // The span starts inside out, so it stays empty unless a transform differs. Changed clips at 2
    // to 5 s and 8 to 10 s give 2 to 10 s, the gap included.
    double start = always;
    double end = -always;
    // Stepping both iterators together relies on retimed() having returned false: the clip counts
    // are then equal and each pair is the same clip.
    auto a = was.clips.begin() + differing.head;
    const auto last = now.clips.end() - differing.tail;
    for (auto b = now.clips.begin() + differing.head; b != last; ++a, ++b) {
        if (a->transform != b->transform) {
            start = std::min(start, b->timelineStart);
            end = std::max(end, b->end());
        }
        if (a->volume != b->volume) {
            levels = true;
            // Only crossing zero matters to the triggers: 0.5 to 0.8 leaves the duck ranges alone,
            // 0.5 to 0 takes the clip out of them.
            triggers = triggers || (wasTrigger && (a->volume > 0) != (b->volume > 0));
        }
    }
    if (opacity) {
        start = -always;
        end = always;
    }
    if (now.kind == TrackKind::video && start < end)
        found.picture.append({index, start, end});
    if (levels)
        found.sound.append(index);
    found.duckTriggers = found.duckTriggers || triggers;
    return true;
}

Differences differences(const Project &was, const Project &now)
{
    Differences found;
    if (was.aspect != now.aspect || was.tracks.size() != now.tracks.size()) {
        found.whole = true;
        return found;
    }
    // Both versions of a track are judged by the new solo state; a change of that state itself is
    // flagged just below.
    const bool anySolo = now.anySolo();
    if (was.anySolo() != anySolo)
        found.duckTriggers = true;
    for (qsizetype t = 0; t < now.tracks.size(); ++t) {
        const Track &a = was.tracks.at(t);
        const Track &b = now.tracks.at(t);
        // Shared clip storage means there are no clips to compare, which keeps an edit to one
        // track from walking the clips of the others.
        if (a.clips.sharesStorageWith(b.clips) && !trackLevelsDiffer(a, b) && a.opacity == b.opacity
            && a.id == b.id && a.kind == b.kind && a.isHidden == b.isHidden)
            continue;
        if (!compareTrack(a, b, t, anySolo, found)) {
            found.whole = true;
            return found;
        }
    }
    return found;
}

// Puts `lanes` in place of the mix's parameters of the same composition tracks; false when one of
// them has none there.
bool replaceLanes(av::AudioMix &mix, const QList<av::AudioMixInputParameters> &lanes)
{
    // Lanes before the one that fails stay replaced, so after false the caller has to make the mix
    // anew.
    for (const av::AudioMixInputParameters &lane : lanes) {
        const auto held = std::find_if(mix.inputParameters.begin(), mix.inputParameters.end(),
                                       [&lane](const auto &p) { return p.trackID() == lane.trackID(); });
        if (held == mix.inputParameters.end())
            return false;
        *held = lane;
    }
    return true;
}

// Recomputes the layer of `track` on composition track `trackID` in every instruction that the
// span touches; false when an instruction's layers are not those the project implies.
bool relayer(BuiltComposition &built, const Track &track, int32_t trackID, const PictureChange &span,
             const AssetStore &assets)
{
    const QList<BuiltComposition::Stretch> &stretches = built.stretches;
    // Finds the first stretch ending after the span starts; stretches must be in ascending order.
    // With stretches 0 to 2, 2 to 5 and 5 to 9 and a span of 2 to 5, only the middle one is taken,
    // as mere contact at an edge does not count.
    const auto first
        = std::upper_bound(stretches.cbegin(), stretches.cend(), span.start,
                           [](double time, const BuiltComposition::Stretch &s) { return time < s.end; });
    const auto last = std::partition_point(
        first, stretches.cend(), [&span](const BuiltComposition::Stretch &s) { return s.start < span.end; });
    // Also guards the `last - 1` below, which needs at least one stretch.
    if (first == last)
        return true;
    const ClipCover cover(track, first->start, (last - 1)->end);
    const QSizeF renderSize = built.videoComposition.renderSize;
    av::CompositorInstructions &instructions = built.videoComposition.instructions;
    for (auto stretch = first; stretch != last; ++stretch) {
        // Stretches and instructions run in parallel: the same index names the same piece of the
        // timeline in both.
        const qsizetype index = stretch - stretches.cbegin();
        // Stretches are cut at clip edges, so the middle speaks for the whole stretch and stays
        // clear of the edges themselves.
        const std::optional<CompositorInstruction::Layer> layer = CompositionBuilder::layerAt(
            track, cover, trackID, (stretch->start + stretch->end) * 0.5, assets, renderSize);
        const CompositorInstruction &held = instructions.at(index);
        QList<CompositorInstruction::Layer> layers = held.layers();
        const auto old = std::find_if(layers.begin(), layers.end(),
                                      [trackID](const auto &l) { return l.trackID == trackID; });
        // No clip moved since the cut, so the track must have a layer both before and now, or
        // neither time. Anything else makes the caller plan the whole video composition again.
        if ((old == layers.end()) != !layer)
            return false;
        if (!layer || *old == *layer)
            continue;
        *old = *layer;
        instructions[index] = CompositorInstruction(held.timeRange(), layers, held.overlays());
    }
    return true;
}

// The preview's settings for `project`: its canvas, 30 frames a second, its dynamic range.
CompositionBuilder::Output previewOutput(const Project &project, const AssetStore &assets)
{
    CompositionBuilder::Output output;
    output.hdr = CompositionBuilder::isHDR(project, assets);
    return output;
}

// The video composition of `project` made whole against the build's track tables.
void replan(BuiltComposition &built, const Project &project, const AssetStore &assets)
{
    CompositionBuilder::VideoPlan plan = CompositionBuilder::videoPlan(
        project, assets, built.videoTrackIDs, built.fillerTrackID, built.duration,
        previewOutput(project, assets), built.composition.duration());
    built.videoComposition = std::move(plan.composition);
    built.stretches = std::move(plan.stretches);
}

// Brings the audio mix and the video composition of `built`, made from `was`, up to `now`, whose
// clips have the build's timing, as `found` says they differ. `duckRanges` are those of `was`, and
// become those of `now`.
CompositionKeeper::Update applyParts(BuiltComposition &built, QList<DuckRange> &duckRanges,
                                     const Project &was, const Project &now, const Differences &found,
                                     const AssetStore &assets)
{
    CompositionKeeper::Update update;
    if (!found.sound.isEmpty() || found.duckTriggers) {
        update.audioMix = true;
        // These ranges are recomputed only when a trigger may have changed, and may still come out
        // equal, in which case the other tracks' volumes stand.
        const QList<DuckRange> ranges
            = found.duckTriggers ? CompositionBuilder::duckTriggerRanges(now) : duckRanges;
        // New ranges or another solo state can alter lanes of tracks that were not edited, so then
        // the whole mix is made again.
        const bool everyTrack = ranges != duckRanges || was.anySolo() != now.anySolo();
        duckRanges = ranges;
        bool replaced = !everyTrack && built.audioMix;
        for (qsizetype t : found.sound) {
            if (!replaced)
                break;
            // The narrower rewrite of the changed clips is tried first, then all the lanes of the
            // track; if both fail, the loop stops and the mix is made whole below.
            replaced = remixStretch(*built.audioMix, was.tracks.at(t), now.tracks.at(t), built, assets,
                                    ranges, now.anySolo())
                || replaceLanes(*built.audioMix,
                                CompositionBuilder::trackMix(now.tracks.at(t), built.audioTrackIDs, ranges,
                                                             now.anySolo()));
        }
        if (!replaced)
            built.audioMix = CompositionBuilder::audioMix(now, built.audioTrackIDs);
    }
    for (const PictureChange &span : found.picture) {
        const Track &track = now.tracks.at(span.track);
        const auto trackID = built.videoTrackIDs.constFind(track.id);
        // A hidden or empty video track has no composition track, so a change to it shows nowhere.
        if (trackID == built.videoTrackIDs.constEnd())
            continue;
        update.picture = true;
        if (!relayer(built, track, trackID.value(), span, assets)) {
            // The new plan is made from `now` as a whole and so covers the remaining spans too.
            replan(built, now, assets);
            break;
        }
    }
    return update;
}

} // namespace

void CompositionKeeper::buildWhole(const Project &project, const AssetStore &assets)
{
    m_built = CompositionBuilder::build(project, assets, previewOutput(project, assets));
    // Recorded even when an empty timeline gave no build, so that later edits still have a project
    // to be compared with.
    m_project = project;
    m_assetsGeneration = assets.generation();
    m_duckRanges = CompositionBuilder::duckTriggerRanges(project);
}

CompositionKeeper::Update CompositionKeeper::update(const Project &project, const AssetStore &assets)
{
    const Update whole {true, false, false};
    if (!m_project || m_assetsGeneration != assets.generation()) {
        buildWhole(project, assets);
        return whole;
    }
    const Differences found = differences(*m_project, project);
    // The order matters: retime() runs only on an existing build and when no whole build is due.
    // If it fails it leaves the build unusable, and buildWhole() replaces it at once.
    if (found.whole
        || (!found.retimed.isEmpty()
            && (!m_built
                || !CompositionBuilder::retime(*m_built, *m_project, project, found.retimed, assets)))) {
        buildWhole(project, assets);
        return whole;
    }
    // The kept project is swapped only now because retime() reads it as the old version, and
    // applyParts() still needs that version.
    const Project was = *std::exchange(m_project, project);
    // There was nothing to build before and no clip's timing changed, so there is still nothing to
    // update.
    if (!m_built)
        return Update {};
    // Needed after a retiming as well, since retime() leaves the audio mix to its caller.
    const Update update = applyParts(*m_built, m_duckRanges, was, project, found, assets);
    const bool composed = std::any_of(found.retimed.cbegin(), found.retimed.cend(), [&project](qsizetype t) {
        const TrackKind kind = project.tracks.at(t).kind;
        return kind == TrackKind::video || kind == TrackKind::audio;
    });
    // Retiming a video or audio track altered the composition itself, so it is reported like a
    // whole build although the work was done in place.
    return composed ? whole : update;
}

std::optional<CompositionKeeper::Update> CompositionKeeper::updateInPlace(const Project &project,
                                                                          const AssetStore &assets)
{
    if (!m_project || m_assetsGeneration != assets.generation())
        return std::nullopt;
    const Differences found = differences(*m_project, project);
    // Returns before the kept project is touched, so update() can still be called with the same
    // project and find the same differences.
    if (found.whole || !found.retimed.isEmpty())
        return std::nullopt;
    const Project was = *std::exchange(m_project, project);
    if (!m_built)
        return Update {};
    return applyParts(*m_built, m_duckRanges, was, project, found, assets);
}

void CompositionKeeper::replaceAudioMix(const Project &project)
{
    if (!m_built)
        return;
    m_built->audioMix = CompositionBuilder::audioMix(project, m_built->audioTrackIDs);
    // The mix may now come from a project that differs from the kept one in other ways, and the
    // duck ranges were not renewed. Forgetting the project makes the next update() build whole.
    m_project.reset();
}

void CompositionKeeper::replacePicture(const Project &project, const AssetStore &assets)
{
    if (!m_built)
        return;
    replan(*m_built, project, assets);
    // Only the picture follows `project` here, so the kept project no longer describes the build
    // and is dropped for the same reason.
    m_project.reset();
}
