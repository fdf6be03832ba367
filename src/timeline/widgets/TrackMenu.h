#pragma once

// The menu of one track's header: renaming, ducking, visibility, placeholders and texts, subtitles
// from its speech, the lock, moving the track, adding a video or audio track beside it, and
// deleting it. Built afresh from the track and the editor state each time it opens; every item
// calls one editor-state command for this track, so each change is one undo step, and a change
// that cannot happen says why through the state. Items read the project again when chosen, so a
// menu left open while the tracks change acts on them as they are then.
//
// Threads: main thread. The state must outlive the menu.

#include "model/project/Track.h"

#include <functional>

class AppState;
class QMenu;
class QWidget;

// `rename` switches the header to its rename field; the menu deletes itself when closed.
QMenu *trackMenu(AppState &state, const Track &track, std::function<void()> rename,
                 QWidget *parent = nullptr);
