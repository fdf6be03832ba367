#pragma once

// The rules of the welcome window's start view, apart from its widgets: which recent workspaces it
// lists, how tall their box is, what each row says under its title, which control answers Return,
// and which dropped item may open as a workspace. The folder name the New Workspace sheet shows is
// Workspace::cleanName (ProjectNames.h), the rule createWorkspace() applies.
//
// Invariants: the list shown is the stored list in its order with each folder once and at most
// eight, so a hand-edited settings file cannot grow the view or show a folder twice. A folder is
// present only when an absolute path names a directory now: presence is asked of the disk at each
// call and never kept.
//
// Threads: main thread; the presence and drop tests touch the file system synchronously.

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Welcome {

inline constexpr int recentRowHeight = 44;
// The heading and the space under the rows.
inline constexpr int recentBoxChrome = 40;
// Four rows fit; from the fifth on the rows scroll inside the box.
inline constexpr int recentBoxMaximum = 220;

// The stored recent workspaces as the start view lists them.
QList<QUrl> shownRecentWorkspaces(const QList<QUrl> &stored);

// The box's height for `entries` rows.
int recentBoxHeight(qsizetype entries);

// Return opens the newest recent workspace while there is one, else asks for a new workspace.
enum class ReturnOwner { openLatest, newWorkspace };
ReturnOwner returnOwner(const QList<QUrl> &shown);

// True when a directory is at the folder's absolute path now; a file, nothing or a relative path
// is missing.
bool isPresentFolder(const QUrl &folder);

// A present folder's parent path, or "Not found at " and the missing folder's own path; both with
// the home folder shown as "~".
QString recentSubtitle(const QUrl &folder, bool present);

// The folder a drop opens: the first item when it is a local directory now, else none (a web
// address, a file, a path deleted since the drag began, or no item at all).
std::optional<QUrl> droppedWorkspaceFolder(const QList<QUrl> &items);

} // namespace Welcome
