#pragma once

// Placeholders ("slots"): adding, naming and noting them, the one under the playhead, filling one
// with a clip dragged onto it, and the replacement question that this and the import ask. Each
// edit is one named step; a refusal returns the sentence saying why, or nothing changes silently.
//
// Threads: main thread; a replacement waits for its question and then works on the project as it
// is by then.

#include "editor/commands/NamedTrack.h"
#include "editor/state/ProjectEdit.h"
#include "media/clips/Placement.h"
#include "media/clips/ReplaceQuestion.h"
#include "model/Result.h"
#include "model/project/Project.h"
#include "model/project/Track.h"

#include <QCoroTask>
#include <QString>
#include <QUuid>

#include <optional>

class AppState;

// What a new slot asks for; an absent value takes the command's default.
struct NewPlaceholder
{
    // Else the first unlocked video track; as a hint, the active track before it.
    std::optional<QUuid> trackID;
    // Else the end of the track.
    std::optional<double> time;
    // Else "Placeholder", then "Placeholder 2" and on.
    std::optional<QString> name;
    double length = 3;
    NamedTrack named = NamedTrack::hint;
};

// The track a new slot goes on, refused when locked, refusal::NoMediaTrack when there is none. A
// required track must hold media ("Placeholders go on video or audio tracks."), else the first
// unlocked video track is taken; a hint is taken when it holds media, else the active track when
// it does, else the first unlocked video track.
Result<Track> placeholderTrack(const AppState &state, const std::optional<QUuid> &trackID, NamedTrack named);
// The same over a project, `active` being the state's active track.
Result<Track> placeholderTrack(const Project &project, const std::optional<QUuid> &trackID,
                               const std::optional<Track> &active, NamedTrack named);
// The project with the slot on placeholderTrack() where Project::place() finds room: at its time,
// else the end of that track.
Result<ProjectEdit<Placement>> placeholderAddedProject(const Project &project, const NewPlaceholder &slot,
                                                       const std::optional<Track> &active);
// Commits placeholderAddedProject() as one "Add Placeholder" step and selects it.
Result<Placement> addPlaceholder(AppState &state, const NewPlaceholder &slot);
// The window's slot: 3 seconds on the given track, else the active one, else the first unlocked
// video track; at the given time, else the playhead.
Result<void> addPlaceholder(AppState &state, const std::optional<QUuid> &trackID = std::nullopt,
                            std::optional<double> time = std::nullopt);
// Spaces and tabs are trimmed, line breaks kept; locked tracks are no obstacle.
void renamePlaceholder(AppState &state, const QUuid &clipID, const QString &name);
// Trimmed of spaces and line breaks; an empty note removes it.
void setPlaceholderNote(AppState &state, const QUuid &clipID, const QString &note);
// The name of the slot shown on top over the frame at `playhead` (at its overlayMoment()).
std::optional<QString> currentPlaceholder(const AppState &state, double playhead);
// Moves a clip dragged onto a slot into it (ReplaceCommand.h), after the question when one is
// needed, and selects the slot.
QCoro::Task<Result<void>> replacePlaceholder(AppState &state, QUuid placeholderID, QUuid sourceClipID);
// Asks through the dialog service only when the answer is not obvious.
QCoro::Task<ReplaceChoice> askReplacement(AppState &state, ReplaceQuestion question);
