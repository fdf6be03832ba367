/*
 * Detects a project file that differs from the bytes the editor last knew, and settles such a
 * version against unsaved edits. changedUnread compares the file with lastWrittenProject through
 * holdsExactly. joinWithEdits merges from lastWrittenValue, the decoded counterpart, and falls
 * back to keepAside when the merge reports conflicts or a base is absent. Both outcomes leave a
 * sentence in the notice, but only keepAside also raises the alert.
 */
#include "workspace/projects/DiskChange.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/RefusalAlert.h"
#include "model/Try.h"
#include "model/project/ProjectMerge.h"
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

// "project on disk 2026-12-16 20.31.05.json", or with " 2", " 3"… after the stamp for the n-th.
QString asideName(const QString &stamp, int n)
{
    if (n == 1)
        return QStringLiteral("project on disk %1.json").arg(stamp);
    return QStringLiteral("project on disk %1 %2.json").arg(stamp).arg(n);
}

// Writes `bytes` under the first aside name no file has: two editors keeping a version aside in
// the same second each get a name of their own, never the other's file. The name, or the reason.
Result<QString> writeAside(const QDir &folder, const QByteArray &bytes)
{
    // The stamp is taken once, before the loop, so the numbers count up within one second's name
    // even if the clock moves on meanwhile.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    for (int n = 1;; ++n) {
        const QString name = asideName(stamp, n);
        // A name already taken gives false and the loop tries the next number; a real write error
        // leaves through TRY_LET, so it cannot loop on a failing disk.
        TRY_LET(const bool written, AtomicFile::writeNew(folder.filePath(name), bytes));
        if (written)
            return name;
    }
}

} // namespace

namespace WorkspaceProject {

bool holdsExactly(const QString &path, const QByteArray &bytes)
{
    constexpr qint64 kPiece = 1 << 20;
    QFile file(path);
    // The size test settles most differences without reading a byte.
    if (!QFileInfo(path).isFile() || file.size() != bytes.size()
        || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QByteArray buffer(kPiece, Qt::Uninitialized);
    // A read may return less than a full piece, so the position advances by what came back. For
    // 1,572,864 equal bytes, full reads would give 1,048,576 and then 524,288.
    for (qint64 at = 0; at < bytes.size();) {
        const qint64 got = file.read(buffer.data(), kPiece);
        // The middle test stops memcmp from running past the end of the expected bytes when the
        // file grew after its size was taken.
        if (got <= 0 || got > bytes.size() - at
            || std::memcmp(buffer.constData(), bytes.constData() + at, size_t(got)) != 0)
            return false;
        at += got;
    }
    // One more read must find the end of the file, which catches bytes appended during the
    // comparison. Empty expected bytes skip the loop and rest on this check alone.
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
    // holdsExactly is also false for a missing file, so the isFile test is what keeps a deleted
    // project.json from counting as a change.
    return QFileInfo(path).isFile() && !holdsExactly(path, *known);
}

Result<void> keepAside(AppState &state, const QByteArray &bytes, const QString &why)
{
    // The project must have a URL here, as it is dereferenced without a test.
    const QDir folder = QFileInfo(localPath(*documentState(state).projectURL())).dir();
    const Result<QString> name = writeAside(folder, bytes);
    if (!name)
        return Error {QStringLiteral("Could not keep the version of %1 from disk: %2")
                          .arg(projectName(state), name.error().message)};
    const QString notice
        = why + QStringLiteral(" The version from disk is kept beside it as “%1”.").arg(*name);
    // Set only once the bytes are written, so the notice never names a file that was not made.
    projectFileState(state).notice = notice;
    showRefusal(state, Error {notice});
    return {};
}

Result<std::optional<Project>> joinWithEdits(AppState &state, const DiskVersion &disk)
{
    const std::optional<Project> &mineBase = projectFileState(state).lastWrittenValue;
    // Stands in the message when a base is absent and no merge ran: "both changed the project".
    QStringList conflicts {QStringLiteral("the project")};
    if (mineBase && disk.base) {
        // Each side goes in with its own starting point, since the bytes the disk's change began
        // from need not match the value the editor last wrote.
        ProjectMerge merged
            = ProjectMerge::of({*mineBase, documentState(state).project(), *disk.base, disk.project});
        if (merged.conflicts.isEmpty()) {
            projectFileState(state).notice
                = QStringLiteral("%1's project.json changed on disk while it had unsaved changes here. The "
                                 "editor joined that change with its own edits and saves both.")
                      .arg(projectName(state));
            return std::optional<Project>(std::move(merged.project));
        }
        conflicts = merged.conflicts;
    }
    TRY(keepAside(state, disk.bytes,
                  QStringLiteral("%1's project.json changed on disk while it had unsaved changes here, and "
                                 "both changed %2. The editor kept its own project and saves it.")
                      .arg(projectName(state), conflicts.join(QStringLiteral(", ")))));
    // An empty value is a success: the disk's version is kept and the caller goes on with the
    // editor's project. A failed keepAside has already returned its error.
    return std::optional<Project>();
}

} // namespace WorkspaceProject
