#pragma once

// The program's shell built in this process on the suite's X server, as main() builds it: a real
// editor state, the application delegate with its menus and key monitor, and, because the platform
// is xcb, the real dialog service, so every panel, sheet and alert is the one a person meets.

#include "OnScreen.h"
#include "app/widgets/AppDelegate.h"
#include "app/widgets/KeptWindow.h"
#include "app/widgets/ProjectWindow.h"
#include "editor/AppState.h"

#include <QTest>

#include <memory>

class DesktopShell : public OnScreen
{
protected:
    void SetUp() override
    {
        OnScreen::SetUp();
        if (IsSkipped())
            return;
        m_state = std::make_unique<AppState>();
        AppDelegate::setState(m_state.get());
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

    AppState &state() const { return *m_state; }

private:
    // Made once the display is known to be there; it outlives the delegate.
    std::unique_ptr<AppState> m_state;

protected:
    std::unique_ptr<AppDelegate> delegate;
};
