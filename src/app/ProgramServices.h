#pragma once

// The editor's program port (editor/ports/EditorPorts.h): what only the whole program knows. The
// launch switches (LaunchEnvironment.h), the remembered workspace reopened at start-up, the
// voiceover's end at a project reset (recording/RecordingCommands.h), the command-line tools' help
// for the workspace guide (cli/Toolbox.h), and the work that waits for the first window
// (MediaPreload.h). It makes no units: Session.h does.
//
// Threads: main thread.

#include "editor/ports/EditorPorts.h"

class QCoreApplication;

class ProgramServices : public ProgramPort
{
public:
    // Work meant for after the first window runs at once.
    ProgramServices() = default;
    // Work meant for after the first window waits for `application`'s first exposed window, and
    // FFmpeg loads then (MediaPreload.h).
    explicit ProgramServices(QCoreApplication &application);

    void handleLaunchEnvironment(AppState &state) override;
    void attachWorkspaceAtLaunch(AppState &state) override;
    void afterFirstWindow(std::function<void()> work) override;
    void endRecording(AppState &state) override;
    QString toolCommandsHelp(AppState &state) override;

private:
    // Empty while nothing waits for a window.
    std::function<void(std::function<void()>)> m_afterFirstWindow;
};
