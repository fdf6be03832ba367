#pragma once

// The application shell as the libraries below it see it: the welcome window, the project window
// and the clone-reel window. The shell registers its delegate once its windows exist and takes it back before
// they go; until then, and in headless runs without windows, there is no delegate and callers that would show
// a window do nothing.
//
// Threads: main thread only.

class ApplicationShell
{
public:
    virtual ~ApplicationShell() = default;

    // The registered delegate; none before the shell registers one or after it took it back.
    static ApplicationShell *shared();
    // Registers `delegate`, or none to take the registered one back.
    static void setShared(ApplicationShell *delegate);
    // Brings the project window to the front through the registered delegate; nothing without one.
    // Whatever opens or creates a project calls it, so the person sees what they opened.
    static void bringUpProjectWindow();

    virtual void showWelcome() = 0;
    // Brings the project window to the front or opens it; callers pass attempt 0, and the shell
    // counts its own retries while the window cannot be opened yet.
    virtual void showProjectWindow(int attempt) = 0;
    virtual bool isProjectWindowVisible() const = 0;
    // Orders the project window out, when it exists; closing a workspace does.
    virtual void hideProjectWindow() = 0;
    // Opens the clone-reel window, made once and kept, or brings it forward.
    virtual void showCloneReel() = 0;
};
