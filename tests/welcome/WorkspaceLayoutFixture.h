#pragma once

// The welcome tests of an open workspace: a workspace folder in ~/Videos attached to the editor
// state, real project folders written into it, thumbnails as PNG files (or bytes that are none),
// and the list refreshed from the disk.

#include "WelcomeFixture.h"
#include "fixtures/Builders.h"
#include "fixtures/RecordingShell.h"
#include "model/project/ProjectDocument.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"

#include <QImage>

#include <optional>

struct WorkspaceLayoutTest : WelcomeTest
{
    QString workspace;

    // The shell the welcome window's ways in reach, for a test that watches them.
    std::optional<fixtures::RecordingShell> shell;

    // Attaches a new workspace folder of this name, whose marker holds `marker`.
    void openWorkspace(const QString &name = QStringLiteral("Trips"), const QByteArray &contents = "{}")
    {
        workspace = folder(name);
        QFile marker(QDir(workspace).filePath(Workspace::markerName));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write(contents);
        marker.close();
        ASSERT_TRUE(useWorkspace(state, QUrl::fromLocalFile(workspace), false));
    }

    QString projectFolder(const QString &name) const
    {
        return QDir(workspace).filePath(QStringLiteral("projects/") + name);
    }

    // projects/<name>/project.json of an empty project, last changed at `modified`.
    void writeProject(const QString &name, const QDateTime &modified = QDateTime::currentDateTime())
    {
        const QString folderPath = projectFolder(name);
        ASSERT_TRUE(QDir().mkpath(folderPath));
        const QByteArray bytes = ProjectDocument(Project {}, QUrl::fromLocalFile(folderPath)).data().value();
        QFile file(QDir(folderPath).filePath(QStringLiteral("project.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Written out first, or closing the file would set the time again.
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    // The project's thumbnail.png: a picture of this size and colour.
    void writeThumbnail(const QString &name, QSize size, const QColor &colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QDir(projectFolder(name)).filePath(QStringLiteral("thumbnail.png"))));
    }
    // A thumbnail.png holding these bytes, which no decoder reads as a picture.
    void writeThumbnailBytes(const QString &name, const QByteArray &bytes)
    {
        QFile file(QDir(projectFolder(name)).filePath(QStringLiteral("thumbnail.png")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void refresh() { refreshWorkspace(state); }
};
