// Adding a default text: "Your text" for 3 seconds in the default favourite's look, centred, on a
// text track chosen for the user, made when there is none. One step takes back the clip and a
// track made for it.

#include "TextCommands.h"

#include "editor/AppState.h"
#include "editor/Preview.h"
#include "editor/StyleStores.h"
#include "editor/TrackCommands.h"
#include "editor/ViewerState.h"
#include "styles/StyleStore.h"
#include "viewer/PlayerController.h"

namespace {

constexpr double kNewTextLength = 3.0;

// The given text track, else the active one, else the first unlocked one; a locked track is
// returned too, for the caller to refuse. Nothing when a new track is wanted.
std::optional<QUuid> chosenTrack(const Project &project, const std::optional<QUuid> &given,
                                 const std::optional<Track> &active)
{
    if (given) {
        if (const Track *track = project.track(*given); track && track->kind == TrackKind::text)
            return track->id;
    }
    if (active && active->kind == TrackKind::text)
        return active->id;
    for (const Track &track : project.tracks) {
        if (track.kind == TrackKind::text && !track.isLocked)
            return track.id;
    }
    return std::nullopt;
}

Clip newText(const CaptionStyle &style)
{
    return Clip::newText(TextOverlay {QStringLiteral("Your text"), style, 0.5, 0.5}, kNewTextLength);
}

} // namespace

Result<void> addText(AppState &state, const std::optional<QUuid> &trackID, std::optional<double> time)
{
    Project next = state.project();
    const std::optional<QUuid> chosen = chosenTrack(next, trackID, state.activeTrackValue());
    const QUuid target = chosen ? *chosen : next.addTrack(TrackKind::text);
    const Track &track = *next.track(target);
    if (track.isLocked)
        return lockedRefusal(&track);
    const QString trackName = track.name;
    const double at = time ? *time : preview(state).player.currentTime();
    const std::optional<QUuid> placed = next.place(newText(textStyles(state).defaultStyle()), target, at);
    if (!placed)
        return Error {QStringLiteral("No room on ") + trackName + QStringLiteral(" for text here.")};
    state.commit(next, QStringLiteral("Add Text"), std::nullopt, false);
    state.select(*placed);
    viewerState(state).textFocusClip.set(*placed);
    return {};
}
