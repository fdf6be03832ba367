/*
 * Finds or makes a project's own copy of a media file. While holding the project's lock, stage
 * walks the numbered names in order: a free name receives the new copy, a name held by an
 * identical file ends the search, and a name held by a different file leads to the next number.
 */
#include "workspace/media/MediaStaging.h"

#include "model/Try.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/files/FileCopy.h"
#include "workspace/folder/WorkspaceFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>
#include <mutex>

#include <sys/stat.h>

namespace {

// One lock per project folder, kept for the life of the process: a handful of projects at most.
std::mutex &projectLock(const QString &project)
{
    static std::mutex registryLock;
    static std::map<QString, std::unique_ptr<std::mutex>> locks;
    // This guard covers only the map. The caller takes the returned lock after it is released, so
    // a long copy in one project does not hold up staging in another.
    const std::lock_guard<std::mutex> guard(registryLock);
    std::unique_ptr<std::mutex> &lock = locks[project];
    if (!lock)
        lock = std::make_unique<std::mutex>();
    return *lock;
}

// The size of what is at `path`, a symbolic link itself when it is one; -1 when nothing is there.
qint64 sizeAt(const QString &path, bool followLinks)
{
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    const int found = followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    return found == 0 ? qint64(status.st_size) : -1;
}

} // namespace

namespace Workspace {

QString numberedName(const QString &name, int n)
{
    if (n == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "README" gives -1 and ".notes" gives 0; neither has a base in front of a dot that the number
    // could follow.
    if (dot <= 0)
        return QStringLiteral("%1 %2").arg(name).arg(n);
    return QStringLiteral("%1 %2%3").arg(name.first(dot)).arg(n).arg(name.sliced(dot));
}

Result<LocalFile> stage(const QUrl &file, const QUrl &project)
{
    // The key is the canonical path, so a project reached through a symbolic link shares its lock
    // with the plain path.
    const std::lock_guard<std::mutex> guard(projectLock(canonicalPath(project)));
    const QString media = QDir(localPath(project)).filePath(QStringLiteral("media"));
    TRY(makeFolder(media));
    const QString source = localPath(file);
    const qint64 size = sizeAt(source, true);
    const QString name = QFileInfo(source).fileName();
    // Filled at the first free name and kept for later tries, so a file that is already there
    // under an earlier name is never copied.
    std::optional<FileCopy::PendingCopy> copy;
    for (int n = 1;; ++n) {
        const QString candidate = QDir(media).filePath(numberedName(name, n));
        // Repeats for the same name: when place answers false, something took the name meanwhile,
        // and that newcomer is then compared below like any other file.
        while (sizeAt(candidate, false) < 0) {
            if (!copy) {
                TRY_LET(FileCopy::PendingCopy made, FileCopy::PendingCopy::make(source, media));
                copy.emplace(std::move(made));
            }
            TRY_LET(const bool placed, copy->place(candidate));
            if (placed)
                return LocalFile {QUrl::fromLocalFile(candidate), true};
        }
        // The sizes are compared first to spare reading both files; a source whose size could not
        // be read (-1) matches nothing.
        if (size >= 0 && sizeAt(candidate, true) == size && FileCopy::sameContents(source, candidate))
            return LocalFile {QUrl::fromLocalFile(candidate), false};
    }
}

} // namespace Workspace
