// Caption bar editing: the shared live edit of a subtitles track's data and the deletion of bars.
// Bars are drawn over the picture, so no edit here rebuilds the composition.

#include "editor/commands/CaptionBarEdits.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "model/Try.h"

// The selection holds only the bar's id, so the subtitles tracks are searched for it. The track
// comes back as a copy and does not follow later edits.
std::optional<Track> selectedCaptionTrack(const AppState &state)
{
    if (!selectionState(state).selectedCaption())
        return std::nullopt;
    for (const Track &track : documentState(state).project().tracks) {
        if (track.kind == TrackKind::subtitles && track.subtitles
            && track.subtitles->bar(*selectionState(state).selectedCaption()))
            return track;
    }
    return std::nullopt;
}

Result<std::optional<Project>> withSubtitles(const Project &project, const QUuid &trackID,
                                             const std::function<void(SubtitleData &)> &change)
{
    const Track *track = project.track(trackID);
    // A missing track is a success without a project, while a locked one is an error; `change`
    // runs in neither case.
    if (!track || !track->subtitles)
        return std::optional<Project>();
    if (track->isLocked)
        return lockedRefusal(track);
    Project next = project;
    // The lookup cannot fail here: `next` is a copy of the project in which the track was just
    // found.
    Track &edited = *next.track(trackID);
    SubtitleData data = *edited.subtitles;
    change(data);
    edited.subtitles = std::move(data);
    return std::optional(std::move(next));
}

Result<void> updateSubtitles(AppState &state, const QUuid &trackID, const QString &actionName, bool editing,
                             const std::function<void(SubtitleData &)> &change)
{
    TRY_LET(const std::optional<Project> next,
            withSubtitles(documentState(state).project(), trackID, change));
    if (!next)
        return {};
    documentState(state).liveEdit(*next, actionName, false);
    // While `editing` is true the live change stays open, so a drag can call this many times; the
    // last call passes false and registers the one step.
    if (!editing)
        documentState(state).endLiveEdit(actionName, false);
    return {};
}

Result<void> deleteCaption(AppState &state, const QUuid &barID, const QUuid &trackID)
{
    // Cleared before the edit, so that the selection does not name a bar the project no longer
    // holds.
    if (selectionState(state).selectedCaption() == barID)
        selectionState(state).selectedCaption.set(std::nullopt);
    return updateSubtitles(
        state, trackID, QStringLiteral("Delete Subtitle"), false, [&barID](SubtitleData &data) {
            data.bars.removeIf([&barID](const CaptionBar &bar) { return bar.id == barID; });
        });
}

Result<void> deleteSelectedCaption(AppState &state)
{
    if (!selectionState(state).selectedCaption())
        return {};
    // A copy: deleting the bar clears the field the id would otherwise be read from.
    const QUuid barID = *selectionState(state).selectedCaption();
    // A selected bar that no subtitles track holds ends as a success, with the selection left as
    // it is.
    if (const std::optional<Track> track = selectedCaptionTrack(state))
        return deleteCaption(state, barID, track->id);
    return {};
}
