// Selection, playhead and view values. None of these change the project or the undo history.

#include "editor/state/AppState.h"

#include "editor/state/ViewerState.h"

#include "platform/preferences/AppDefaults.h"

#include <algorithm>
#include <cmath>

namespace {

// The argument order matters: a value that is not a number compares false and comes out as
// `lower`.
double clamped(double value, double lower, double upper)
{
    return std::min(std::max(lower, value), upper);
}

} // namespace

void SelectionState::select(const std::optional<QUuid> &clipID)
{
    // Passing no id clears the clip alone; the caption, active track and panel stay as they are.
    selection.set(clipID);
    if (!clipID)
        return;
    selectedCaption.set(std::nullopt);
    const std::optional<Clip> clip = selectedClip();
    // An id the project does not hold stays selected, but moves neither the playhead nor the
    // active track.
    if (!clip)
        return;
    bringPlayheadTo(*clip);
    if (const std::optional<Track> track = selectedTrack()) {
        activeTrack.set(track->id);
        showTrackPanel.set(true);
    }
}

void AppState::bringPlayheadTo(const Clip &clip)
{
    const double now = ports().media.playheadTime(*this);
    // The end is exclusive: for a clip from 2 to 5 seconds, a playhead at 4.9 stays and one at 5
    // moves to 2.
    if (now < clip.timelineStart || now >= clip.end())
        ports().media.movePlayhead(*this, clip.timelineStart);
}

void AppState::leaveCropMode()
{
    viewerState(*this).cropMode.set(false);
}

void SelectionState::deselect()
{
    // Each call takes away one layer, in this order. With a clip selected and the panel open, the
    // first call clears the clip and leaves crop mode, and the second closes the panel.
    if (selectedCaption()) {
        selectedCaption.set(std::nullopt);
    } else if (selection()) {
        selection.set(std::nullopt);
        leaveCropMode();
    } else if (showTrackPanel()) {
        showTrackPanel.set(false);
    }
}

void SelectionState::activateTrack(const QUuid &trackID)
{
    activeTrack.set(trackID);
    selection.set(std::nullopt);
    selectedCaption.set(std::nullopt);
    showTrackPanel.set(true);
}

void TimelineViewState::zoomBy(double factor)
{
    // Rejected before multiplying, so a bad factor leaves the zoom alone instead of throwing it to
    // a limit.
    if (!std::isfinite(factor))
        return;
    zoom.set(clamped(zoom() * factor, minZoom, maxZoom));
}

void TimelineViewState::setTimelineHeight(double height, Persistence persistence)
{
    if (!std::isfinite(height))
        return;
    timelineHeight.set(clamped(height, minTimelineHeight, maxTimelineHeight));
    // Reads the value back after clamping, so the height stored for the next start is within the
    // limits.
    if (persistence == Persistence::store)
        AppDefaults::store().setValue(QStringLiteral("timelineHeight"), timelineHeight());
}

std::optional<Clip> SelectionState::selectedClip() const
{
    if (!selection())
        return std::nullopt;
    // The location is a pair of indexes that hold only for the project as it is now, so a copy of
    // the clip is returned rather than the position.
    const std::optional<Project::ClipLocation> at = m_project().locate(*selection());
    if (!at)
        return std::nullopt;
    return m_project().tracks.at(at->track).clips.at(at->clip);
}

std::optional<Track> SelectionState::selectedTrack() const
{
    if (!selection())
        return std::nullopt;
    const std::optional<Project::ClipLocation> at = m_project().locate(*selection());
    if (!at)
        return std::nullopt;
    return m_project().tracks.at(at->track);
}

std::optional<Clip> SelectionState::selectedVideoClip() const
{
    const std::optional<Track> track = selectedTrack();
    if (!track || track->kind != TrackKind::video)
        return std::nullopt;
    return selectedClip();
}

std::optional<Track> SelectionState::activeTrackValue() const
{
    if (!activeTrack())
        return std::nullopt;
    const Track *track = m_project().track(*activeTrack());
    return track ? std::optional<Track>(*track) : std::nullopt;
}

QString DocumentState::clipTitle(const Clip &clip) const
{
    if (clip.placeholderName)
        return *clip.placeholderName;
    if (clip.text)
        return clip.text->title();
    // Reached only by a clip with neither placeholder name nor text; an asset missing from the
    // project gives the generic name.
    const auto asset = project().assets.constFind(clip.assetID);
    return asset != project().assets.constEnd() ? asset->displayName : QStringLiteral("clip");
}
