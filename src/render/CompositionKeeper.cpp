/*
 * Keeps the last built composition beside the project it was built from and brings it up to a
 * newer project with as little work as the change allows. update() first tries updateInPlace(),
 * where differences() sorts the change into sound, ducking and picture; other timing, track,
 * canvas or asset changes go to buildWhole(). The comparison holds only while the kept project
 * describes the kept composition, so replaceAudioMix() and replacePicture() drop the project after
 * changing the composition, and the next update() then builds whole.
 */
#include "CompositionKeeper.h"

#include "ClipCover.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using av::CompositorInstruction;
using DuckRange = CompositionBuilder::DuckRange;

// A span of timeline seconds whose layers of one track changed.
struct PictureChange
{
    // Index into the project's tracks, the same in both versions because differences() compares
    // them position by position.
    qsizetype track = 0;
    // Infinite on both sides when the track's opacity changed, which touches every stretch.
    double start = 0;
    double end = 0;
};

// What differs between the kept project and a newer one, as far as a build reads it.
struct Differences
{
    // Timing, media or the canvas: only a whole build will do.
    bool whole = false;
    // At most one span per track, in track order.
    QList<PictureChange> picture;
    // Tracks whose levels changed.
    QList<qsizetype> sound;
    // Whether the tracks that lower the ducking ones may have changed.
    bool duckTriggers = false;
};

// QList shares its data until one copy is written to, so equal pointers and sizes prove equal
// clips without reading them. Different pointers prove nothing; the clips are then compared one by
// one.
bool sameStorage(const QList<Clip> &a, const QList<Clip> &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// Leaves out transform and volume, which compareTrack() checks itself because they can be updated
// in place.
bool sameTiming(const Clip &a, const Clip &b)
{
    return a.id == b.id && a.assetID == b.assetID && a.timelineStart == b.timelineStart
        && a.sourceStart == b.sourceStart && a.sourceEnd == b.sourceEnd;
}

// Whether the track's clips can set off ducking, as duckTriggerRanges() reads it.
bool triggersDucking(const Track &track, bool anySolo)
{
    // Must stay in step with duckTriggerRanges(): a condition missing here would leave old ducking
    // ranges in use after an edit.
    return track.kind == TrackKind::audio && !track.ducks && !track.isMuted && (!anySolo || track.isSolo)
        && track.volume > 0;
}

bool trackLevelsDiffer(const Track &a, const Track &b)
{
    return a.volume != b.volume || a.isMuted != b.isMuted || a.isSolo != b.isSolo || a.ducks != b.ducks;
}

// Compares one track of each project, adding to `found`; false when only a whole build will do.
bool compareTrack(const Track &was, const Track &now, qsizetype index, bool anySolo, Differences &found)
{
    // A hidden track has no picture track in the composition, so showing or hiding one changes the
    // tracks themselves. Equal clip counts also make the index loop below valid for both lists.
    if (was.id != now.id || was.kind != now.kind || was.isHidden != now.isHidden
        || was.clips.size() != now.clips.size())
        return false;
    bool levels = trackLevelsDiffer(was, now);
    // Both versions are judged with the new project's solo state; a change of that state is caught
    // separately in differences().
    bool triggers = triggersDucking(was, anySolo) != triggersDucking(now, anySolo);
    const bool wasTrigger = triggersDucking(was, anySolo);
    // The span starts out empty, with start above end, and grows to enclose each changed clip.
    // Changes on clips at 2–4 s and 10–12 s give one span of 2–12 s; relayer() skips the unchanged
    // layers between.
    double start = std::numeric_limits<double>::infinity();
    double end = -start;
    if (!sameStorage(was.clips, now.clips)) {
        for (qsizetype c = 0; c < now.clips.size(); ++c) {
            const Clip &a = was.clips.at(c);
            const Clip &b = now.clips.at(c);
            if (!sameTiming(a, b))
                return false;
            if (a.transform != b.transform) {
                start = std::min(start, b.timelineStart);
                end = std::max(end, b.end());
            }
            if (a.volume != b.volume) {
                levels = true;
                // Only crossing zero matters to the triggers: going from 0.5 to 0.8 changes the
                // clip's level alone, while going from 0.5 to 0 can also take away a ducking
                // range.
                triggers = triggers || (wasTrigger && (a.volume > 0) != (b.volume > 0));
            }
        }
    }
    if (now.kind == TrackKind::video && was.opacity != now.opacity) {
        // Opacity belongs to the track and goes into each of its layers, so the span has to cover
        // the whole timeline.
        start = -std::numeric_limits<double>::infinity();
        end = std::numeric_limits<double>::infinity();
    }
    // Audio tracks have no layers, so a changed transform there is dropped, as is a span that
    // stayed empty.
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
    const bool anySolo = now.anySolo();
    if (was.anySolo() != anySolo)
        found.duckTriggers = true;
    for (qsizetype t = 0; t < now.tracks.size(); ++t) {
        const Track &a = was.tracks.at(t);
        const Track &b = now.tracks.at(t);
        // The cheap test for untouched tracks, so that an edit to one track does not walk the
        // clips of the others.
        if (sameStorage(a.clips, b.clips) && !trackLevelsDiffer(a, b) && a.opacity == b.opacity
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
    // May return false with some lanes already replaced; the caller then makes the whole mix
    // again.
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
    const ClipCover cover(track);
    const QSizeF renderSize = built.videoComposition.renderSize;
    QList<CompositorInstruction> &instructions = built.videoComposition.instructions;
    // The first stretch that ends after the span starts. Stretches are in time order, so the walk
    // can stop at the first one that starts at or past the span's end.
    const auto first
        = std::upper_bound(built.stretches.cbegin(), built.stretches.cend(), span.start,
                           [](double time, const BuiltComposition::Stretch &s) { return time < s.end; });
    for (auto stretch = first; stretch != built.stretches.cend() && stretch->start < span.end; ++stretch) {
        // Stretches and instructions are made in pairs, so one index serves both lists.
        const qsizetype index = stretch - built.stretches.cbegin();
        // Samples the same midpoint as the original build, so an unchanged layer compares equal.
        // The stretch's own times are used, not the instruction's, since the last instruction may
        // have been extended.
        const std::optional<CompositorInstruction::Layer> layer = CompositionBuilder::layerAt(
            track, cover, trackID, (stretch->start + stretch->end) * 0.5, assets, renderSize);
        const CompositorInstruction &held = instructions.at(index);
        QList<CompositorInstruction::Layer> layers = held.layers();
        const auto old = std::find_if(layers.begin(), layers.end(),
                                      [trackID](const auto &l) { return l.trackID == trackID; });
        // A layer present on one side only means the instruction cannot be patched by swapping one
        // layer.
        if ((old == layers.end()) != !layer)
            return false;
        if (!layer || *old == *layer)
            continue;
        *old = *layer;
        // The instruction is made anew with its time range and overlays kept; only the one layer
        // differs.
        instructions[index] = CompositorInstruction(held.timeRange(), layers, held.overlays());
    }
    return true;
}

} // namespace

CompositionBuilder::Output CompositionKeeper::output(const Project &project, const AssetStore &assets)
{
    CompositionBuilder::Output output;
    output.hdr = CompositionBuilder::isHDR(project, assets);
    return output;
}

void CompositionKeeper::buildWhole(const Project &project, const AssetStore &assets)
{
    // The four members are set together, as updateInPlace() relies on them describing the same
    // build. The project is kept even when an empty timeline gives no composition.
    m_built = CompositionBuilder::build(project, assets, output(project, assets));
    m_project = project;
    m_assetsGeneration = assets.generation();
    m_duckRanges = CompositionBuilder::duckTriggerRanges(project);
}

CompositionKeeper::Update CompositionKeeper::update(const Project &project, const AssetStore &assets)
{
    if (const std::optional<Update> inPlace = updateInPlace(project, assets))
        return *inPlace;
    buildWhole(project, assets);
    return Update {true, false, false};
}

std::optional<CompositionKeeper::Update> CompositionKeeper::updateInPlace(const Project &project,
                                                                          const AssetStore &assets)
{
    // Placements and media come from the loaded assets, so another generation makes the kept
    // composition outdated even if the project is the same.
    if (!m_project || m_assetsGeneration != assets.generation())
        return std::nullopt;
    const Differences found = differences(*m_project, project);
    if (found.whole)
        return std::nullopt;
    // The new project is stored before the work below, so the next comparison starts from it. The
    // old one is still needed for its solo state.
    const Project was = *std::exchange(m_project, project);
    Update update;
    // The kept project had an empty timeline, and with the same timing the new one is empty too,
    // so there is nothing to update.
    if (!m_built)
        return update;
    BuiltComposition &built = *m_built;

    if (!found.sound.isEmpty() || found.duckTriggers) {
        update.audioMix = true;
        const QList<DuckRange> ranges
            = found.duckTriggers ? CompositionBuilder::duckTriggerRanges(project) : m_duckRanges;
        // New ducking ranges or a change of solo can alter tracks that were not edited themselves,
        // so replacing the edited tracks' lanes would not be enough.
        const bool everyTrack = ranges != m_duckRanges || was.anySolo() != project.anySolo();
        m_duckRanges = ranges;
        // Stays true with no edited tracks when the ranges come out the same, and the mix is then
        // left as it is.
        bool replaced = !everyTrack && built.audioMix;
        for (qsizetype t : found.sound) {
            if (!replaced)
                break;
            replaced = replaceLanes(*built.audioMix,
                                    CompositionBuilder::trackMix(project.tracks.at(t), built.audioTrackIDs,
                                                                 ranges, project.anySolo()));
        }
        if (!replaced)
            built.audioMix = CompositionBuilder::audioMix(project, built.audioTrackIDs);
    }

    for (const PictureChange &span : found.picture) {
        const Track &track = project.tracks.at(span.track);
        const auto trackID = built.videoTrackIDs.constFind(track.id);
        // A track without a composition track draws nothing, so its change has no picture to
        // update.
        if (trackID == built.videoTrackIDs.constEnd())
            continue;
        update.picture = true;
        if (!relayer(built, track, trackID.value(), span, assets)) {
            // The new plan covers all tracks, so the remaining spans need no work.
            // replacePicture() drops the kept project, but the sound was already brought up to
            // date above, so the project can be put back and later updates stay in place.
            replacePicture(project, assets);
            m_project = project;
            break;
        }
    }
    return update;
}

void CompositionKeeper::replaceAudioMix(const Project &project)
{
    if (!m_built)
        return;
    // Uses the lanes the composition already has, so the clips must still be those it was built
    // with.
    m_built->audioMix = CompositionBuilder::audioMix(project, m_built->audioTrackIDs);
    m_project.reset();
}

void CompositionKeeper::replacePicture(const Project &project, const AssetStore &assets)
{
    if (!m_built)
        return;
    // Only the instructions are planned again; tracks, duration and inserted media stay. The
    // composition's own end is passed so that the last instruction reaches it.
    CompositionBuilder::VideoPlan plan = CompositionBuilder::videoPlan(
        project, assets, m_built->videoTrackIDs, m_built->fillerTrackID, m_built->duration,
        output(project, assets), m_built->composition.duration());
    m_built->videoComposition = std::move(plan.composition);
    m_built->stretches = std::move(plan.stretches);
    m_project.reset();
}
