#pragma once

// An application shell that only records what it was asked to show and hide, registered for its
// life, so that commands which reach the windows can be tested headless.

#include "editor/seams/ApplicationShell.h"

#include <QList>

namespace fixtures {

struct RecordingShell : ApplicationShell
{
    QList<int> shownAttempts;
    int welcomes = 0;
    int hides = 0;
    int cloneWindows = 0;
    bool projectWindowVisible = false;

    RecordingShell() { ApplicationShell::setShared(this); }
    ~RecordingShell() override { ApplicationShell::setShared(nullptr); }

    void showWelcome() override { ++welcomes; }
    void showProjectWindow(int attempt) override
    {
        shownAttempts.append(attempt);
        projectWindowVisible = true;
    }
    bool isProjectWindowVisible() const override { return projectWindowVisible; }
    void hideProjectWindow() override
    {
        ++hides;
        projectWindowVisible = false;
    }
    void showCloneReel() override { ++cloneWindows; }
};

} // namespace fixtures
