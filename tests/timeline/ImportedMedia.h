#pragma once

// An asset store filled the way the editor fills it: fixture files through the media importer.

#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "render/AssetStore.h"
#include "render/MediaImporter.h"

#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

struct ImportedMedia
{
    AssetStore store;
    MediaImporter importer {store};

    // Imports the file at `path` under `id` (a new one by default); the test fails when it cannot.
    QUuid importPath(const QString &path, QUuid id = QUuid::createUuid())
    {
        const Result<MediaAsset> imported
            = fixtures::await(importer.importFile(QUrl::fromLocalFile(path), id));
        EXPECT_TRUE(imported.ok()) << qPrintable(path);
        return id;
    }
    QUuid import(const QString &fixture) { return importPath(fixtures::media(fixture)); }
};
