/*
 * Settles what a new text leaves open, chooses or makes its track, and commits the result as one
 * step. The window's addText() fills in a request for the general one, which reads the playhead
 * and the default style, has textAddedProject() work on a copy, then selects the clip.
 */
#include "media/clips/AddText.h"

#include "editor/commands/TimelineLimits.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "editor/state/ViewerState.h"
#include "media/Preview.h"
#include "media/StyleStores.h"
#include "model/Try.h"
#include "styles/StyleStore.h"
#include "viewer/PlayerController.h"

namespace {

// The given text track, else (for a hint) the active one, else the first unlocked one; a locked
// track is returned too, for the caller to refuse. Nothing when a new track is wanted.
Result<std::optional<QUuid>> chosenTrack(const Project &project, const PlacedText &text,
                                         const std::optional<Track> &active)
{
    if (const Track *track = text.trackID ? project.track(*text.trackID) : nullptr) {
        if (track->kind == TrackKind::text)
            return std::optional(track->id);
        if (text.named == NamedTrack::required)
            return Error {track->name + QStringLiteral(" is not a text track.")};
    }
    // The active track has to belong to `project`, since textAddedProject() dereferences its
    // lookup of this id.
    if (text.named == NamedTrack::hint && active && active->kind == TrackKind::text)
        return std::optional(active->id);
    // Locked tracks are passed over here because nobody asked for them: with one locked and one
    // open text track the open one is taken, with the locked one alone a new track is made.
    for (const Track &track : project.tracks) {
        if (track.kind == TrackKind::text && !track.isLocked)
            return std::optional(track.id);
    }
    return std::optional<QUuid>();
}

} // namespace

Result<ProjectEdit<Placement>> textAddedProject(const Project &project, const PlacedText &text,
                                                const std::optional<Track> &active)
{
    Project next = project;
    TRY_LET(const std::optional<QUuid> chosen, chosenTrack(next, text, active));
    // Added to the copy, so a later refusal drops the new track too.
    const QUuid target = chosen ? *chosen : next.addTrack(TrackKind::text);
    // Copied because place() changes `next`, and the name is still needed if it finds no room.
    const Track track = *next.track(target);
    TRY(requireUnlocked(next, track));
    const std::optional<QUuid> placed
        = next.place(Clip::newText(text.overlay, text.length), target, text.time);
    if (!placed)
        return Error {refusal::NoRoom {refusal::NoRoom::For::text, track.name, text.time}};
    TRY(endsWithinTimeline(next, *placed));
    return ProjectEdit<Placement> {std::move(next), Placement {*placed, text.time}};
}

Result<Placement> addText(AppState &state, const NewText &text)
{
    // value_or() evaluates its argument either way, so the playhead and the default style are read
    // even when the caller gave both.
    const PlacedText placed {text.trackID, text.time.value_or(preview(state).player.currentTime()),
                             text.overlay.value_or(TextOverlay {QStringLiteral("Your text"),
                                                                textStyles(state).defaultStyle(), 0.5, 0.5}),
                             text.length, text.named};
    // A refused edit returns from here, which leaves the selection alone.
    TRY_LET(const Placement made,
            documentState(state).commitEdit(textAddedProject(documentState(state).project(), placed,
                                                             selectionState(state).activeTrackValue()),
                                            QStringLiteral("Add Text"), std::nullopt, false));
    selectionState(state).select(made.clipID);
    return made;
}

Result<void> addText(AppState &state, const std::optional<QUuid> &trackID, std::optional<double> time)
{
    NewText text;
    // `named` stays a hint, so a track of another kind gives way instead of being refused.
    text.trackID = trackID;
    text.time = time;
    TRY_LET(const Placement made, addText(state, text));
    viewerState(state).textFocusClip.set(made.clipID);
    return {};
}
