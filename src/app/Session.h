#pragma once

// The program's composition root: one running editor, every part of it a member, made in the order
// declared below and destroyed in the reverse. The ports come first, so that they outlive the state
// that calls them; then the state; then the units of each library, in the order of the libraries,
// each a struct of named members made in their order (EditorUnits.h, MediaUnits.h, ...). A library's
// units are made after every unit they hold, so go before them, and all go before the state they
// refer to. Once the last is made, the state's start-up reads the launch switches and starts their
// work (editor/StartUp.h). None opens a device, loads FFmpeg or starts a thread before its
// first real use.
//
// main() builds one; so do the desktop suites, and every test or benchmark that wants a state that
// behaves as the program's: its media, its workspace, the launch switches and the tools' help. A
// suite that wants fewer units makes a media/MediaSession.h or an editor/StateWith.h.
//
// Threads: main thread; made once a Qt application exists.

#include "ProgramServices.h"
#include "editor/EditorUnits.h"
#include "editor/state/AppState.h"
#include "export/ExportUnits.h"
#include "media/MediaServices.h"
#include "media/MediaUnits.h"
#include "recording/RecordingUnits.h"
#include "subtitles/SubtitleUnits.h"
#include "templates/TemplateUnits.h"
#include "texts/TextUnits.h"
#include "timeline/TimelineUnits.h"
#include "workspace/state/WorkspaceServices.h"
#include "workspace/state/WorkspaceUnits.h"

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
    // The viewer's values, the sheets, the imports, the project file, the session history and the
    // autosave timer.
    EditorUnits m_editorUnits {m_state};
    // The asset store and its importer, the style stores, the preview.
    MediaUnits m_mediaUnits {m_state};
    // The caption lookup.
    TextUnits m_textUnits {m_state};
    // The subtitles' values and the transcription settings.
    SubtitleUnits m_subtitleUnits {m_state};
    // The AI settings and the reel cloner.
    TemplateUnits m_templateUnits {m_state};
    // The poster and peak caches, over the asset store.
    TimelineUnits m_timelineUnits {m_state};
    // The export's values and the exporter.
    ExportUnits m_exportUnits {m_state};
    // The recording's values, the recorder and the level meter.
    RecordingUnits m_recordingUnits {m_state};
    // The workspace's values and the open project's watch.
    WorkspaceUnits m_workspaceUnits {m_state};
};
