#include "workspace/projects/DiskChange.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/RefusalAlert.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "workspace/projects/ProjectWatch.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// "project on disk 2026-12-16 20.31.05.json", or with " 2", " 3"… when that name is taken.
QString asideName(const QDir &folder)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString name = QStringLiteral("project on disk %1.json").arg(stamp);
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("project on disk %1 %2.json").arg(stamp).arg(n);
    return name;
}

} // namespace

namespace WorkspaceProject {

bool holdsExactly(const QString &path, const QByteArray &bytes)
{
    constexpr qint64 kPiece = 1 << 20;
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() != bytes.size()
        || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QByteArray buffer(kPiece, Qt::Uninitialized);
    for (qint64 at = 0; at < bytes.size();) {
        const qint64 got = file.read(buffer.data(), kPiece);
        if (got <= 0 || got > bytes.size() - at
            || std::memcmp(buffer.constData(), bytes.constData() + at, size_t(got)) != 0)
            return false;
        at += got;
    }
    return file.read(buffer.data(), 1) == 0;
}

bool changedUnread(AppState &state)
{
    const std::optional<QUrl> &url = documentState(state).projectURL();
    const std::optional<QByteArray> &known = projectFileState(state).lastWrittenProject;
    if (!url || !known)
        return false;
    if (projectWatch(state).takingARead())
        return true;
    const QString path = localPath(*url);
    return QFileInfo(path).isFile() && !holdsExactly(path, *known);
}

Result<void> keepAside(AppState &state, const QByteArray &bytes, const QString &why)
{
    const QDir folder = QFileInfo(localPath(*documentState(state).projectURL())).dir();
    const QString name = asideName(folder);
    if (const Result<void> written = AtomicFile::write(folder.filePath(name), bytes); !written)
        return Error {QStringLiteral("Could not keep the version of %1 from disk: %2")
                          .arg(projectName(state), written.error().message)};
    const QString notice
        = why + QStringLiteral(" The version from disk is kept beside it as “%1”.").arg(name);
    projectFileState(state).notice = notice;
    showRefusal(state, Error {notice});
    return {};
}

} // namespace WorkspaceProject
