#pragma once

// What is drawn over the picture at a time: the texts under the playhead for the viewer's text
// overlay, and the one list of texts and caption bars that the caption overlay and still frames
// draw (export/FrameRenderer.h takes it as its CanvasItemsAt). Both run for every shown frame, so
// the caption bars of long tracks are found through an index the state keeps (CaptionLookup.h,
// one of the texts' units, TextUnits.h). Neither changes the project.
//
// Threads: main thread, like the state.

#include "CurrentText.h"
#include "editor/state/CanvasItem.h"

#include <QList>

class AppState;

// The texts of visible text tracks over the picture at the playhead (Preview::pictureTime()), from
// the bottom layer up.
QList<CurrentText> currentTexts(const AppState &state);
// Everything drawn over the frame at `frameTime`, from the bottom layer up: the texts of visible
// text tracks and the first bar showing on each visible subtitles track, at its overlayMoment().
QList<CanvasItem> canvasItems(const AppState &state, double frameTime);
