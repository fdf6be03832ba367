#pragma once

// The track commands: the switches (mute, solo, duck, hide, lock), level and opacity, free or
// magnetic, rename and remove, for every kind of track (adding one is AddTrackCommand.h).
//
// Mute, solo, duck and level take the live audio route, opacity the live picture route: the
// project is stored at once, only the player item's audio mix or video composition is swapped, and
// one step is registered when the change ends. The rest commit, each one named step, with a rebuild
// where the picture changes. A track that isn't there changes nothing.
//
// Refusals: in the window none refuses a locked track and values that are not finite are ignored.
// The command line, which names the track and the value, is refused what the window never offers:
// a locked track's removal, an audio track's hiding, an opacity outside 0...1. A refusal returns
// its sentence and leaves the project, the history and any live change as they were.
//
// Threads: main thread, like the state.

#include "EditRoad.h"
#include "model/Result.h"
#include "model/Track.h"

#include <QString>
#include <QUuid>

#include <optional>

class AppState;
struct Project;

void setMuted(AppState &state, const QUuid &trackID, bool muted);
void setSolo(AppState &state, const QUuid &trackID, bool solo);
void setDucks(AppState &state, const QUuid &trackID, bool ducks);
// Stored as given, unclamped.
void setTrackVolume(AppState &state, const QUuid &trackID, float volume, bool editing);
// Video tracks only: "Only video tracks have an opacity.", which the window leaves unsaid. The
// window clamps the value to 0...1; the command line is refused one outside it: "opacity is 0 to 1.".
Result<void> setTrackOpacity(AppState &state, const QUuid &trackID, double opacity, bool editing,
                             EditRoad road);
// Any kind of track in the window; only hiding or showing a video track rebuilds the preview. The
// command line is refused an audio track, whose sound a hide would not stop.
Result<void> setHidden(AppState &state, const QUuid &trackID, bool hidden, EditRoad road);
void setLocked(AppState &state, const QUuid &trackID, bool locked);
void setMagnetic(AppState &state, const QUuid &trackID, bool magnetic);
// Spaces and tabs are trimmed from both ends; a name left empty is ignored.
void renameTrack(AppState &state, const QUuid &trackID, const QString &name);
// Refused while the project has a single track; the command line is refused a locked track first
// (lockedRefusal()), which the window removes.
Result<void> removeTrack(AppState &state, const QUuid &trackID, EditRoad road);
// Moves the track `by` places (negative: towards the top layer), held within the list, as one
// "Reorder Tracks" step; a move that cannot happen registers none.
void moveTrack(AppState &state, const QUuid &trackID, qsizetype by);

// Stores `next` as a live change and swaps the player item's audio mix (refreshLiveAudio(),
// MediaSeams.h); `editing` false ends the change with one step named `actionName`.
void applyLiveAudio(AppState &state, const Project &next, const QString &actionName, bool editing);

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
