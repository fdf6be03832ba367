#pragma once

// Files of a workspace made and read by the tests: a temporary workspace folder, file contents in
// and out, and the marker as text and as an object.

#include "model/JSONValue.h"
#include "workspace/WorkspaceFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace fixtures {

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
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
