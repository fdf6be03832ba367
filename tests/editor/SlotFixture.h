#pragma once

// A fixture for the placeholder and import commands: a scripted dialog service whose questions the
// test answers and reads back, a project laid out by the test as the clean starting point, and a
// wait for the imports under way.

#include "editor/state/ImportState.h"
#include "fixtures/EditorFixture.h"
#include "platform/dialogs/ScriptedDialogService.h"

#include <QTest>

struct SlotTest : EditorTest
{
    ScriptedDialogService *dialogs = nullptr;

    SlotTest()
    {
        auto scripted = std::make_unique<ScriptedDialogService>();
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
    }

    QList<AlertRequest> alerts() const { return dialogs->alerts(); }

    // Runs the event loop until every import has ended.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return importState(state).importsInFlight() == 0; }, 60000));
    }

    const Clip &clipAt(qsizetype track, qsizetype clip) const
    {
        return state.project().tracks.at(track).clips.at(clip);
    }
};
