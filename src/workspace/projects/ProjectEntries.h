#pragma once

// The projects of a workspace: the folders under projects/ that hold a project.json, listed as
// Workspace::Entry values with their sizes, lengths and badges, newest first; a project name not
// taken yet; and the canvas an about text asks for. Listing walks every project folder each time.
// A project's length and badges are in its document alone, which may be as large as the read limit:
// entries() reads every document, or takes each summary from a source the caller keeps (the
// editor's, WorkspaceState.h, reads the ones it lacks on the document thread).
//
// Failure: none. A folder that cannot be listed or walked, a file that cannot be read or decoded
// and a date that cannot be read give the fallbacks each function names.
//
// Threads: the caller's. A listing that reads documents belongs off the main thread.

#include "model/project/AspectPreset.h"
#include "model/project/Project.h"
#include "model/workspace/WorkspaceEntry.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Workspace {

// What only a project's document tells of it: its length and its media and subtitles badges.
struct Summary
{
    double duration = 0;
    bool hasMedia = false;
    bool hasSubtitles = false;

    bool operator==(const Summary &) const = default;
};

// What tells one version of a project.json from another without reading it: its size, its time
// and the file itself, which every save by rename makes anew.
struct DocumentStamp
{
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const DocumentStamp &) const = default;
};

// The summary of a project: the longer of its video and audio lengths, a clip that plays media, a
// subtitles track.
Summary summaryOf(const Project &project);
// The summary of the document at `path`: the fallbacks (length 0, no badges) when it cannot be read
// or decoded. Reads and decodes the whole file.
Summary readSummary(const QString &path);
// The stamp of the file at `path` now; none when it is not there.
std::optional<DocumentStamp> stampOf(const QString &path);

// Where a listing takes each project's summary: given its project.json and the stamp it has, the
// summary, or none to list the project with the fallbacks.
using SummarySource
    = std::function<std::optional<Summary>(const QString &document, const DocumentStamp &stamp)>;
// The source of a listing that needs only names and dates: it reads no document, and every project
// shows the fallbacks.
std::optional<Summary> noSummary(const QString &document, const DocumentStamp &stamp);

// The projects of the workspace, newest project.json first; equal dates keep the folder's listing
// order. Hidden folders and folders without a project.json are left out; a project.json that does
// not decode is listed with its size and date, length 0 and no media or subtitles badge. Empty when
// projects/ cannot be listed. Reads every project's document.
QList<Entry> entries(const QUrl &workspace);
// The same, each summary from `summaries`: a listing that reads no document when it gives them.
QList<Entry> entries(const QUrl &workspace, const SummarySource &summaries);

// The bytes of the regular files below the folder, hidden items skipped and symbolic links not
// followed, so every file counts once and a loop of links ends; 0 when it cannot be walked.
qint64 folderSize(const QUrl &folder);

// The name itself when no listed project has it in any case, else "<name> 2", "<name> 3", and on.
QString uniqueName(const QString &name, const QUrl &workspace);

// The canvas an about text asks for (Aspect::mentionedIn), portrait without one.
AspectPreset defaultCanvas(const std::optional<QString> &about);

} // namespace Workspace
