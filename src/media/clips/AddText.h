#pragma once

// Adding a text, by the window (the default "Your text" for 3 seconds in the default favourite's
// look, centred) or by the command line (its words, look and length from text_add): on a text
// track chosen for the user, made when there is none. One step takes back the clip and a track
// made for it.
//
// Threads: main thread, like the state.

#include "editor/commands/NamedTrack.h"
#include "editor/state/ProjectEdit.h"
#include "media/clips/Placement.h"
#include "model/Result.h"
#include "model/overlays/TextOverlay.h"
#include "model/project/Project.h"

#include <QUuid>

#include <optional>

class AppState;

// What a new text asks for; an absent value takes the command's default.
struct NewText
{
    // A text track, else (for a hint) the active one when it is a text track, else the first
    // unlocked one, else a new one.
    std::optional<QUuid> trackID;
    // Else the playhead.
    std::optional<double> time;
    // Else "Your text" in the default favourite's look, centred.
    std::optional<TextOverlay> overlay;
    double length = 3;
    NamedTrack named = NamedTrack::hint;
};

// A new text with every value settled: its time and words no longer wait for the playhead or the
// default look.
struct PlacedText
{
    std::optional<QUuid> trackID;
    double time = 0;
    TextOverlay overlay;
    double length = 3;
    NamedTrack named = NamedTrack::hint;
};

// The project with the text put where Project::place() finds room on its track (chosen as
// NewText::trackID says, `active` being the state's active track), with a text track made for it
// when there is none to take. A required track of another kind is refused ("NAME is not a text
// track."); a hint then gives way. Refused too: a locked track, no room (refusal::NoRoom), an end
// past the timeline's.
Result<ProjectEdit<Placement>> textAddedProject(const Project &project, const PlacedText &text,
                                                const std::optional<Track> &active);
// Commits textAddedProject() as one "Add Text" step, the time and words not given taken from the
// playhead and the default favourite's look, and selects the text.
Result<Placement> addText(AppState &state, const NewText &text);
// The window's text: "Your text" for 3 s on the given text track, else its own choice; at `time`,
// else the playhead; the text then has the focus, for typing its words.
Result<void> addText(AppState &state, const std::optional<QUuid> &trackID = std::nullopt,
                     std::optional<double> time = std::nullopt);
