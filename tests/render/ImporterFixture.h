#pragma once

// A media importer over an asset store of its own, and copies of fixture media under the names a
// test gives them in a temporary folder, where the test may change, move or delete them.

#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "render/media/AssetStore.h"
#include "render/media/MediaImporter.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

class ImporterTest : public testing::Test
{
protected:
    QUrl copy(const QString &fixture, const QString &name)
    {
        return QUrl::fromLocalFile(fixtures::mediaCopy(fixture, m_folder.filePath(name)));
    }

    Result<MediaAsset> import(const QUrl &url, const QUuid &id = QUuid::createUuid())
    {
        return fixtures::await(m_importer.importFile(url, id));
    }

    QTemporaryDir m_folder;
    AssetStore m_store;
    MediaImporter m_importer {m_store};
};
