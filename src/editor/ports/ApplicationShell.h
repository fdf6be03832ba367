#pragma once

// The application shell as the libraries below it see it: the welcome window, the project window,
// the clone-reel window, the Settings window and the template import panel. The shell registers
// itself with the editor state once its windows exist (EditorServices::setShell) and takes itself
// back before they go; until then, and in headless runs without windows, a state has no shell and
// callers that would show a window do nothing.
//
// Threads: main thread only.

class AppState;

class ApplicationShell
{
public:
    virtual ~ApplicationShell() = default;

    virtual void showWelcome() = 0;
    // Brings the project window to the front or opens it; callers pass attempt 0, and the shell
    // counts its own retries while the window cannot be opened yet.
    virtual void showProjectWindow(int attempt) = 0;
    virtual bool isProjectWindowVisible() const = 0;
    // Orders the project window out, when it exists; closing a workspace does.
    virtual void hideProjectWindow() = 0;
    // Opens the clone-reel window, made once and kept, or brings it forward.
    virtual void showCloneReel() = 0;
    // Brings up the Settings window at the tab the state's settingsTab names.
    virtual void showSettings() = 0;
    // The welcome window's ways into views the shell builds: the clone-reel window, refused with
    // the alert's sentence without a workspace, and the template import panel.
    virtual void cloneReel(AppState &state) = 0;
    virtual void importTemplatePanel(AppState &state) = 0;
    // Quit: asks the unsaved-changes question and ends the program on yes.
    virtual void requestQuit() = 0;
};
