/*
 * Lays out a workspace on disk. setUp() makes the folders, then renames a legacy marker or writes
 * a first one, then calls sync(), returning at the first error. Each step accepts what is already
 * there, so a run that stopped halfway can be repeated. markerPath() chooses between the two
 * marker names without changing anything, so a workspace can be read before its marker is renamed.
 */
#include "workspace/folder/WorkspaceFolder.h"

#include "workspace/folder/WorkspaceMarker.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// rename() keeps the content but would replace a file at the new name, so setUp() calls this only
// after finding no marker there.
Result<void> renameLegacyMarker(const QDir &workspace)
{
    const QString from = workspace.filePath(Workspace::legacyMarkerName);
    const QString to = workspace.filePath(Workspace::markerName);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return Error {QStringLiteral("Could not rename %1 to %2: %3.")
                          .arg(from, Workspace::markerName, QString::fromLocal8Bit(std::strerror(errno)))};
    return {};
}

JSONValue::Object initialMarker()
{
    return {{QStringLiteral("version"), 1},
            {QStringLiteral("created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
}

} // namespace

namespace Workspace {

Result<void> makeFolder(const QString &path)
{
    std::error_code failure;
    // The error_code form does not throw. The returned bool is ignored because it is also false
    // when the folder already exists.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()),
                                        failure);
    if (failure)
        return Error {QStringLiteral("Could not create the folder %1: %2.")
                          .arg(path, QString::fromLocal8Bit(failure.message().c_str()))};
    return {};
}

QStringList setUpFolders()
{
    // Parents need no entry of their own: makeFolder() makes cache on the way to cache/frames.
    return {QStringLiteral("projects"), QStringLiteral("settings"), QStringLiteral("cache/frames"),
            QStringLiteral("cache/transcripts"), QStringLiteral("cache/reels")};
}

QString markerPath(const QUrl &workspace)
{
    const QDir dir(localPath(workspace));
    const QString marker = dir.filePath(markerName);
    // With neither file present the new name is returned, so a first write creates the marker
    // there.
    if (!QFileInfo::exists(marker) && QFileInfo::exists(dir.filePath(legacyMarkerName)))
        return dir.filePath(legacyMarkerName);
    return marker;
}

Result<void> setUp(const QUrl &workspace, AppState &state)
{
    const QDir dir(localPath(workspace));
    // Folders come first because making them also makes the workspace folder, which the marker
    // needs as its parent.
    for (const QString &folder : setUpFolders()) {
        if (Result<void> made = makeFolder(dir.filePath(folder)); !made)
            return made;
    }
    const bool hasMarker = QFileInfo::exists(dir.filePath(markerName));
    // When both markers exist neither branch runs, and the legacy file stays where it is.
    if (!hasMarker && QFileInfo::exists(dir.filePath(legacyMarkerName))) {
        if (Result<void> renamed = renameLegacyMarker(dir); !renamed)
            return renamed;
    } else if (!hasMarker) {
        if (Result<void> written = writeMarker(dir.filePath(markerName), initialMarker()); !written)
            return written;
    }
    return sync(workspace, state);
}

} // namespace Workspace
