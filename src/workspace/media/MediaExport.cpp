/*
 * Copies media files out of the project in two ways, each running a dialog, then a check of the
 * chosen place, then the copying on the copy pool. The state can go away during any co_await, so
 * both commands hold a StatePointer and test it before they use the state again. A single export
 * replaces its target through copyOver, while an export of all files goes through copyInto, which
 * only takes free names.
 */
#include "workspace/media/MediaExport.h"

#include "editor/files/SaveLocations.h"
#include "editor/state/EditorServices.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "model/Try.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/CopyPool.h"
#include "platform/files/FileCopy.h"
#include "platform/files/SameFile.h"
#include "workspace/media/MediaFileRows.h"
#include "workspace/media/MediaStaging.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

#include <sys/stat.h>

namespace {

bool exists(const QString &path)
{
    // Uses lstat rather than stat, so a symbolic link whose target is gone still counts as a taken
    // name.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

QString failure(const QString &source, const Error &error)
{
    // Both texts go in through one arg call, so a "%2" inside a file name is not mistaken for the
    // place of the message.
    return QStringLiteral("Could not export %1: %2").arg(QFileInfo(source).fileName(), error.message);
}

// Runs one copy on the copy pool; a failure is raised as the alert while the state lives.
template<class T> QCoro::Task<> copyInBackground(StatePointer state, QString source, QFuture<Result<T>> copy)
{
    // T is void for copyOver and QString for copyInto; only the error is looked at, so the path
    // copyInto returns is dropped here.
    const Result<T> done = co_await copy;
    if (state && !done)
        showRefusal(*state, Error {failure(source, done.error())});
}

} // namespace

namespace MediaExport {

Result<void> copyOver(const QString &source, const QString &target)
{
    if (sameFile(source, target))
        return {};
    // The copy is prepared in the target's own folder, because a rename into place works only
    // within one file system.
    TRY_LET(FileCopy::PendingCopy copy, FileCopy::PendingCopy::make(source, QFileInfo(target).path()));
    return copy.replace(target);
}

Result<QString> copyInto(const QString &source, const QString &folder)
{
    // The bytes are copied once, before a name is chosen; the loop then only tries names for the
    // finished copy.
    TRY_LET(FileCopy::PendingCopy copy, FileCopy::PendingCopy::make(source, folder));
    const QString name = QFileInfo(source).fileName();
    for (int k = 1;; ++k) {
        const QString target = QDir(folder).filePath(Workspace::numberedName(name, k));
        if (exists(target))
            continue;
        // A false answer means the name was taken after the test above, and the loop goes on: with
        // "clip.mov" and "clip 2.mov" there, k reaches 3 and the copy becomes "clip 3.mov".
        TRY_LET(const bool placed, copy.place(target));
        if (placed)
            return target;
    }
}

QCoro::Task<> exportFile(AppState &state, MediaAsset asset)
{
    StatePointer self(&state);
    SavePanelRequest panel;
    panel.fileName = MediaFiles::nameOnDisk(asset);
    const std::optional<QString> target
        = co_await editorServices(state).dialogs().chooseSaveLocation(std::move(panel));
    if (!self || !target)
        co_return;
    if (const Result<void> allowed = outsideMediaFolders(state, *target); !allowed) {
        showRefusal(state, allowed);
        co_return;
    }
    const QString source = localPath(asset.url);
    co_await copyInBackground(self, source, QtConcurrent::run(&copyPool(), &copyOver, source, *target));
}

QCoro::Task<> exportAll(AppState &state, QList<MediaAsset> assets)
{
    StatePointer self(&state);
    OpenPanelRequest panel;
    panel.choosesDirectories = true;
    panel.createsDirectories = true;
    panel.prompt = QStringLiteral("Export Here");
    panel.message = QStringLiteral("Copies of every file this video uses go into the chosen folder.");
    const QStringList chosen = co_await editorServices(state).dialogs().chooseFiles(std::move(panel));
    // An empty asset list has to end here, since assets.first() below needs an element.
    if (!self || chosen.isEmpty() || assets.isEmpty())
        co_return;
    const QString folder = chosen.first();
    const QString firstTarget = QDir(folder).filePath(MediaFiles::nameOnDisk(assets.first()));
    // One check on the first target stands for all of them, as every copy goes into the same
    // folder.
    if (const Result<void> allowed = outsideMediaFolders(state, firstTarget); !allowed) {
        showRefusal(state, allowed);
        co_return;
    }
    for (const MediaAsset &asset : assets) {
        const QString source = localPath(asset.url);
        co_await copyInBackground(self, source, QtConcurrent::run(&copyPool(), &copyInto, source, folder));
        // When the state goes, the export stops between two files; the copies made so far stay in
        // the folder.
        if (!self)
            co_return;
    }
}

} // namespace MediaExport
