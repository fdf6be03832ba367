#pragma once

// The binding of an editor state's settings to a workspace: the caption and text style stores,
// the transcription settings and the transcript cache follow the workspace's settings and cache
// folders while it is attached, and the preferences (and the default cache) otherwise. A file that
// cannot be read changes nothing and is not replaced (see each store's own rules).
//
// Threads: main thread, like the state.

#include <QString>

class AppState;

void attachSettings(AppState &state, const QString &workspaceFolder);
void detachSettings(AppState &state);
// Reloads all three settings files; true when any of them brought a change.
bool reloadSettings(AppState &state);
