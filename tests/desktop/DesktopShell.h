#pragma once

// The program's shell built in this process on the suite's X server, as main() builds it: a real
// editor state, the application delegate with its menus and key monitor, and, because the platform
// is xcb, the real dialog service, so every panel, sheet and alert is the one a person meets.

#include "app/widgets/AppDelegate.h"
#include "app/widgets/KeptWindow.h"
#include "app/widgets/ProjectWindow.h"
#include "editor/AppState.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class DesktopShell : public testing::Test
{
protected:
    DesktopShell()
    {
        AppDelegate::setState(&state);
        delegate = std::make_unique<AppDelegate>(nullptr);
        delegate->finishLaunching({{}, {}, {}});
        EXPECT_TRUE(QTest::qWaitForWindowExposed(delegate->welcomeWindow()));
    }

    ~DesktopShell() override
    {
        delegate.reset();
        AppDelegate::setState(nullptr);
    }

    // Brings up the project window and waits until it is shown on the screen.
    ProjectWindow &projectWindow()
    {
        delegate->showProjectWindow(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return delegate->projectWindow() != nullptr; }, 5000));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(delegate->projectWindow()));
        return *delegate->projectWindow();
    }

    AppState state;
    std::unique_ptr<AppDelegate> delegate;
};
