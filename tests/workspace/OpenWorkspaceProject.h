#pragma once

// An editor state of the program with a workspace attached and its project "Trip" open from its
// project.json, as a person opens a project card: the tests edit it in the editor and on disk.

#include "WorkspaceFiles.h"
#include "app/Session.h"
#include "editor/EditorMedia.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "model/project/ProjectDocument.h"
#include "platform/UndoManager.h"
#include "subtitles/WorkspaceSettings.h"
#include "workspace/state/WorkspaceCommands.h"

#include <QFile>

#include <gtest/gtest.h>

struct OpenWorkspaceProject : testing::Test
{
    fixtures::TemporaryWorkspace workspace;
    Session session;
    AppState &state = session.state();

    void SetUp() override { ASSERT_TRUE(useWorkspace(state, workspace.url, false)); }
    void TearDown() override { detachSettings(state); }

    QString folder(const QString &name = QStringLiteral("Trip")) const
    {
        return workspace.file(QStringLiteral("projects/") + name);
    }
    QString document(const QString &name = QStringLiteral("Trip")) const
    {
        return folder(name) + QStringLiteral("/project.json");
    }
    QUrl folderURL(const QString &name = QStringLiteral("Trip")) const
    {
        return QUrl::fromLocalFile(folder(name));
    }

    // A copy of a fixture file in the project's media/ folder, imported.
    MediaAsset projectMedia(const QString &fixture, const QString &name = QStringLiteral("Trip"))
    {
        const QString path = folder(name) + QStringLiteral("/media/") + fixture;
        QDir().mkpath(QFileInfo(path).path());
        return importFile(state, fixtures::mediaCopy(fixture, path));
    }

    static Project withAssets(Project project, const QList<MediaAsset> &assets)
    {
        for (const MediaAsset &asset : assets)
            project.assets.insert(asset.id, asset);
        return project;
    }

    // The document of `project` as the editor writes it into the project's folder.
    QByteArray bytesOf(const Project &project, const QString &name = QStringLiteral("Trip")) const
    {
        return *ProjectDocument(project, folderURL(name)).data();
    }

    // Writes the project as the project's project.json and opens it; the project is clean after.
    void openAs(const Project &project, const QString &name = QStringLiteral("Trip"))
    {
        fixtures::writeAll(document(name), bytesOf(project, name));
        ASSERT_TRUE(fixtures::await(openDocument(state, QUrl::fromLocalFile(document(name)))))
            << state.errorMessage().value_or(QString()).toStdString();
    }

    // A one-clip edit of the open project, as the editor commits edits.
    void setVolume(float volume)
    {
        Project next = state.project();
        next.tracks.first().clips.first().volume = volume;
        state.commitEdit(next, QStringLiteral("Volume"));
    }
};
