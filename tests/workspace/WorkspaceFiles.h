#pragma once

// A temporary workspace folder for the tests, with its marker as text and as an object.

#include "FileWrites.h"
#include "model/json/JSONValue.h"
#include "workspace/folder/WorkspaceFolder.h"

#include <QTemporaryDir>
#include <QUrl>

namespace fixtures {

inline QUrl fileURL(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

// A workspace folder that does not exist yet, inside a temporary folder.
struct TemporaryWorkspace
{
    QTemporaryDir temporary;
    QString path = temporary.filePath(QStringLiteral("My Videos"));
    QUrl url = QUrl::fromLocalFile(path);

    QString file(const QString &relative) const { return QDir(path).filePath(relative); }
    QString marker() const { return file(Workspace::markerName); }
    void writeMarker(const QByteArray &bytes) const { writeAll(marker(), bytes); }
    JSONValue markerValue() const
    {
        const QByteArray bytes = readAll(marker());
        const Result<JSONValue> parsed
            = JSONValue::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
        return parsed ? *parsed : JSONValue();
    }
};

} // namespace fixtures
