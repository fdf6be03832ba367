// Selecting a caption bar, which also brings the playhead onto it, and the active subtitles track.

#include "CaptionCommands.h"

#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "editor/state/ViewerState.h"
#include "media/Preview.h"
#include "viewer/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

double captionSeekTime(const CaptionBar &bar)
{
    constexpr double frame = 1.0 / 30;
    // 30 × 8.3 is 249.00000000000003 in doubles: a start on a thirtieth must not round up a frame.
    const double frames = 30 * bar.start;
    const double nearest = std::round(frames);
    // The tolerance grows with the frame number, as the rounding error of a double does. For 8.3
    // the difference is far below it, so frame 249 is kept instead of 250.
    const double tolerance = 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::abs(frames));
    const double first = std::abs(frames - nearest) <= tolerance ? nearest : std::ceil(frames);
    // A bar from 1.01 to 3 gives frame 31, about 1.033. A bar from 1.01 to 1.02 ends before that
    // frame, so its own start is used.
    return std::min(std::max(bar.start, bar.end - frame), first / 30);
}

void selectCaption(AppState &state, const QUuid &barID, const QUuid &trackID)
{
    const Track *track = documentState(state).project().track(trackID);
    const CaptionBar *found = track && track->subtitles ? track->subtitles->bar(barID) : nullptr;
    if (!found)
        return;
    // The pointer leads into the project's data, so the bar is copied before the state changes
    // below.
    const CaptionBar bar = *found;
    selectionState(state).selection.set(std::nullopt);
    viewerState(state).cropMode.set(false);
    selectionState(state).selectedCaption.set(bar.id);
    selectionState(state).activeTrack.set(trackID);
    selectionState(state).showTrackPanel.set(true);
    // A playhead already inside the bar stays where it is.
    if (!bar.shows(preview(state).player.currentTime()))
        preview(state).seek(captionSeekTime(bar));
}

std::optional<Track> activeSubtitleTrack(const AppState &state)
{
    std::optional<Track> track = selectionState(state).activeTrackValue();
    if (track && track->kind == TrackKind::subtitles)
        return track;
    return std::nullopt;
}
