#pragma once

// The clip commands: split, delete, the range sheet and slip, detach, copy and paste, duplicate,
// nudge, volume and framing, fill, reset and the canvas ratio. They act on the selected clip or
// caption bar, or on the canvas. Volume and framing take the live routes (TrackCommands.h), by the
// rules of AdjustCommand.h: the project is stored at once and one step is registered when the
// change ends; the rest commit with a rebuild, each one named step. A command that makes a clip selects it; a
// refusal leaves the project as it was and returns the sentence saying why, or the command changes nothing
// silently.
//
// Threads: main thread, like the state.

#include "editor/EditRoad.h"
#include "model/AspectPreset.h"
#include "model/ClipTransform.h"
#include "model/Project.h"
#include "model/Result.h"

#include <QUuid>

#include <optional>

class AppState;

// Where a cut goes: the clip under `at` on the first unlocked track of the preferred clip's, the
// fallback, then the video tracks from the bottom up (Project::split()).
struct ClipSplit
{
    std::optional<QUuid> preferring;
    std::optional<QUuid> fallbackTrack;
    double at = 0;
};

// Cuts a clip in two as one "Split Clip" step; returns the right-hand piece, the left one keeping
// the id. The window sends the playhead to the cut, selects the piece and leaves "Could not split
// there." unsaid when no clip can be cut; the command line, which names its clip, is told so, and
// told when the cut would leave that clip less than 0.1 s on a side.
Result<std::optional<QUuid>> splitClip(AppState &state, const ClipSplit &split, EditRoad road);
// The selected clip when it covers the playhead, else the one on the active track; "Could not
// split there." when no clip can be cut, which the window leaves unsaid.
Result<void> splitAtPlayhead(AppState &state);
// The selected caption bar, else the selected clip.
Result<void> deleteSelection(AppState &state);
// Removes the clip, refused on a locked track; the selection goes with it, and a playhead past the
// new end comes back to it. The menu's Delete and the command line's clip_remove.
Result<void> deleteClip(AppState &state, const QUuid &clipID);
// The selected clip plays sound of its own: a clip of an audio track, or a video whose loaded
// media has a sound track.
bool selectedClipHasAudio(const AppState &state);
// Selects the clip and opens the source-range sheet for it.
Result<void> editRange(AppState &state, const QUuid &clipID);
// Whether the clip's range may slide: it plays a file and its track is unlocked. A clip that is
// not in the project may.
Result<void> maySlip(const Project &project, const QUuid &clipID, EditRoad road);
// Slides the range the clip plays to start at `toSourceStart`, within its file, as one "Edit
// Range" step that sends the playhead to the clip; a shift of at most the time tolerance commits
// nothing. Returns maySlip()'s refusal, which the window's range sheet leaves unsaid.
Result<void> slipClip(AppState &state, const QUuid &clipID, double toSourceStart, EditRoad road);
// Moves the selected video clip's sound onto a new audio track of its own.
Result<void> detachAudio(AppState &state);
void copySelection(AppState &state);
Result<void> paste(AppState &state);
// A copy of the bar right after it, as one "Duplicate Bar" step: the copy's id, or "No room after
// this bar to duplicate it.". The selection stays as it is.
Result<QUuid> duplicateBar(AppState &state, const QUuid &barID, const QUuid &trackID);
// A copy of the clip right after it on its track, as one "Duplicate" step: the copy's id, none for
// a clip that is not there, or the refusal (a locked track, "No room to duplicate <name>."). The
// selection stays as it is.
Result<std::optional<QUuid>> duplicateClip(AppState &state, const QUuid &clipID, EditRoad road);
// The selected caption bar, else the selected clip; the copy becomes the selection.
Result<void> duplicateSelection(AppState &state);
Result<void> nudgeSelection(AppState &state, double seconds);
// Clamped to 0...1.5.
void setSelectedClipVolume(AppState &state, float volume, bool editing);
// Scale limited to 0.05...8, crops to 0...0.45.
void setSelectedTransform(AppState &state, ClipTransform transform, bool editing);
// Scales the selected video so that its picture covers the canvas.
void fillSelected(AppState &state);
void resetSelectedTransform(AppState &state);
void setAspect(AppState &state, AspectPreset aspect);
