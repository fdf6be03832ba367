#pragma once

// The projects of a workspace: the folders under projects/ that hold a project.json, listed as
// Workspace::Entry values with their sizes, lengths and badges, newest first; a project name not
// taken yet; and the canvas an about text asks for. Listing reads every project file and walks
// every project folder each time: nothing is cached.
//
// Failure: none. A folder that cannot be listed or walked, a file that cannot be read or decoded
// and a date that cannot be read give the fallbacks each function names.
//
// Threads: the caller's; the editor calls these on the main thread, after every save.

#include "model/AspectPreset.h"
#include "model/WorkspaceEntry.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Workspace {

// The projects of the workspace, newest project.json first; equal dates keep the folder's listing
// order. Hidden folders and folders without a project.json are left out; a project.json that does
// not decode is listed with its size and date, length 0 and no media or subtitles badge. Empty when
// projects/ cannot be listed.
QList<Entry> entries(const QUrl &workspace);

// The bytes of the regular files below the folder, hidden items skipped and symbolic links not
// followed, so every file counts once and a loop of links ends; 0 when it cannot be walked.
qint64 folderSize(const QUrl &folder);

// The name itself when no listed project has it in any case, else "<name> 2", "<name> 3", and on.
QString uniqueName(const QString &name, const QUrl &workspace);

// The canvas an about text asks for: 4:5 words first, then square ones, then landscape ones
// ("youtube", "16:9", "horizontal", ...), else portrait; substrings, in any case.
AspectPreset defaultCanvas(const std::optional<QString> &about);

} // namespace Workspace
