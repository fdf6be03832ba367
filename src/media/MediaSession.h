#pragma once

// An editor state with this library's port and no workspace or program above it (the "none" ports,
// editor/seams/EditorPorts.h): what a test suite or a benchmark below the program makes its states with.
// The port comes first, so that it outlives the state. The whole program's is app/Session.h.
//
// A state has only the units of the libraries above the media that its owner names: the owner
// passes their makers (makeExportUnits(), makeTimelineUnits(), ...), which run in the order
// given, as the program's port runs them, once the media's units are made and before start-up
// finishes.
// Name them in the order of the libraries, as app/ProgramServices.cpp does; a unit nobody made
// stops the program with its name at its first use.
//
// Threads: main thread; made once a Qt application exists.

#include "MediaServices.h"
#include "editor/state/AppState.h"

#include <functional>
#include <utility>

class MediaSession
{
public:
    // `startAbove` makes the units of the libraries above the media; none by default.
    explicit MediaSession(std::function<void(AppState &)> startAbove = {})
        : m_program(std::move(startAbove))
        , m_state(EditorPorts {m_media, EditorPorts::none().workspace, m_program})
    {
    }
    MediaSession(const MediaSession &) = delete;
    MediaSession &operator=(const MediaSession &) = delete;

    AppState &state() { return m_state; }

private:
    // No program, but for the units it starts.
    class StartingProgram : public NoProgram
    {
    public:
        explicit StartingProgram(std::function<void(AppState &)> start)
            : m_start(std::move(start))
        {
        }
        void start(AppState &state) override
        {
            if (m_start)
                m_start(state);
        }

    private:
        std::function<void(AppState &)> m_start;
    };

    MediaServices m_media;
    StartingProgram m_program;
    AppState m_state;
};

// A MediaSession whose state has the units of the libraries whose makers are `start`, in that
// order: `EditorTestOf<MediaSessionWith<makeTextUnits, makeExportUnits>>`.
template<auto... start> class MediaSessionWith : public MediaSession
{
public:
    MediaSessionWith()
        : MediaSession([](AppState &state) { (start(state), ...); })
    {
    }
};
