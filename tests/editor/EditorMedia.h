#pragma once

// Real media for editor tests: a fixture file imported into the state's asset store by the media
// importer, as the editor imports it.

#include "editor/AppState.h"
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "render/MediaImporter.h"

#include <gtest/gtest.h>

#include <QUrl>

// The imported media's record, to be added to a project; the test fails when the import does.
inline MediaAsset importFixture(AppState &state, const QString &name)
{
    const Result<MediaAsset> imported = fixtures::await(
        state.importer().importFile(QUrl::fromLocalFile(fixtures::media(name)), QUuid::createUuid()));
    if (!imported) {
        ADD_FAILURE() << name.toStdString() << ": " << imported.error().message.toStdString();
        return {};
    }
    return *imported;
}
