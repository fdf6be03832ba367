#pragma once

// The commands of on-screen texts: adding a text (the default one from the window, the command
// line's words and look from text_add) and the one road by which a text's
// words, centre or look change, with its family of named edits. Every change is stored at once as
// a live edit without a rebuild (the preview draws texts over the picture) and becomes one step
// when `editing` is false. Centres are kept within -0.25...1.25 and font sizes within 8...240;
// numbers that are not finite are refused (model/overlays/TextLimits.h). A clip that is missing or
// no text changes nothing; a locked track is refused, its sentence returned.
//
// Threads: main thread, like the state.

#include "editor/commands/NamedTrack.h"
#include "editor/commands/Placement.h"
#include "editor/commands/ProjectEdit.h"
#include "model/Result.h"
#include "model/overlays/CaptionStyle.h"
#include "model/overlays/TextOverlay.h"
#include "model/project/Clip.h"
#include "model/project/Project.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class AppState;

std::optional<Clip> selectedTextClip(const AppState &state);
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
Result<void> updateText(AppState &state, const QUuid &clipID, const QString &actionName, bool editing,
                        const std::function<void(TextOverlay &)> &change);
Result<void> setTextPosition(AppState &state, const QUuid &clipID, double x, double y);
Result<void> centerText(AppState &state, const QUuid &clipID);
Result<void> setTextContent(AppState &state, const QUuid &clipID, const QString &words, bool editing);
Result<void> updateTextStyle(AppState &state, const QUuid &clipID, const QString &actionName, bool editing,
                             const std::function<void(CaptionStyle &)> &change);
// Takes the centre and look of `overlay`; the clip keeps its words.
Result<void> setTextOverlay(AppState &state, const QUuid &clipID, const TextOverlay &overlay, bool resizing,
                            bool editing);
