#pragma once

// An editor state with this library's port and no workspace or program above it (the "none" ports,
// editor/ports/EditorPorts.h): what a test suite or a benchmark below the program makes its states
// with. The port comes first, so that it outlives the state. The whole program's is app/Session.h.
//
// Its state has the editor's units and the media's, then only the units of the libraries above
// the media that its owner names, made in the order given before start-up finishes:
// `EditorTestOf<MediaSessionWith<TextUnits, ExportUnits>>`. Name them in the order of the
// libraries, as Session declares them; a library whose units nobody made stops the program with
// its name at its first use.
//
// Threads: main thread; made once a Qt application exists.

#include "MediaServices.h"
#include "MediaUnits.h"
#include "editor/EditorUnits.h"
#include "editor/StateWith.h"

template<class... Above> class MediaSessionWith
{
public:
    MediaSessionWith()
        : m_owned(EditorPorts {m_media, EditorPorts::none().workspace, EditorPorts::none().program})
    {
    }
    MediaSessionWith(const MediaSessionWith &) = delete;
    MediaSessionWith &operator=(const MediaSessionWith &) = delete;

    AppState &state() { return m_owned.state(); }

private:
    MediaServices m_media;
    StateWith<EditorUnits, MediaUnits, Above...> m_owned;
};

using MediaSession = MediaSessionWith<>;
