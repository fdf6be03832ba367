#pragma once

// The track commands: the switches (mute, solo, duck, hide, lock), level and opacity, free or
// magnetic, rename, move and remove, for every kind of track (adding one is AddTrackCommand.h).
//
// Each one is a pure edit (the project, the track and the value in; the new project or the refusal
// out) and a command that stores it. Mute, solo, duck and level take the live audio route, opacity
// the live picture route: the project is stored at once, only the player item's audio mix or video
// composition is swapped, and one step is registered when the change ends. The rest commit, each
// one named step, with a rebuild where the picture changes. A value that changes nothing stores
// nothing.
//
// Refusals: a track that isn't there ("Track vanished."), except for removal, which keeps audio
// inside the timeline all the same; an audio track's hiding and an opacity outside 0...1, which the
// window's controls never ask for. None refuses a locked track but its removal where the caller
// says so (LockedRemoval). A refusal returns its sentence and leaves the project, the history and
// any live change as they were; a move past the end of the list and an empty name are
// refusal::PassedOver.
//
// Threads: main thread for the commands; the edits are plain functions over values.

#include "model/Result.h"
#include "model/project/Project.h"
#include "model/project/Track.h"

#include <QString>
#include <QUuid>

#include <optional>

class AppState;

// "Track vanished.": the refusal of an edit of a track that is not there, on every road.
QString trackVanished();

// The pure edits, in the order the command line applies them.

// Spaces and tabs are trimmed from both ends and the name is cut to the longest a name may be;
// refused when nothing is left: "A track needs a name." (refusal::PassedOver: the window's field
// shows the old name again).
Result<Project> withTrackRenamed(const Project &project, const QUuid &trackID, const QString &name);
// Any track, locked or not; audio is kept inside the timeline after it.
Result<Project> withTrackMagnetic(const Project &project, const QUuid &trackID, bool magnetic);
Result<Project> withTrackLocked(const Project &project, const QUuid &trackID, bool locked);
// Refused an audio track, whose sound a hide would not stop: "Audio tracks cannot be hidden; mute
// them instead.".
Result<Project> withTrackHidden(const Project &project, const QUuid &trackID, bool hidden);
// Video tracks only: "Only video tracks have an opacity."; a value outside 0...1 or not a number is
// refused: "opacity is 0 to 1.".
Result<Project> withTrackOpacity(const Project &project, const QUuid &trackID, double opacity);
Result<Project> withTrackMuted(const Project &project, const QUuid &trackID, bool muted);
Result<Project> withTrackSolo(const Project &project, const QUuid &trackID, bool solo);
// A value outside 0 to kMaxTrackVolume, or not a number, is refused: "volume is 0 to 1.5.".
Result<Project> withTrackVolume(const Project &project, const QUuid &trackID, float volume);
Result<Project> withTrackDucking(const Project &project, const QUuid &trackID, bool ducks);
// Moves the track `by` places (negative: towards the top layer), held within the list. Refused
// when the track is already at that end: "NAME is already the top track." ("... bottom track."),
// as refusal::PassedOver.
Result<Project> withTrackMoved(const Project &project, const QUuid &trackID, qsizetype by);
// Whether a locked track's removal is refused: the window's menus delete one with its lock in view;
// the command line, which names a track by its reference, must unlock it first.
enum class LockedRemoval { refused, allowed };
// Refused while the project has a single track: "A project needs at least one track.", and a locked
// track first where `locked` says so (lockedRefusal()). Audio is kept inside the timeline after it,
// also when the track was not there.
Result<Project> withoutTrack(const Project &project, const QUuid &trackID, LockedRemoval locked);

// The commands, each the edit above stored under its step name: "Mute NAME" or "Unmute NAME",
// "Solo"/"Unsolo", "Duck"/"Stop Ducking", "NAME Level", "NAME Opacity", "Hide"/"Show",
// "Lock"/"Unlock", "Make NAME Magnetic"/"Free", "Rename Track", "Reorder Tracks", "Delete NAME".
// `editing` keeps a live change open for the next call of the same gesture.

Result<void> setMuted(AppState &state, const QUuid &trackID, bool muted);
Result<void> setSolo(AppState &state, const QUuid &trackID, bool solo);
Result<void> setDucks(AppState &state, const QUuid &trackID, bool ducks);
Result<void> setTrackVolume(AppState &state, const QUuid &trackID, float volume, bool editing);
Result<void> setTrackOpacity(AppState &state, const QUuid &trackID, double opacity, bool editing);
// Only hiding or showing a video track rebuilds the preview.
Result<void> setHidden(AppState &state, const QUuid &trackID, bool hidden);
Result<void> setLocked(AppState &state, const QUuid &trackID, bool locked);
Result<void> setMagnetic(AppState &state, const QUuid &trackID, bool magnetic);
Result<void> renameTrack(AppState &state, const QUuid &trackID, const QString &name);
Result<void> removeTrack(AppState &state, const QUuid &trackID, LockedRemoval locked);
Result<void> moveTrack(AppState &state, const QUuid &trackID, qsizetype by);

// Stores `next` as a live change and swaps the player item's audio mix (MediaPort::refreshLiveAudio(),
// editor/ports/EditorPorts.h); `editing` false ends the change with one step named `actionName`.
void applyLiveAudio(AppState &state, const Project &next, const QString &actionName, bool editing);
// The same for the picture: swaps the player item's video composition (MediaPort::refreshLivePicture()).
void applyLivePicture(AppState &state, const Project &next, const QString &actionName, bool editing);

// The refusal of every edit of a locked track (refusal::TrackLocked), the one rule of locked tracks
// on every road, for a track known without its project (or an unknown one).
Error lockedRefusal(const Track *track);
// Refused with refusal::TrackLocked when the track is locked, with the track's trackLabel() for the
// command line to name it by.
Result<void> requireUnlocked(const Project &project, const Track &track);
// How the command line refers to a track: its kind's first letter and its number among the tracks
// of its kind, "v1", "a2".
QString trackLabel(const Project &project, const Track &track);
