/*
 * Finds the saved projects that refer to files under a folder, and points such references at
 * copies inside the project. Both work on the decoded project.json of an entry. To consolidate,
 * the document is read twice: stageAll makes the copies from a first reading without a lock, then
 * the file is read again under the folder's lock, and only references that still name a staged
 * file are changed and written back.
 */
#include "workspace/media/MediaUsage.h"

#include "model/Try.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FolderLock.h"
#include "platform/files/RegularFile.h"
#include "workspace/media/MediaInPlace.h"
#include "workspace/media/MediaStaging.h"
#include "workspace/projects/ProjectEntries.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <utility>

#include <chrono>

namespace {

QString documentPath(const Workspace::Entry &entry)
{
    return QDir(localPath(entry.folder)).filePath(QStringLiteral("project.json"));
}

Result<ProjectDocument> decodedDocument(const QString &path)
{
    const std::optional<QByteArray> bytes = RegularFile::read(path, ProjectDocument::maxBytes);
    if (!bytes)
        return Error {QStringLiteral("The project file %1 could not be read.").arg(path)};
    return ProjectDocument::read(*bytes);
}

// Gives one element for each matching reference, so a file that two references name appears twice.
QList<QUrl> filesUnder(const ProjectDocument &document, const QUrl &projectFolder, const QUrl &folder)
{
    QList<QUrl> files;
    for (const ProjectDocument::AssetRef &ref : document.assetRefs) {
        const QUrl file = ref.fileURL(projectFolder);
        if (Workspace::liesUnder(file, folder))
            files.append(file);
    }
    return files;
}

// "media/<file>" for a copy inside the project; the whole path when media/ leads elsewhere.
QString referencePath(const QUrl &staged, const QString &projectPrefix)
{
    // With the prefix "/w/Trip/", a copy at "/w/Trip/media/a.mov" becomes "media/a.mov". The
    // canonical path is used because the prefix is canonical too; a link in the project's path
    // would otherwise spoil the match.
    const QString path = canonicalPath(staged);
    return path.startsWith(projectPrefix) ? path.sliced(projectPrefix.size()) : path;
}

// Copies the project's files under `folder` into its media/ folder, outside any lock, since copies
// take long: for each id, the file it named and the reference to the copy.
Result<IDHash<std::pair<QString, QString>>> stageAll(const Workspace::Entry &entry, const QUrl &folder)
{
    TRY_LET(const ProjectDocument document, decodedDocument(documentPath(entry)));
    const QString projectPrefix = Workspace::folderPrefix(entry.folder);
    IDHash<std::pair<QString, QString>> staged;
    for (const ProjectDocument::AssetRef &ref : document.assetRefs) {
        const QUrl file = ref.fileURL(entry.folder);
        // A file that is gone cannot be copied; its reference stays as it is and does not stop the
        // others.
        if (!Workspace::liesUnder(file, folder) || !QFileInfo::exists(localPath(file)))
            continue;
        // A failure here ends the work before project.json is touched. Copies already made stay in
        // media/, where a later attempt finds them by their contents instead of copying again.
        TRY_LET(const LocalFile copy, Workspace::stage(file, entry.folder));
        // The original's canonical path is kept beside the new reference, so that consolidate can
        // tell whether the reference still names the same file.
        staged.insert(ref.id, {canonicalPath(file), referencePath(copy.url, projectPrefix)});
    }
    return staged;
}

} // namespace

namespace Workspace {

QList<Usage> usage(const QUrl &folder, const QUrl &workspace, const std::optional<QUrl> &skipping)
{
    const std::optional<QString> skipped = skipping ? std::optional(canonicalPath(*skipping)) : std::nullopt;
    QList<Usage> usages;
    for (const Entry &entry : entries(workspace, &noSummary)) {
        const QString path = documentPath(entry);
        // Both sides are resolved, so the skipped project is recognised even when the two paths
        // reach it through different links.
        if (skipped && canonicalPath(QUrl::fromLocalFile(path)) == *skipped)
            continue;
        const Result<ProjectDocument> document = decodedDocument(path);
        // A project whose file cannot be read or decoded is passed over: it is absent from the
        // result and does not make the whole search fail.
        if (!document)
            continue;
        if (QList<QUrl> files = filesUnder(*document, entry.folder, folder); !files.isEmpty())
            usages.append({entry, std::move(files)});
    }
    return usages;
}

Result<int> consolidate(const Entry &entry, const QUrl &folder)
{
    const QString path = documentPath(entry);
    TRY_LET(const auto staged, stageAll(entry, folder));
    if (staged.isEmpty())
        return 0;
    // An editor may hold the project open and save it meanwhile: the rewrite reads the file again
    // under the lock editors save under, so neither writes over the other's change unread.
    const Result<FolderLock> lock = FolderLock::take(localPath(entry.folder), std::chrono::seconds(10));
    // The lock lives in this Result until the function returns, so it covers the second reading,
    // the change and the write.
    if (!lock)
        return Error {QStringLiteral("Could not write %1: %2").arg(path, lock.error().message)};
    TRY_LET(ProjectDocument document, decodedDocument(path));
    int count = 0;
    for (ProjectDocument::AssetRef &ref : document.assetRefs) {
        const auto copy = staged.constFind(ref.id);
        // Skips references added since the first reading, whose id was not staged, and those
        // changed meanwhile: an asset staged from "/F/a.mov" that now names "/F/b.mov" keeps
        // "/F/b.mov".
        if (copy == staged.constEnd() || canonicalPath(ref.fileURL(entry.folder)) != copy->first)
            continue;
        ref.path = copy->second;
        // The bookmark was stored with the old path, so it is dropped together with it.
        ref.bookmark.reset();
        ++count;
    }
    // When every staged reference was changed or removed in between, the file is left unwritten.
    if (count == 0)
        return 0;
    TRY_LET(const QByteArray bytes, document.data());
    if (Result<void> written = AtomicFile::write(path, bytes); !written)
        return Error {QStringLiteral("Could not write %1: %2").arg(path, written.error().message)};
    return count;
}

} // namespace Workspace
