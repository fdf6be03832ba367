/*
 * Changes the workspace's list of media folders and counts what depends on one of them. Adding and
 * removing both derive a new list from the state's and pass it to storeMediaFolders, which writes
 * the marker before the state. Two dialog flows sit on top: the panel adds each choice through
 * addMediaFolder, and the checked removal asks usage first and may await consolidate before it
 * removes. After each co_await the state is touched only once the StatePointer shows it is still
 * there.
 */
#include "workspace/media/MediaFolderCommands.h"

#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "model/json/IDKey.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/dialogs/DialogService.h"
#include "workspace/folder/WorkspaceMarker.h"
#include "workspace/media/LibraryLink.h"
#include "workspace/media/MediaInPlace.h"
#include "workspace/media/MediaUsage.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The button texts double as answers: removeMediaFolderChecked compares the chosen text with these
// constants, so its branches do not depend on the buttons' order. Only cancelButton is an index
// and has to follow kCancel.
const QString kConsolidate = QStringLiteral("Consolidate into Videos");
const QString kRemoveAnyway = QStringLiteral("Remove Anyway");
const QString kCancel = QStringLiteral("Cancel");

// The folder with "." and ".." removed as written; links are left as they are.
QUrl standardized(const QUrl &folder)
{
    return QUrl::fromLocalFile(QDir::cleanPath(localPath(folder)));
}

bool sameFolder(const QUrl &a, const QUrl &b)
{
    // The paths are compared as written once cleaned: "/a/b/" and "/a/./b" are one folder, but a
    // symbolic link leading to it is another.
    return standardized(a) == standardized(b);
}

// Stores the list in the marker, then in the state; the generated files follow it.
Result<void> storeMediaFolders(AppState &state, const QUrl &workspace, const QList<QUrl> &folders)
{
    // Returning before the state is set keeps it on the old list, which the marker still holds
    // after a failed write.
    if (const Result<void> stored = Workspace::setMediaFolders(folders, workspace); !stored)
        return stored;
    workspaceState(state).mediaFolders.set(folders);
    syncGuide(state);
    return {};
}

// "2 videos use 5 files from "Footage"", "1 video uses 1 file from "Footage"".
QString usageQuestion(const MediaFolderUsage &count, const QUrl &folder)
{
    // The "s" moves between noun and verb: 1 gives "video uses", 2 gives "videos use". The folder
    // name is filled in last, so a "%1" in it is not taken for a placeholder.
    return QStringLiteral("%1 video%2 use%3 %4 file%5 from \"%6\"")
        .arg(count.videos)
        .arg(count.videos == 1 ? QString() : QStringLiteral("s"))
        .arg(count.videos == 1 ? QStringLiteral("s") : QString())
        .arg(count.files)
        .arg(count.files == 1 ? QString() : QStringLiteral("s"))
        .arg(QFileInfo(localPath(standardized(folder))).fileName());
}

} // namespace

Result<void> addMediaFolder(AppState &state, const QUrl &folder)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    // Without a workspace there is no list to change, and the call ends as done rather than
    // refused.
    if (!workspace)
        return {};
    // For a library at "/Lib", both "/Lib" and "/Lib/originals" become "/Lib"; any other folder
    // stands for itself. The outer cleaning is for that second case, where value_or hands back the
    // folder as it was given.
    const QUrl added = standardized(LibraryLink::library(standardized(folder)).value_or(folder));
    QList<QUrl> folders = workspaceState(state).mediaFolders();
    // A folder listed already counts as success, and the marker is not written again.
    if (std::any_of(folders.begin(), folders.end(),
                    [&](const QUrl &listed) { return sameFolder(listed, added); }))
        return {};
    folders.append(added);
    return storeMediaFolders(state, *workspace, folders);
}

QCoro::Task<> addMediaFolderPanel(AppState &state)
{
    StatePointer self(&state);
    OpenPanelRequest request;
    request.message = QStringLiteral("Files in these folders are used where they are. Files imported from "
                                     "anywhere else are copied into the "
                                     "project.");
    request.prompt = QStringLiteral("Use in Place");
    request.allowsMultiple = true;
    request.choosesDirectories = true;
    const QStringList chosen = co_await editorServices(state).dialogs().chooseFiles(request);
    if (!self)
        co_return;
    // Each folder is stored by itself, so a refusal for one does not keep the later ones out.
    for (const QString &path : chosen)
        showRefusal(state, addMediaFolder(state, QUrl::fromLocalFile(path)));
}

Result<void> removeMediaFolder(AppState &state, const QUrl &folder)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace)
        return {};
    QList<QUrl> kept = workspaceState(state).mediaFolders();
    // A folder that is not listed leaves the list unchanged, and the list is stored again all the
    // same.
    kept.removeIf([&](const QUrl &listed) { return sameFolder(listed, folder); });
    return storeMediaFolders(state, *workspace, kept);
}

MediaFolderUsage usage(const AppState &state, const QUrl &mediaFolder)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace)
        return {};
    MediaFolderUsage count;
    // The open project is counted from memory, which can differ from its file. Its location is
    // passed to Workspace::usage below as the one to skip, or it would be counted twice.
    const std::optional<QUrl> open = documentState(state).projectURL();
    if (open && Workspace::isProjectDocument(*open)) {
        const IDHash<MediaAsset> &assets = documentState(state).project().assets;
        count.files = int(std::count_if(assets.begin(), assets.end(), [&](const MediaAsset &asset) {
            return Workspace::liesUnder(asset.url, mediaFolder);
        }));
        // The open project adds one video however many of its assets match: three matching assets
        // here and one saved project with two such references give 2 videos and 5 files.
        count.videos = count.files > 0 ? 1 : 0;
    }
    for (const Workspace::Usage &saved : Workspace::usage(mediaFolder, *workspace, open)) {
        ++count.videos;
        count.files += int(saved.files.size());
    }
    return count;
}

// The folder is taken by value because it is still needed after the awaits, when a caller's
// reference could be gone.
QCoro::Task<> removeMediaFolderChecked(AppState &state, QUrl folder)
{
    const MediaFolderUsage count = usage(state, folder);
    if (count.videos < 1) {
        showRefusal(state, removeMediaFolder(state, folder));
        co_return;
    }
    StatePointer self(&state);
    AlertRequest question;
    question.title = usageQuestion(count, folder);
    question.message = QStringLiteral("Those videos keep working as long as the folder stays where it is. "
                                      "Consolidate copies the files into "
                                      "each video first, so they no longer depend on it.");
    question.buttons = {kConsolidate, kRemoveAnyway, kCancel};
    question.cancelButton = 2;
    const int answer = co_await editorServices(state).dialogs().alert(question);
    if (!self)
        co_return;
    // An index outside the list makes value() give an empty text, which matches neither branch, so
    // such an answer acts like Cancel.
    if (question.buttons.value(answer) == kRemoveAnyway) {
        showRefusal(state, removeMediaFolder(state, folder));
    } else if (question.buttons.value(answer) == kConsolidate) {
        const Result<void> consolidated = co_await consolidate(state, folder);
        if (!self)
            co_return;
        // The folder leaves the list only after a successful consolidation; otherwise the projects
        // would still depend on a folder no longer listed.
        showRefusal(state, consolidated ? removeMediaFolder(state, folder) : consolidated);
    }
}
