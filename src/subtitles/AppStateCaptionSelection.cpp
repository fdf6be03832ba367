// Selecting a caption bar, which also brings the playhead onto it, and the active subtitles track.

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

void AppState::selectCaption(const QUuid &barID, const QUuid &trackID)
{
    const Track *track = project().track(trackID);
    const CaptionBar *found = track && track->subtitles ? track->subtitles->bar(barID) : nullptr;
    if (!found)
        return;
    const CaptionBar bar = *found;
    selection.set(std::nullopt);
    cropMode.set(false);
    selectedCaption.set(bar.id);
    activeTrack.set(trackID);
    showTrackPanel.set(true);
    if (!bar.shows(player().currentTime()))
        seek(entryTime(bar));
}

std::optional<Track> AppState::activeSubtitleTrack() const
{
    std::optional<Track> track = activeTrackValue();
    if (track && track->kind == TrackKind::subtitles)
        return track;
    return std::nullopt;
}
