#pragma once

// A fixture for the track and clip commands: a project laid out by the test becomes the open
// project with an empty history and a clean dirty flag, so every step a command registers shows.

#include "EditorFixture.h"

struct CommandTest : EditorTest
{
    // Opens `project` as the starting point, without a rebuild unless asked.
    void open(const Project &project, bool rebuild = false)
    {
        state.commit(project, QStringLiteral("Setup"), std::nullopt, rebuild);
        undo().removeAllActions();
        state.isDirty.set(false);
    }

    // The names of the steps on the undo stack, newest first, undoing them all and redoing them
    // back, so the project is left as it was.
    QStringList steps()
    {
        QStringList names;
        while (undo().canUndo()) {
            names << undo().undoActionName();
            state.undo();
        }
        while (undo().canRedo())
            state.redo();
        return names;
    }

    const Track &trackAt(qsizetype index) const { return state.project().tracks.at(index); }
};
