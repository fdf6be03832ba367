#pragma once

// An editor state with scripted questions, a temporary folder for documents and real media made
// at test time, and builders of projects whose clips use that media.

#include "EditorMedia.h"
#include "editor/files/Autosave.h"
#include "editor/files/ProjectFiles.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/Files.h"
#include "fixtures/MediaFixtures.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "render/media/MediaImporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using fixtures::readAll;
using fixtures::writeAll;

struct ProjectFileTest : EditorTest
{
    QTemporaryDir folder;
    ScriptedDialogService *dialogs = nullptr;

    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedDialogService>();
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
        clearRecovery();
    }

    QString path(const QString &name) const { return folder.filePath(name); }
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(path(name)); }

    // A copy of a fixture file in the temporary folder, which a test may move or delete.
    QString mediaCopy(const QString &fixture, const QString &name)
    {
        return fixtures::mediaCopy(fixture, path(name));
    }

    // A video clip on the first track for each file, in order.
    Project projectWith(const QStringList &files)
    {
        Project project = state.project();
        double start = 0;
        for (const QString &file : files) {
            const MediaAsset asset = importFile(state, file);
            project.assets.insert(asset.id, asset);
            project.tracks[0].clips.append(make::clip(asset.id, start, 1));
            start += 1;
        }
        return project;
    }

    Result<void> open(const QUrl &document) { return fixtures::await(openDocument(state, document)); }
    bool exists(const QUrl &file) const { return QFileInfo::exists(localPath(file)); }
};
