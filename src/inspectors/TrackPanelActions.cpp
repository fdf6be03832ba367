/*
 * Ends slider gestures on a track and carries out two subtitle choices, handing each command's
 * answer to showRefusal(). A release reads the track afresh, so the value sent is the one the
 * project holds and not the slider's, and closeGesture() drops a live edit that would otherwise
 * stay open.
 */
#include "TrackPanelActions.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "model/json/Uuid.h"
#include "subtitles/CaptionCommands.h"

namespace {

// A gesture whose release found nothing to end it with.
void closeGesture(AppState &state)
{
    // The check makes this harmless after a command that has already ended the gesture.
    if (documentState(state).liveEditSnapshot())
        documentState(state).dropLiveEdit();
}

} // namespace

void releaseTrackVolume(AppState &state, const QUuid &trackID)
{
    const Track *track = documentState(state).project().track(trackID);
    // Without a track the live edit is dropped first, so the command below runs with no gesture
    // open.
    if (!track)
        closeGesture(state);
    showRefusal(state, setTrackVolume(state, trackID, track ? track->volume : 1.0f, false));
}

void releaseTrackOpacity(AppState &state, const QUuid &trackID)
{
    const Track *track = documentState(state).project().track(trackID);
    showRefusal(state, setTrackOpacity(state, trackID, track ? track->opacity : 1.0, false));
    closeGesture(state);
}

void releaseSubtitlePlacement(AppState &state, const QUuid &trackID)
{
    const Track *track = documentState(state).project().track(trackID);
    // Without subtitle data no command runs, and the gesture is still closed below.
    if (track && track->subtitles)
        showRefusal(state, setSubtitlePlacement(state, trackID, track->subtitles->placement, false));
    closeGesture(state);
}

void chooseSubtitleStyle(AppState &state, const QUuid &trackID, const QString &styleID)
{
    if (const std::optional<QUuid> id = parseUuid(styleID))
        showRefusal(state, setSubtitleStyle(state, trackID, *id));
}

void resplitAndDeselect(AppState &state, const QUuid &trackID)
{
    showRefusal(state, resplitSubtitles(state, trackID));
    selectionState(state).selectedCaption.set(std::nullopt);
}
