#pragma once

// The program's composition root: one running editor, every part of it a member, made in the order
// declared below and destroyed in the reverse. The ports come first, so that they outlive the state
// that calls them; the state then makes its own units and its media (editor/AppState.h). main()
// builds one; so do the desktop suites, and every test or benchmark that wants a state that
// behaves as the program's: its media, its workspace, the launch switches and the tools' help.
//
// Threads: main thread; made once a Qt application exists.

#include "ProgramServices.h"
#include "editor/AppState.h"
#include "media/MediaServices.h"
#include "workspace/WorkspaceServices.h"

class QCoreApplication;

class Session
{
public:
    // Work meant for after the first window runs at once: a session without a window to wait for.
    Session();
    // The program's own: that work waits for `application`'s first exposed window.
    explicit Session(QCoreApplication &application);
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    AppState &state() { return m_state; }
    ProgramServices &program() { return m_program; }

private:
    MediaServices m_media;
    WorkspaceServices m_workspace;
    ProgramServices m_program;
    AppState m_state;
};
