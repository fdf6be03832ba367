#pragma once

// Real media for editor tests: a file imported into the state's asset store by the media importer,
// as the editor imports it.

#include "editor/state/AppState.h"
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "media/AssetServices.h"
#include "render/media/MediaImporter.h"

#include <gtest/gtest.h>

#include <QUrl>

// The imported file's record, to be added to a project; the test fails when the import does.
inline MediaAsset importFile(AppState &state, const QString &path)
{
    const Result<MediaAsset> imported
        = fixtures::await(importer(state).importFile(QUrl::fromLocalFile(path), QUuid::createUuid()));
    if (!imported) {
        ADD_FAILURE() << path.toStdString() << ": " << imported.error().message.toStdString();
        return {};
    }
    return *imported;
}

// The same of a fixture file, by its name.
inline MediaAsset importFixture(AppState &state, const QString &name)
{
    return importFile(state, fixtures::media(name));
}
