#pragma once

// The program's composition root: one running editor, every part of it a member, made in the order
// declared below and destroyed in the reverse. The ports come first, so that they outlive the state
// that calls them. The state then makes every unit it keeps, in this order, before its start-up
// reads the launch switches (editor/state/AppState.h):
// 1. the editor's own: the viewer's values, the sheets, the imports, the project file, the
//    session history, the autosave timer;
// 2. the media's, through the media port (media/MediaStartUp.h): the asset store, the importer,
//    the style stores, the preview;
// 3. the upper libraries', through the program port (ProgramServices::start()): the texts'
//    caption lookup; the subtitles' values and transcription settings; the templates' AI settings
//    and reel cloner; the timeline's poster and peak caches, over the asset store; the export's
//    values and exporter; the recording's values, recorder and level meter; the workspace's values
//    and project watch.
// Each is made after every unit it holds, so goes before it; none opens a device, loads FFmpeg or
// starts a thread before its first real use. main() builds one; so do the desktop suites, and
// every test or benchmark that wants a state that behaves as the program's: its media, its
// workspace, the launch switches and the tools' help.
//
// Threads: main thread; made once a Qt application exists.

#include "ProgramServices.h"
#include "editor/state/AppState.h"
#include "media/MediaServices.h"
#include "workspace/state/WorkspaceServices.h"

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
