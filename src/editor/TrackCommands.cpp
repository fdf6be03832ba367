// Track commands: the switches, level and opacity on the live routes, and free or magnetic,
// rename and remove through commit. In the window every one applies to locked tracks too.

#include "TrackCommands.h"

#include "DocumentState.h"
#include "MediaSeams.h"
#include "SelectionState.h"
#include "model/TextLengths.h"
#include "model/TextTrimming.h"

#include <algorithm>
#include <cmath>

namespace {

// The track's name before the command, for the step's name.
QString trackName(const Project &project, const QUuid &trackID)
{
    // The result points into `project`, so the name is copied out before the caller stores another
    // project.
    const Track *track = project.track(trackID);
    return track ? track->name : QStringLiteral("Track");
}

// A copy of the project with `change` applied to the first track of the id; unchanged without one.
Project withTrack(const Project &project, const QUuid &trackID, const std::function<void(Track &)> &change)
{
    // The change is made on a copy, so the stored project stays as it is until the caller sets or
    // commits the result.
    Project next = project;
    if (Track *track = next.track(trackID)) {
        change(*track);
        // Normalizing here, after the change, lets the callers' lambdas set their one field and
        // nothing else.
        track->normalize();
    }
    return next;
}

} // namespace

void setMuted(AppState &state, const QUuid &trackID, bool muted)
{
    // An unknown id still gets a name, "Mute Track", and goes on with an unchanged copy of the
    // project.
    const QString name = (muted ? QStringLiteral("Mute ") : QStringLiteral("Unmute "))
        + trackName(documentState(state).project(), trackID);
    // A switch has no drag, so `editing` is false and the live edit opens and ends within this one
    // call.
    applyLiveAudio(
        state, withTrack(documentState(state).project(), trackID, [muted](Track &t) { t.isMuted = muted; }),
        name, false);
}

void setSolo(AppState &state, const QUuid &trackID, bool solo)
{
    const QString name = (solo ? QStringLiteral("Solo ") : QStringLiteral("Unsolo "))
        + trackName(documentState(state).project(), trackID);
    applyLiveAudio(state,
                   withTrack(documentState(state).project(), trackID, [solo](Track &t) { t.isSolo = solo; }),
                   name, false);
}

void setDucks(AppState &state, const QUuid &trackID, bool ducks)
{
    const QString name = (ducks ? QStringLiteral("Duck ") : QStringLiteral("Stop Ducking "))
        + trackName(documentState(state).project(), trackID);
    applyLiveAudio(state,
                   withTrack(documentState(state).project(), trackID, [ducks](Track &t) { t.ducks = ducks; }),
                   name, false);
}

void setTrackVolume(AppState &state, const QUuid &trackID, float volume, bool editing)
{
    // NaN and infinity are dropped before a live edit begins, so neither reaches the project or
    // the audio mix.
    if (!std::isfinite(volume))
        return;
    const QString name = trackName(documentState(state).project(), trackID) + QStringLiteral(" Level");
    applyLiveAudio(
        state, withTrack(documentState(state).project(), trackID, [volume](Track &t) { t.volume = volume; }),
        name, editing);
}

// A drag calls this repeatedly with `editing` true and finally with false. The intermediate values
// are heard but leave no steps of their own; the last call names the one step for the whole drag.
void applyLiveAudio(AppState &state, const Project &next, const QString &actionName, bool editing)
{
    documentState(state).beginLiveEdit();
    documentState(state).project.set(next);
    // The refresh is given only the state, so `next` has to be stored before it runs.
    refreshLiveAudio(state);
    if (!editing)
        documentState(state).endLiveEdit(actionName, true);
}

Result<void> setTrackOpacity(AppState &state, const QUuid &trackID, double opacity, bool editing,
                             EditRoad road)
{
    // A missing track counts as success with nothing done, so it is tested before the checks that
    // can refuse.
    const Track *track = documentState(state).project().track(trackID);
    if (!track)
        return {};
    if (track->kind != TrackKind::video)
        return Error {QStringLiteral("Only video tracks have an opacity.")};
    if (road == EditRoad::commandLine && !(opacity >= 0 && opacity <= 1))
        return Error {QStringLiteral("opacity is 0 to 1.")};
    // Only the window's values can still be non-finite here. The test must come before the clamp,
    // because std::clamp hands NaN back unchanged.
    if (!std::isfinite(opacity))
        return {};
    // `track` points into the stored project, which is replaced below, so its name is copied
    // first.
    const QString name = track->name + QStringLiteral(" Opacity");
    const double clamped = std::clamp(opacity, 0.0, 1.0);
    const Project next
        = withTrack(documentState(state).project(), trackID, [clamped](Track &t) { t.opacity = clamped; });
    // Follows the order of applyLiveAudio, but refreshes the picture: begin the live edit, store
    // the project, then refresh from the state, and end the edit only with the last value.
    documentState(state).beginLiveEdit();
    documentState(state).project.set(next);
    refreshLivePicture(state);
    if (!editing)
        documentState(state).endLiveEdit(name, true);
    return {};
}

void setMagnetic(AppState &state, const QUuid &trackID, bool magnetic)
{
    // For a track called Music the step reads "Make Music Magnetic" or "Make Music Free".
    const QString name = QStringLiteral("Make ") + trackName(documentState(state).project(), trackID)
        + (magnetic ? QStringLiteral(" Magnetic") : QStringLiteral(" Free"));
    Project next = documentState(state).project();
    next.setMagnetic(trackID, magnetic);
    documentState(state).commit(next, name);
}

void renameTrack(AppState &state, const QUuid &trackID, const QString &name)
{
    // Trimming comes before the length limit, so spaces and tabs at the ends do not use up any of
    // it. Names are not compared with those of other tracks, so two tracks may share one.
    const QString trimmed = TextOverlay::limited(trimmedSpacesAndTabs(name), TextLengths::name);
    if (trimmed.isEmpty())
        return;
    documentState(state).commit(
        withTrack(documentState(state).project(), trackID, [&trimmed](Track &t) { t.name = trimmed; }),
        QStringLiteral("Rename Track"));
}

Result<void> removeTrack(AppState &state, const QUuid &trackID, EditRoad road)
{
    const Track *track = documentState(state).project().track(trackID);
    // The lock is tested before the track count, so a locked single track is refused for its lock
    // on the command line and for the count in the window.
    if (road == EditRoad::commandLine && track)
        if (const Result<void> unlocked = requireUnlocked(documentState(state).project(), *track, road);
            !unlocked)
            return unlocked;
    // The count is tested without looking at the id, so with a single track an unknown id is
    // refused as well.
    if (documentState(state).project().tracks.size() < 2)
        return Error {QStringLiteral("A project needs at least one track.")};
    const QString name = QStringLiteral("Delete ") + trackName(documentState(state).project(), trackID);
    Project next = documentState(state).project();
    next.tracks.removeIf([&trackID](const Track &t) { return t.id == trackID; });
    // Runs after the removal, so the audio is fitted to the tracks that remain.
    next.clampAudioToTimeline();
    // A selected clip that went with the track can no longer be located in `next`. The selection
    // is cleared before the commit, so it never names a clip the stored project lacks.
    if (selectionState(state).selection() && !next.locate(*selectionState(state).selection()))
        selectionState(state).selection.set(std::nullopt);
    documentState(state).commit(next, name);
    return {};
}

void moveTrack(AppState &state, const QUuid &trackID, qsizetype by)
{
    Project next = documentState(state).project();
    next.moveTrack(trackID, by);
    documentState(state).commit(next, QStringLiteral("Reorder Tracks"));
}

Error lockedRefusal(const Track *track, const std::optional<QString> &reference)
{
    // Without a track the sentence still reads whole: "This track is locked."
    const QString name = track ? track->name : QStringLiteral("This track");
    // A reference selects the command line's wording, for example "Music (a2) is locked." Both
    // values go into one arg() call, so a "%2" inside a track's name is not taken for a
    // placeholder.
    if (reference)
        return {QStringLiteral("%1 (%2) is locked. Unlock it with track_set first.").arg(name, *reference)};
    return {name
            + QStringLiteral(" is locked. Unlock it from its header, panel or context menu to edit it.")};
}

Result<void> requireUnlocked(const Project &project, const Track &track, EditRoad road)
{
    if (!track.isLocked)
        return {};
    // The label is worked out only for a locked track on the command line; without one,
    // lockedRefusal picks the window's wording.
    return lockedRefusal(
        &track, road == EditRoad::commandLine ? std::optional(trackLabel(project, track)) : std::nullopt);
}

QString trackLabel(const Project &project, const Track &track)
{
    const QString letter = rawValue(track.kind).left(1);
    // Counts tracks of the same kind up to the one sought: in the order video, audio, video the
    // last is "v2", since the audio track is skipped. The number follows the position, so a label
    // can change when tracks are moved or removed.
    qsizetype number = 0;
    for (const Track &other : project.tracks) {
        if (other.kind != track.kind)
            continue;
        ++number;
        if (other.id == track.id)
            return letter + QString::number(number);
    }
    // Reached only when the project does not hold the track; the result then has number 1 whatever
    // other tracks there are.
    return letter + QStringLiteral("1");
}
