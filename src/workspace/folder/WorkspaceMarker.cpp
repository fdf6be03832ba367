/*
 * Reads and changes the settings object in a workspace's marker file. Each reader loads the file
 * afresh and picks out one key, so nothing is cached and two calls may see different contents.
 * Changes go through updateMarker(), which reads the object, lets a callback edit it and hands it
 * to writeMarker().
 */
#include "workspace/folder/WorkspaceMarker.h"

#include "model/workspace/CanonicalPath.h"
#include "platform/files/AtomicFile.h"
#include "workspace/folder/ObjectFiles.h"
#include "workspace/folder/WorkspaceFolder.h"

#include <QDir>
#include <QStringList>

namespace {

// Standardized, because a path that starts "//" would become a URL whose host is its first
// folder, or none at all.
std::optional<QString> expandedFolder(const QString &path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    // mid(1) drops the "~" but keeps the slash: with the home /home/al, "~/Films" becomes
    // "/home/al/Films". A path such as "~bob/x" matches no case here and gives none.
    if (path.startsWith(QLatin1String("~/")))
        return QDir::cleanPath(QDir::homePath() + path.mid(1));
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return std::nullopt;
}

} // namespace

namespace Workspace {

JSONValue::Object marker(const QUrl &workspace)
{
    // An unreadable file looks the same as an empty object here, so updateMarker() calls
    // readObjectFile() itself.
    return readObjectFile(markerPath(workspace)).value_or(JSONValue::Object());
}

QList<QUrl> mediaFolders(const QUrl &workspace)
{
    QList<QUrl> folders;
    const JSONValue object(marker(workspace));
    const JSONValue::Array *elements = object[QStringLiteral("mediaFolders")].elements();
    if (!elements)
        return folders;
    for (const JSONValue &element : *elements) {
        const QString *path = element.string();
        if (!path)
            continue;
        // The order is kept and repeated folders are not merged; whether a folder exists is not
        // checked.
        if (const std::optional<QString> folder = expandedFolder(*path))
            folders.append(QUrl::fromLocalFile(*folder));
    }
    return folders;
}

std::optional<QString> about(const QUrl &workspace)
{
    const JSONValue object(marker(workspace));
    const QString *text = object[QStringLiteral("about")].string();
    if (!text || text->isEmpty())
        return std::nullopt;
    return *text;
}

AspectPreset canvas(const QUrl &workspace)
{
    const JSONValue object(marker(workspace));
    const QString *raw = object[QStringLiteral("canvas")].string();
    return raw ? fromRawValue<AspectPreset>(*raw).value_or(AspectPreset::portrait) : AspectPreset::portrait;
}

QSet<QString> seen(const QUrl &workspace)
{
    // A set, so a hint listed twice counts once and the file's order is lost.
    QSet<QString> hints;
    const JSONValue object(marker(workspace));
    if (const JSONValue::Array *elements = object[QStringLiteral("seen")].elements()) {
        for (const JSONValue &element : *elements) {
            if (const QString *hint = element.string())
                hints.insert(*hint);
        }
    }
    return hints;
}

bool hadVideos(const QUrl &workspace)
{
    const JSONValue object(marker(workspace));
    return object[QStringLiteral("hadVideos")].boolValue().value_or(false);
}

Result<void> updateMarker(const QUrl &workspace, const std::function<void(JSONValue::Object &)> &change)
{
    const QString path = markerPath(workspace);
    JSONValue::Object object;
    // With nothing at the path, the change starts from an empty object and creates the file. With
    // something there that does not read as an object, this returns before `change` runs, so the
    // callback sees either a complete object or a new one.
    if (occupied(path)) {
        std::optional<JSONValue::Object> read = readObjectFile(path);
        if (!read)
            return Error {
                QStringLiteral("The workspace file %1 was left as it is: it does not hold a readable "
                               "JSON object. Fix or remove it and try again.")
                    .arg(path)};
        object = std::move(*read);
    }
    change(object);
    return writeMarker(path, object);
}

Result<void> setMediaFolders(const QList<QUrl> &folders, const QUrl &workspace)
{
    JSONValue::Array paths;
    for (const QUrl &folder : folders)
        paths.append(QDir::cleanPath(localPath(folder)));
    // The lambda may hold `paths` by reference because updateMarker() calls it before returning
    // and does not keep it. An empty `folders` stores an empty array rather than removing the key.
    return updateMarker(
        workspace, [&](JSONValue::Object &object) { object.insert(QStringLiteral("mediaFolders"), paths); });
}

// Does not look at what is already at `path`, so `object` must hold every key that is to survive.
Result<void> writeMarker(const QString &path, const JSONValue::Object &object)
{
    const Result<void> written = AtomicFile::write(path, objectFileText(object));
    if (!written)
        return Error {QStringLiteral("Could not write %1: %2").arg(path, written.error().message)};
    return written;
}

} // namespace Workspace
