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
// inside the timeline all the same. In the window none refuses a locked track. The command line,
// which names the track and the value, is refused what the window never offers: a locked track's
// removal, an audio track's hiding, an opacity outside 0...1. A refusal returns its sentence and
// leaves the project, the history and any live change as they were; the window leaves unsaid what
// its controls cannot ask for (an unknown track, an empty name, a move past the end of the list).
//
// Threads: main thread for the commands; the edits are plain functions over values.

#include "editor/commands/EditRoad.h"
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
// refused when nothing is left: "A track needs a name.".
Result<Project> withTrackRenamed(const Project &project, const QUuid &trackID, const QString &name);
// Any track, locked or not; audio is kept inside the timeline after it.
Result<Project> withTrackMagnetic(const Project &project, const QUuid &trackID, bool magnetic);
Result<Project> withTrackLocked(const Project &project, const QUuid &trackID, bool locked);
// Any kind of track in the window; the command line is refused an audio track, whose sound a hide
// would not stop: "Audio tracks cannot be hidden; mute them instead.".
Result<Project> withTrackHidden(const Project &project, const QUuid &trackID, bool hidden, EditRoad road);
// Video tracks only: "Only video tracks have an opacity.". The window's value is clamped to 0...1;
// the command line is refused one outside it, and either road one that is not a number: "opacity
// is 0 to 1.".
Result<Project> withTrackOpacity(const Project &project, const QUuid &trackID, double opacity, EditRoad road);
Result<Project> withTrackMuted(const Project &project, const QUuid &trackID, bool muted);
Result<Project> withTrackSolo(const Project &project, const QUuid &trackID, bool solo);
// A value outside 0 to kMaxTrackVolume, or not a number, is refused: "volume is 0 to 1.5.".
Result<Project> withTrackVolume(const Project &project, const QUuid &trackID, float volume);
Result<Project> withTrackDucking(const Project &project, const QUuid &trackID, bool ducks);
// Moves the track `by` places (negative: towards the top layer), held within the list. Refused
// when the track is already at that end: "NAME is already the top track." ("... bottom track.").
Result<Project> withTrackMoved(const Project &project, const QUuid &trackID, qsizetype by);
// Refused while the project has a single track: "A project needs at least one track."; the command
// line is refused a locked track first (lockedRefusal()). Audio is kept inside the timeline after
// it, also when the track was not there.
Result<Project> withoutTrack(const Project &project, const QUuid &trackID, EditRoad road);

// The commands, each the edit above stored under its step name: "Mute NAME" or "Unmute NAME",
// "Solo"/"Unsolo", "Duck"/"Stop Ducking", "NAME Level", "NAME Opacity", "Hide"/"Show",
// "Lock"/"Unlock", "Make NAME Magnetic"/"Free", "Rename Track", "Reorder Tracks", "Delete NAME".
// `editing` keeps a live change open for the next call of the same gesture.

Result<void> setMuted(AppState &state, const QUuid &trackID, bool muted);
Result<void> setSolo(AppState &state, const QUuid &trackID, bool solo);
Result<void> setDucks(AppState &state, const QUuid &trackID, bool ducks);
Result<void> setTrackVolume(AppState &state, const QUuid &trackID, float volume, bool editing);
Result<void> setTrackOpacity(AppState &state, const QUuid &trackID, double opacity, bool editing,
                             EditRoad road);
// Only hiding or showing a video track rebuilds the preview.
Result<void> setHidden(AppState &state, const QUuid &trackID, bool hidden, EditRoad road);
Result<void> setLocked(AppState &state, const QUuid &trackID, bool locked);
Result<void> setMagnetic(AppState &state, const QUuid &trackID, bool magnetic);
Result<void> renameTrack(AppState &state, const QUuid &trackID, const QString &name);
Result<void> removeTrack(AppState &state, const QUuid &trackID, EditRoad road);
Result<void> moveTrack(AppState &state, const QUuid &trackID, qsizetype by);

// Stores `next` as a live change and swaps the player item's audio mix (MediaPort::refreshLiveAudio(),
// editor/seams/EditorPorts.h); `editing` false ends the change with one step named `actionName`.
void applyLiveAudio(AppState &state, const Project &next, const QString &actionName, bool editing);
// The same for the picture: swaps the player item's video composition (MediaPort::refreshLivePicture()).
void applyLivePicture(AppState &state, const Project &next, const QString &actionName, bool editing);

// The refusal of every edit of a locked track, the one rule of locked tracks on every road. The
// window names `track` (or an unknown one) and points to its header, panel and menu; the command
// line also gives the `reference` its calls use and points to its own way out, track_set.
Error lockedRefusal(const Track *track, const std::optional<QString> &reference = std::nullopt);
// Refused with lockedRefusal() when the track is locked, worded for the road: the command line
// gives the track's trackLabel().
Result<void> requireUnlocked(const Project &project, const Track &track, EditRoad road);
// How the command line refers to a track: its kind's first letter and its number among the tracks
// of its kind, "v1", "a2".
QString trackLabel(const Project &project, const Track &track);
