/*
 * Renames a project by moving its folder, then makes the editor follow when that project is open.
 * renameCurrent looks up the open project's list entry and passes it to renameProject, which
 * checks the name, saves, moves and refreshes the list. For the open project followMove then
 * resets what depends on the location, and relocateProjectMedia rewrites media URLs before
 * reimport runs in the background. The save has to come before the move, and the new location has
 * to be set before the watcher starts.
 */
#include "workspace/projects/ProjectRenaming.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/StatePointer.h"
#include "media/AssetServices.h"
#include "model/Try.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/UndoManager.h"
#include "platform/process/Async.h"
#include "render/media/MediaImporter.h"
#include "workspace/folder/ProjectNames.h"
#include "workspace/projects/ProjectFolders.h"
#include "workspace/projects/ProjectReload.h"
#include "workspace/projects/ProjectSaving.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Compares device and inode numbers, so two spellings of one folder count as the same. lstat looks
// at a symbolic link itself, not its target; if either path cannot be examined the answer is
// false.
bool sameFile(const QString &first, const QString &second)
{
    struct stat a {}, b {};
    return ::lstat(QFile::encodeName(first).constData(), &a) == 0
        && ::lstat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino;
}

// True when something other than the source has the destination's name, in any case.
bool nameTaken(const QString &source, const QString &destination)
{
    struct stat status {};
    // On a file system that ignores case, renaming "intro" to "Intro" finds the source itself at
    // the destination; sameFile keeps that from counting as taken.
    if (::lstat(QFile::encodeName(destination).constData(), &status) == 0 && !sameFile(source, destination))
        return true;
    const QString sourceName = QFileInfo(source).fileName();
    const QString name = QFileInfo(destination).fileName();
    const QStringList present
        = QDir(QFileInfo(destination).path())
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Where case does matter, lstat on "Intro" misses an existing "INTRO", so the names are
    // compared too. The source's own exact name is skipped, which lets a project change only its
    // case.
    return std::any_of(present.begin(), present.end(), [&](const QString &item) {
        return item != sourceName && item.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// The URL rewritten into `to` when its canonical path lies below `prefix`.
std::optional<QUrl> moved(const QUrl &url, const QString &prefix, const QString &to)
{
    const QString path = Workspace::canonicalPath(url);
    if (!path.startsWith(prefix))
        return std::nullopt;
    // The prefix ends in a slash, so what remains is relative: with prefix /w/projects/Old/ and
    // target /w/projects/New, /w/projects/Old/media/a.mp4 becomes /w/projects/New/media/a.mp4.
    return QUrl::fromLocalFile(QDir(to).filePath(path.mid(prefix.size())));
}

// Takes the assets by value because the task outlives its caller. Each one is imported under its
// existing id, so the result replaces that asset's record.
QCoro::Task<> reimport(StatePointer state, QList<MediaAsset> assets)
{
    const quint64 session = documentState(*state).projectSession;
    for (const MediaAsset &asset : assets) {
        const Result<MediaAsset> imported = co_await importer(*state).importFile(asset.url, asset.id);
        // Checked after each import: once the state is gone or another project session has begun,
        // the result belongs to nothing open and the remaining imports are dropped.
        if (!state || documentState(*state).projectSession != session)
            co_return;
        if (imported)
            documentState(*state).updateAssets({{asset.id, *imported}});
    }
    // Once, after the last import, so the preview is not rebuilt for each asset.
    state->ports().media.rebuildPreview(*state);
}

// Points the open project's media inside the old folder into the new one and imports it again.
void relocateProjectMedia(AppState &state, const QString &from, const QString &to)
{
    const QString prefix = Workspace::canonicalPath(QUrl::fromLocalFile(from)) + QLatin1Char('/');
    IDHash<MediaAsset> movedAssets;
    for (MediaAsset asset : documentState(state).project().assets) {
        const std::optional<QUrl> url = moved(asset.url, prefix, to);
        if (!url)
            continue;
        asset.url = *url;
        // The playback file is tested on its own: it may lie outside the project folder even when
        // the original is inside, and then keeps its URL.
        asset.playbackURL = moved(asset.playbackURL, prefix, to).value_or(asset.playbackURL);
        movedAssets.insert(asset.id, asset);
    }
    if (movedAssets.isEmpty())
        return;
    // The new locations go in before the imports start, so an asset whose import fails or is still
    // waiting already points into the new folder.
    documentState(state).updateAssets(movedAssets);
    Async::detach(reimport(StatePointer(&state), movedAssets.values()));
}

// Runs only after the folder has moved. startWatcher watches the folder the state reports, so
// projectURL is set first; the watcher on the old folder is replaced in the same call.
void followMove(AppState &state, const QString &from, const QString &to)
{
    const QUrl document = QUrl::fromLocalFile(QDir(to).filePath(QStringLiteral("project.json")));
    documentState(state).projectURL.set(document);
    noteOpened(state, document);
    WorkspaceProject::startWatcher(state);
    documentState(state).undoManager().removeAllActions();
    relocateProjectMedia(state, from, to);
}

} // namespace

Result<bool> renameProject(AppState &state, const Workspace::Entry &entry, const QString &proposed)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace)
        return false;
    const QString name = Workspace::cleanName(proposed);
    const QString source = QDir::cleanPath(localPath(entry.folder));
    // An unchanged name returns before the taken check and the save, so it costs no write.
    if (name == QFileInfo(source).fileName())
        return true;
    const QString destination = Workspace::projectFolderPath(*workspace, name);
    if (nameTaken(source, destination))
        return Error {QStringLiteral("There is already a project called %1.").arg(name)};
    const bool open = isOpenProject(state, entry);
    // Saving writes to the old location, which is still valid here, and the file then travels with
    // the folder. An error stops the rename before anything has moved; a plain false from save, as
    // for a clean project with an unread change on disk, does not.
    if (open)
        TRY(WorkspaceProject::save(state));
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) != 0)
        return Error {
            QStringLiteral("Could not rename %1 to %2: %3.")
                .arg(QFileInfo(source).fileName(), name, QString::fromLocal8Bit(std::strerror(errno)))};
    noteMoved(state, QUrl::fromLocalFile(source), QUrl::fromLocalFile(destination));
    if (open)
        followMove(state, source, destination);
    refreshWorkspace(state);
    return true;
}

namespace WorkspaceProject {

Result<void> renameCurrent(AppState &state, const QString &proposed)
{
    const QString name = Workspace::cleanName(proposed);
    const std::optional<QUrl> url = documentState(state).projectURL();
    const std::optional<QUrl> folder = projectFolder(state);
    if (!url || !Workspace::isProjectDocument(*url) || name == projectName(state) || !folder)
        return {};
    // A project whose folder is not in the list is left as it is, and the call still succeeds.
    if (const std::optional<Workspace::Entry> entry = listedEntry(state, *folder))
        TRY(renameProject(state, *entry, name));
    return {};
}

} // namespace WorkspaceProject
