// Selecting a caption bar, which also brings the playhead onto it, and the active subtitles track.

#include "CaptionCommands.h"

#include "editor/AppState.h"
#include "viewer/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace {

// The first thirtieth of a second at or after the bar's start, but never later than a thirtieth
// before its end, nor before its start.
double entryTime(const CaptionBar &bar)
{
    constexpr double frame = 1.0 / 30;
    return std::min(std::max(bar.start, bar.end - frame), std::ceil(30 * bar.start) / 30);
}

} // namespace

void selectCaption(AppState &state, const QUuid &barID, const QUuid &trackID)
{
    const Track *track = state.project().track(trackID);
    const CaptionBar *found = track && track->subtitles ? track->subtitles->bar(barID) : nullptr;
    if (!found)
        return;
    const CaptionBar bar = *found;
    state.selection.set(std::nullopt);
    state.cropMode.set(false);
    state.selectedCaption.set(bar.id);
    state.activeTrack.set(trackID);
    state.showTrackPanel.set(true);
    if (!bar.shows(state.player().currentTime()))
        state.seek(entryTime(bar));
}

std::optional<Track> activeSubtitleTrack(const AppState &state)
{
    std::optional<Track> track = state.activeTrackValue();
    if (track && track->kind == TrackKind::subtitles)
        return track;
    return std::nullopt;
}
