#pragma once

// An editor state with this library's port and no workspace or program above it (the "none" ports,
// editor/EditorPorts.h): what a test suite or a benchmark below the workspace makes its states with.
// The port comes first, so that it outlives the state. The whole program's is app/Session.h.
//
// Threads: main thread; made once a Qt application exists.

#include "MediaServices.h"
#include "editor/AppState.h"

class MediaSession
{
public:
    MediaSession()
        : m_state(EditorPorts {m_media, EditorPorts::none().workspace, EditorPorts::none().program})
    {
    }
    MediaSession(const MediaSession &) = delete;
    MediaSession &operator=(const MediaSession &) = delete;

    AppState &state() { return m_state; }

private:
    MediaServices m_media;
    AppState m_state;
};
