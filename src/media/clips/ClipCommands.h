#pragma once

// The clip commands: split, delete, the range sheet and slip, detach, copy and paste, duplicate,
// nudge, volume and framing, fill, reset and the canvas ratio. They act on the selected clip or
// caption bar, or on the canvas.
//
// Each edit is a pure function first: the project and what the command reads from the state (the
// playhead, the clipboard, the media's size) in, the new project and what it made out, or the
// refusal. The command stores it: volume and framing on the live routes (TrackCommands.h), by the
// rules of AdjustCommand.h, where the project is stored at once and one step is registered when the
// change ends; the rest through one commit with a rebuild, each one named step. A command that
// makes a clip selects it; a refusal leaves the project as it was and returns the sentence saying
// why, or the command changes nothing silently.
//
// Threads: main thread for the commands; the edits are plain functions over values.

#include "editor/state/EditorValues.h"
#include "editor/state/ProjectEdit.h"
#include "model/Result.h"
#include "model/project/AspectPreset.h"
#include "model/project/ClipTransform.h"
#include "model/project/Project.h"

#include <QSizeF>
#include <QUuid>

#include <optional>

class AppState;

// Where a cut goes: the clip under `at` on the first unlocked track of the preferred clip's, the
// fallback, then the video tracks from the bottom up (Project::split()); with `onlyPreferred`, the
// preferred clip alone, as the command line names the clip it cuts.
struct ClipSplit
{
    std::optional<QUuid> preferring;
    std::optional<QUuid> fallbackTrack;
    double at = 0;
    bool onlyPreferred = false;
};

// The pure edits.

// The project with the clip cut in two, the left piece keeping the id; made: the right-hand piece.
// "Could not split there." (refusal::PassedOver) when no clip can be cut. A cut of the preferred
// clip alone is refused the clip of a locked track and a cut that would leave the clip less than
// 0.1 s on a side.
Result<ProjectEdit<QUuid>> splitProject(const Project &project, const ClipSplit &split);
// The project without the clip, refused on a locked track; as it is for a clip that is not in it.
Result<Project> withoutClip(const Project &project, const QUuid &clipID);
// The clip playing its file from `toSourceStart`, held within the file (Project::slipClip()), after
// maySlip(); as it is for a clip that is not in it, a start that is not a number or a shift of at
// most the time tolerance.
Result<Project> slippedProject(const Project &project, const QUuid &clipID, double toSourceStart);
// What detaching a clip's sound made.
struct DetachedSound
{
    QUuid clip;
    QUuid track;
};
// The media clip's sound as a clip of its own on a new audio track named "Audio · <media>", which
// does not duck, and the picture silenced; refused on a locked track. The caller knows whether the
// media has sound; made: nothing for a clip that is not a media clip of a video track.
Result<ProjectEdit<std::optional<DetachedSound>>> detachedProject(const Project &project,
                                                                  const QUuid &clipID);
// A copy of the clipboard's clip, with a new id, at the nearest room to `at` on the preferred
// track of its kind (Project::preferredTrack()), or on a new one; its media comes along when the
// project lacks it. Refused without room: "No room to paste at the playhead."; made: the copy.
Result<ProjectEdit<QUuid>> pastedProject(const Project &project, const CopiedClip &copied,
                                         const std::optional<QUuid> &activeTrack, double at);
// A copy of the clip right after it on its track; made: the copy's id, none for a clip that is
// not there. Refused on a locked track and without room: "No room to duplicate <name>.".
Result<ProjectEdit<std::optional<QUuid>>> duplicatedProject(const Project &project, const QUuid &clipID);
// The clip moved by `seconds` to the nearest room on its free track (never before 0). Refused on
// a locked or a magnetic track; as it is without room, for a clip that is not there or a shift that
// is not a number.
Result<Project> nudgedProject(const Project &project, const QUuid &clipID, double seconds);
// The clip's framing scaled so that a picture of `mediaSize` covers the canvas, centred, by the
// rules of adjustedProject(); an empty size keeps the scale at 1.
Result<Project> filledProject(const Project &project, const QUuid &clipID, QSizeF mediaSize);
// The clip's framing back to the identity, by the rules of adjustedProject().
Result<Project> resetProject(const Project &project, const QUuid &clipID);
Project withAspect(Project project, AspectPreset aspect);

// The commands.

// Cuts a clip in two as one "Split Clip" step, the playhead and the selection left where they are;
// returns the right-hand piece, the left one keeping the id.
Result<QUuid> splitClip(AppState &state, const ClipSplit &split);
// The selected clip when it covers the playhead, else the one on the active track, cut as one "Split
// Clip" step that selects the right-hand piece.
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
Result<void> maySlip(const Project &project, const QUuid &clipID);
// Slides the range the clip plays to start at `toSourceStart`, within its file, as one "Edit
// Range" step that sends the playhead to the clip; a shift of at most the time tolerance commits
// nothing. Returns maySlip()'s refusal.
Result<void> slipClip(AppState &state, const QUuid &clipID, double toSourceStart);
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
Result<std::optional<QUuid>> duplicateClip(AppState &state, const QUuid &clipID);
// The selected caption bar, else the selected clip; the copy becomes the selection.
Result<void> duplicateSelection(AppState &state);
Result<void> nudgeSelection(AppState &state, double seconds);
// Clamped to 0...kMaxClipVolume.
void setSelectedClipVolume(AppState &state, float volume, bool editing);
// Limited as ClipTransform::clamp limits a framing.
void setSelectedTransform(AppState &state, ClipTransform transform, bool editing);
// Scales the selected video so that its picture covers the canvas.
void fillSelected(AppState &state);
void resetSelectedTransform(AppState &state);
void setAspect(AppState &state, AspectPreset aspect);
