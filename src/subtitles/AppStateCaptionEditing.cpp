// Caption bar editing: the shared live edit of a subtitles track's data and the deletion of bars.
// Bars are drawn over the picture, so no edit here rebuilds the composition.

#include "editor/AppState.h"

std::optional<Track> AppState::selectedCaptionTrack() const
{
    if (!selectedCaption())
        return std::nullopt;
    for (const Track &track : project().tracks) {
        if (track.kind == TrackKind::subtitles && track.subtitles && track.subtitles->bar(*selectedCaption()))
            return track;
    }
    return std::nullopt;
}

void AppState::updateSubtitles(const QUuid &trackID, const QString &actionName, bool editing,
                               const std::function<void(SubtitleData &)> &change)
{
    const Track *track = project().track(trackID);
    if (!track || !track->subtitles)
        return;
    if (track->isLocked) {
        lockedMessage(track);
        return;
    }
    Project next = project();
    Track &edited = *next.track(trackID);
    SubtitleData data = *edited.subtitles;
    change(data);
    edited.subtitles = std::move(data);
    beginLiveEdit(editing);
    project.set(next);
    if (!editing)
        endLiveEdit(actionName, false);
}

void AppState::deleteCaption(const QUuid &barID, const QUuid &trackID)
{
    if (selectedCaption() == barID)
        selectedCaption.set(std::nullopt);
    updateSubtitles(trackID, QStringLiteral("Delete Subtitle"), false, [&barID](SubtitleData &data) {
        data.bars.removeIf([&barID](const CaptionBar &bar) { return bar.id == barID; });
    });
}

void AppState::deleteSelectedCaption()
{
    if (!selectedCaption())
        return;
    // A copy: deleting the bar clears the field the id would otherwise be read from.
    const QUuid barID = *selectedCaption();
    if (const std::optional<Track> track = selectedCaptionTrack())
        deleteCaption(barID, track->id);
}
