// Track commands: the switches, level and opacity on the live routes, and free or magnetic,
// rename, move and remove through commit. In the window every one applies to locked tracks too.

#include "editor/commands/TrackCommands.h"

#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "model/Try.h"
#include "model/overlays/TextLengths.h"
#include "model/project/Levels.h"
#include "model/text/TextTrimming.h"

#include <algorithm>
#include <cmath>

namespace {

// The track's name before the command, for the step's name.
QString trackName(const Project &project, const QUuid &trackID)
{
    // The fallback word lets a step name be built for a missing track; the edit itself does the
    // refusing.
    const Track *track = project.track(trackID);
    return track ? track->name : QStringLiteral("Track");
}

// The project with `change` applied to the track of the id, normalised; refused when it is gone.
Result<Project> withTrack(Project project, const QUuid &trackID, const std::function<void(Track &)> &change)
{
    // `project` is this function's own copy, so the pointer leads into the project that is
    // returned and the caller's stays unchanged.
    Track *track = project.track(trackID);
    if (!track)
        return Error {trackVanished()};
    change(*track);
    // Runs after the change, so the callers' setters can write a bare field and leave the track's
    // own rules to this call.
    track->normalize();
    return project;
}

// A live-audio command: the edit stored as a live change, or its refusal.
Result<void> liveAudio(AppState &state, const Result<Project> &next, const QString &actionName, bool editing)
{
    // A refusal leaves here before anything is stored or the player is touched.
    if (!next)
        return next.error();
    applyLiveAudio(state, *next, actionName, editing);
    return {};
}

} // namespace

QString trackVanished()
{
    return QStringLiteral("Track vanished.");
}

Result<Project> withTrackMuted(const Project &project, const QUuid &trackID, bool muted)
{
    return withTrack(project, trackID, [muted](Track &t) { t.isMuted = muted; });
}

Result<Project> withTrackSolo(const Project &project, const QUuid &trackID, bool solo)
{
    return withTrack(project, trackID, [solo](Track &t) { t.isSolo = solo; });
}

Result<Project> withTrackDucking(const Project &project, const QUuid &trackID, bool ducks)
{
    return withTrack(project, trackID, [ducks](Track &t) { t.ducks = ducks; });
}

Result<Project> withTrackVolume(const Project &project, const QUuid &trackID, float volume)
{
    // Looked up before the range check, so that a missing track is named as the reason even when
    // the volume is wrong too.
    if (!project.track(trackID))
        return Error {trackVanished()};
    // Written as a negated range because each comparison with NaN is false: `volume < 0 || volume
    // > kMaxTrackVolume` would let NaN through.
    if (!(volume >= 0 && volume <= kMaxTrackVolume))
        return Error {QStringLiteral("volume is ") + levelRangeWords(kMaxTrackVolume) + QLatin1Char('.')};
    return withTrack(project, trackID, [volume](Track &t) { t.volume = volume; });
}

Result<Project> withTrackOpacity(const Project &project, const QUuid &trackID, double opacity)
{
    const Track *track = project.track(trackID);
    if (!track)
        return Error {trackVanished()};
    // The kind comes before the value: an audio track given an opacity of 2 is told that only
    // video tracks have one.
    if (track->kind != TrackKind::video)
        return Error {QStringLiteral("Only video tracks have an opacity.")};
    // Both 0 and 1 pass; the negated form refuses NaN as well.
    if (!(opacity >= 0 && opacity <= 1))
        return Error {QStringLiteral("opacity is 0 to 1.")};
    return withTrack(project, trackID, [opacity](Track &t) { t.opacity = opacity; });
}

Result<Project> withTrackMagnetic(const Project &project, const QUuid &trackID, bool magnetic)
{
    if (!project.track(trackID))
        return Error {trackVanished()};
    Project next = project;
    // Goes through the project and not through withTrack(), which hands its change a single track.
    next.setMagnetic(trackID, magnetic);
    return next;
}

Result<Project> withTrackRenamed(const Project &project, const QUuid &trackID, const QString &name)
{
    if (!project.track(trackID))
        return Error {trackVanished()};
    // Trimmed before it is cut, so that leading spaces do not use up the longest name.
    const QString trimmed = TextOverlay::limited(trimmedSpacesAndTabs(name), TextLengths::name);
    if (trimmed.isEmpty())
        return Error {refusal::PassedOver {}, QStringLiteral("A track needs a name.")};
    // Capturing by reference is enough, since withTrack() runs the change before it returns.
    return withTrack(project, trackID, [&trimmed](Track &t) { t.name = trimmed; });
}

Result<Project> withoutTrack(const Project &project, const QUuid &trackID, LockedRemoval locked)
{
    const Track *track = project.track(trackID);
    // Tested before the track count, so a project's single track is refused for its lock when it
    // has one. A missing track has no lock to test and goes on.
    if (locked == LockedRemoval::refused && track)
        TRY(requireUnlocked(project, *track));
    // Counted before the removal: with two tracks one may go, with one it may not.
    if (project.tracks.size() < 2)
        return Error {QStringLiteral("A project needs at least one track.")};
    Project next = project;
    next.tracks.removeIf([&trackID](const Track &t) { return t.id == trackID; });
    // The copy keeps the room of the list it came from; every undo step holds one.
    next.tracks.squeeze();
    // Has to follow the removal, so that the audio is held to the timeline of the tracks that
    // remain.
    next.clampAudioToTimeline();
    return next;
}

Result<Project> withTrackMoved(const Project &project, const QUuid &trackID, qsizetype by)
{
    const Track *track = project.track(trackID);
    if (!track)
        return Error {trackVanished()};
    Project next = project;
    next.moveTrack(trackID, by);
    // An unchanged list after a non-zero move means that the track already stood at that end. At
    // index 0 of three tracks, -1 changes nothing and is refused as the top track; at index 1, -5
    // still moves it to index 0 and passes. A move by 0 is no refusal.
    if (by != 0 && next.tracks == project.tracks)
        return Error {refusal::PassedOver {},
                      track->name
                          + (by < 0 ? QStringLiteral(" is already the top track.")
                                    : QStringLiteral(" is already the bottom track."))};
    return next;
}

Result<void> setMuted(AppState &state, const QUuid &trackID, bool muted)
{
    const Project &project = documentState(state).project();
    const QString name
        = (muted ? QStringLiteral("Mute ") : QStringLiteral("Unmute ")) + trackName(project, trackID);
    // A switch has no gesture to wait for, so its live change is ended by the same call.
    return liveAudio(state, withTrackMuted(project, trackID, muted), name, false);
}

Result<void> setSolo(AppState &state, const QUuid &trackID, bool solo)
{
    const Project &project = documentState(state).project();
    const QString name
        = (solo ? QStringLiteral("Solo ") : QStringLiteral("Unsolo ")) + trackName(project, trackID);
    return liveAudio(state, withTrackSolo(project, trackID, solo), name, false);
}

Result<void> setDucks(AppState &state, const QUuid &trackID, bool ducks)
{
    const Project &project = documentState(state).project();
    const QString name
        = (ducks ? QStringLiteral("Duck ") : QStringLiteral("Stop Ducking ")) + trackName(project, trackID);
    return liveAudio(state, withTrackDucking(project, trackID, ducks), name, false);
}

Result<void> setTrackVolume(AppState &state, const QUuid &trackID, float volume, bool editing)
{
    const Project &project = documentState(state).project();
    // A level edit leaves the track's name alone, so each call of one gesture passes the same step
    // name.
    const QString name = trackName(project, trackID) + QStringLiteral(" Level");
    return liveAudio(state, withTrackVolume(project, trackID, volume), name, editing);
}

void applyLiveAudio(AppState &state, const Project &next, const QString &actionName, bool editing)
{
    // Stored before the refresh, which is given only the state and so has to find the new levels
    // there; the other way round it would work from the old ones.
    documentState(state).liveEdit(next, actionName, true);
    state.ports().media.refreshLiveAudio(state);
    // While `editing` is true no step is registered; the call that passes false closes the change.
    if (!editing)
        documentState(state).endLiveEdit(actionName, true);
}

void applyLivePicture(AppState &state, const Project &next, const QString &actionName, bool editing)
{
    // The same order as in applyLiveAudio(): the picture refresh too is given only the state.
    documentState(state).liveEdit(next, actionName, true);
    state.ports().media.refreshLivePicture(state);
    if (!editing)
        documentState(state).endLiveEdit(actionName, true);
}

Result<void> setTrackOpacity(AppState &state, const QUuid &trackID, double opacity, bool editing)
{
    const Project &project = documentState(state).project();
    TRY_LET(const Project next, withTrackOpacity(project, trackID, opacity));
    // The step's name is built before applyLivePicture() stores anything.
    applyLivePicture(state, next, trackName(project, trackID) + QStringLiteral(" Opacity"), editing);
    return {};
}

Result<void> setMagnetic(AppState &state, const QUuid &trackID, bool magnetic)
{
    DocumentState &document = documentState(state);
    const QString name = QStringLiteral("Make ") + trackName(document.project(), trackID)
        + (magnetic ? QStringLiteral(" Magnetic") : QStringLiteral(" Free"));
    // The edit's result is handed over unopened, project or refusal, and the answer of
    // commitEdit() goes back to the caller.
    return document.commitEdit(withTrackMagnetic(document.project(), trackID, magnetic), name);
}

Result<void> renameTrack(AppState &state, const QUuid &trackID, const QString &name)
{
    DocumentState &document = documentState(state);
    return document.commitEdit(withTrackRenamed(document.project(), trackID, name),
                               QStringLiteral("Rename Track"));
}

// The commit drops a selection the removed track held and hands the active track on.
Result<void> removeTrack(AppState &state, const QUuid &trackID, LockedRemoval locked)
{
    DocumentState &document = documentState(state);
    // Read before the commit, after which the project no longer holds the track to take a name
    // from.
    const QString name = QStringLiteral("Delete ") + trackName(document.project(), trackID);
    return document.commitEdit(withoutTrack(document.project(), trackID, locked), name);
}

Result<void> moveTrack(AppState &state, const QUuid &trackID, qsizetype by)
{
    DocumentState &document = documentState(state);
    return document.commitEdit(withTrackMoved(document.project(), trackID, by),
                               QStringLiteral("Reorder Tracks"));
}

Error lockedRefusal(const Track *track)
{
    // A null track gives the same refusal with an empty name.
    return Error {refusal::TrackLocked {track ? track->name : QString()}};
}

Result<void> requireUnlocked(const Project &project, const Track &track)
{
    if (!track.isLocked)
        return {};
    // With the project at hand the refusal carries the track's label besides its name, which
    // lockedRefusal() cannot work out.
    return Error {refusal::TrackLocked {track.name, trackLabel(project, track)}};
}

QString trackLabel(const Project &project, const Track &track)
{
    const QString letter = rawValue(track.kind).left(1);
    qsizetype number = 0;
    for (const Track &other : project.tracks) {
        // Tracks of other kinds do not count: in a list of video, audio, video the last is "v2"
        // and the audio track "a1".
        if (other.kind != track.kind)
            continue;
        ++number;
        if (other.id == track.id)
            return letter + QString::number(number);
    }
    // Reached only for a track whose id the project does not hold; the number is then 1, whatever
    // the list contains.
    return letter + QStringLiteral("1");
}
