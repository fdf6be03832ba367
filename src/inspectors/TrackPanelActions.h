#pragma once

// The track panel's actions that are more than one command call: the last call of a slider
// gesture, the style pop-up's choice and the re-split that forgets the selected bar.
//
// Slider gestures. During a drag each value goes to its command with `editing` on, a live change
// without a step. The release looks the track up again and sends its stored value with `editing`
// off, which registers the gesture's one step. Whatever happened meanwhile, no gesture is left
// open: when the track went away (or was locked) by another road, the commit that did so already
// holds the gesture's changes in its own step, so the gesture ends without a step of its own.
//
// Threads: main thread, like the state.

#include <QString>
#include <QUuid>

class AppState;

// The level slider's release: the stored volume, or 1.0 for a track no longer there.
void releaseTrackVolume(AppState &state, const QUuid &trackID);
// The opacity slider's release: the stored opacity, or 1.0 for a track no longer there.
void releaseTrackOpacity(AppState &state, const QUuid &trackID);
// The "From bottom" slider's release: the stored placement of a track that still has subtitle
// data; nothing to send otherwise.
void releaseSubtitlePlacement(AppState &state, const QUuid &trackID);

// The style pop-up's choice: text that is not a UUID, or a style the store no longer holds,
// changes nothing.
void chooseSubtitleStyle(AppState &state, const QUuid &trackID, const QString &styleID);
// Re-splits the track's bars and clears the selected bar, whose id a re-split retires.
void resplitAndDeselect(AppState &state, const QUuid &trackID);
