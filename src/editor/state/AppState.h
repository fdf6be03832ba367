#pragma once

// The one editor state: the open project, its undo history, the selection and the timeline's
// view, and the services every view, menu, command-line tool and launch switch goes through.
//
// It is made of parts, each a class with a header of its own: the document and its commit road
// (DocumentState.h), the selection (SelectionState.h), the timeline's view (TimelineViewState.h),
// the window's alert (AlertState.h) and the owned services (EditorServices.h). A unit that reads
// a part includes that header alone and reaches it through its accessor (documentState(state),
// ...); the state itself keeps what ties the parts together.
//
// Invariants
// - The project changes only through DocumentState's roads (commitEdit(), a gesture's live edits,
//   updateAssets(), followStoredStyles()) or adoptProject().
// - After a commit the selection, caption bar and active track name things that exist.
// - Observed fields notify only on real change (Observed.h).
// - Services the state owns (undo, dialogs) outlive every unit made for it (StateUnits.h).
//
// Threads: main thread only; work elsewhere resumes there before touching the state.
//
// Failure: an edit that cannot happen leaves the project as it was and returns the sentence
// saying why; the window raises it as errorMessage (RefusalAlert.h), the command line prints it.
//
// Everything else lives in units of its own: the commands as free functions over the state
// (TrackCommands.h, PlaceholderCommands.h, ...; the clips' and the imports' in the media library,
// the subtitles' and the texts' in their libraries), and each library's values and services in its
// units struct (EditorUnits.h here: the viewer's values, the sheets, the imports, the project
// file, the session history, the autosave timer; MediaUnits, TextUnits, ... above), which the
// state's owner makes after it and ends before it (app/Session.h), and which the state finds
// through its directory (StateUnits.h). The owner then finishes the start-up (StartUp.h). Where
// the editor must reach a library above it, it calls the ports it was made with (EditorPorts.h);
// the program's composition root hands it the real ones.

#include "editor/ports/EditorPorts.h"
#include "editor/state/AlertState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StateUnits.h"
#include "editor/state/TimelineViewState.h"

#include <QUuid>

#include <optional>

class AppState
    : public DocumentState
    , public SelectionState
    , public TimelineViewState
    , public AlertState
    , public EditorServices
{
    Q_OBJECT

public:
    // The state calls `ports` wherever it reaches up the layers; they must outlive it. Its units
    // are its owner's to make (StateUnits.h), and its start-up to finish (finishStartUp()).
    explicit AppState(const EditorPorts &ports, QObject *parent = nullptr);
    ~AppState() override;

    friend StateUnits &stateUnits(const AppState &state);
    // Key of the state's callbacks with the player's tick observers and the thumbnail listeners.
    const QUuid tickID = QUuid::createUuid();

    const EditorPorts &ports() const { return m_ports; }

    // Rebuilds the preview through the media port (MediaPort::rebuildPreview(), EditorPorts.h).
    void rebuild(std::optional<double> seekTo = std::nullopt) override;
    // Makes `next` the open project wholesale: no undo history, no selection, no gesture; raises
    // projectSession. Opening and resetting a project go through it.
    void adoptProject(Project next);

private:
    void dropStaleSelection() override;
    void bringPlayheadTo(const Clip &clip) override;
    void leaveCropMode() override;

    const EditorPorts m_ports;
    // Not the state's value but where its units are; the accessors reach them from a const state.
    mutable StateUnits m_units;
};
