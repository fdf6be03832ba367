#pragma once

// The recently used workspaces, newest first, at most eight, as standardized folder paths under
// "workspace.recent" of the preferences store given (every caller gives the standard store, also
// under a profile). "library.recent", the list's old name, is read while the new key is absent
// and never written. Folders that are gone stay listed; the callers decide what to show.
//
// These reopen the workspace's namespace down here because the editor state reads the list as
// it starts, below the workspace library.
//
// Threads: main thread, like the shared stores.

#include <QList>
#include <QUrl>

class QSettings;

namespace Workspace {

inline constexpr int recentCapacity = 8;

QList<QUrl> recent(const QSettings &defaults);
// Puts the folder first, dropping an earlier entry of the same path and the oldest beyond eight.
void remember(const QUrl &folder, QSettings &defaults);
// Drops every entry of the folder's path; the list is stored again even when nothing changed.
void forget(const QUrl &folder, QSettings &defaults);

} // namespace Workspace
