// A workspace.json's bytes, read by every reader of the marker as opening a workspace reads it,
// then rewritten by a read-modify-write that changes nothing. The readers never fail; the rewrite
// keeps every key of a marker that holds an object and leaves any other marker byte for byte.
#include "FuzzTarget.h"
#include "workspace/folder/ObjectFiles.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/folder/WorkspaceMarker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

std::optional<QString> fuzz::workspaceMarker(const QByteArray &input)
{
    static const QTemporaryDir folder;
    const QUrl workspace = QUrl::fromLocalFile(folder.path());
    const QString path = folder.filePath(Workspace::markerName);
    if (!putInput(path, input))
        return QStringLiteral("the marker could not be written for the test");

    for (const QUrl &media : Workspace::mediaFolders(workspace)) {
        if (!media.isLocalFile() || !QDir::isAbsolutePath(media.toLocalFile()))
            return QStringLiteral("a media folder that is no absolute path: ") + media.toString();
    }
    Workspace::about(workspace);
    Workspace::canvas(workspace);
    Workspace::seen(workspace);
    Workspace::hadVideos(workspace);

    const std::optional<JSONValue::Object> before = Workspace::readObjectFile(path);
    const Result<void> rewritten = Workspace::updateMarker(workspace, [](JSONValue::Object &) { });
    if (!before) {
        if (rewritten || rewritten.error().message.isEmpty())
            return QStringLiteral("a marker without an object was rewritten or refused without a sentence");
        return contents(path) == input
            ? std::nullopt
            : std::optional(QStringLiteral("a marker without an object was changed"));
    }
    if (!rewritten)
        return QStringLiteral("a marker holding an object could not be rewritten: ")
            + rewritten.error().message;
    if (Workspace::marker(workspace) != *before)
        return QStringLiteral("rewriting the marker changed its keys");
    return std::nullopt;
}
