/*
 * Builds the editor state out of its parts and hands each part out by reference. The document part
 * is constructed first, because the selection part keeps a reference to its project and the body
 * of the AppState constructor reads that project to choose the active track. The document
 * constructor also wires two single-shot timers, one that announces a delayed save and one that
 * returns freed memory after changes pause. The part accessors only convert the state to one of
 * its bases, so what they return lives exactly as long as the state.
 */
#include "editor/state/AppState.h"

#include "editor/state/StatePointer.h"
#include "platform/UndoManager.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/process/FreedMemory.h"

#include <cmath>

namespace {

// A stored height that is missing, not a number or not finite gives the default; a stored value
// is used unclamped.
double storedTimelineHeight()
{
    bool ok = false;
    const double height = AppDefaults::store().value(QStringLiteral("timelineHeight")).toDouble(&ok);
    return ok && std::isfinite(height) ? height : TimelineViewState::defaultTimelineHeight;
}

Project untitledProject()
{
    Project project;
    project.tracks = Project::defaultTracks();
    return project;
}

} // namespace

DocumentState::DocumentState(QObject *parent)
    : QObject(parent)
    , project(untitledProject())
    , m_undoManager(std::make_unique<UndoManager>())
{
    m_undoManager->setLevelsOfUndo(undoLevels);
    m_workspaceSaveTimer.setSingleShot(true);
    m_workspaceSaveTimer.setInterval(workspaceSaveDelayMs);
    // Settling comes first, so whoever saves on the signal writes a project whose gesture is
    // already an undo step. Settling may assign isDirty and thereby start this timer again.
    connect(&m_workspaceSaveTimer, &QTimer::timeout, this, [this] {
        settleLiveEdit();
        emit workspaceSaveDue();
    });
    // Connected to assigned, not changed: setting an already true flag to true must still push the
    // save back.
    connect(&isDirty, &ObservedSignals::assigned, this, &DocumentState::dirtyReaction);
    m_memoryReturnTimer.setSingleShot(true);
    m_memoryReturnTimer.setInterval(memoryReturnDelayMs);
    connect(&m_memoryReturnTimer, &QTimer::timeout, this, [] { returnFreedMemory(); });
    connect(&project, &ObservedSignals::changed, this, &DocumentState::scheduleMemoryReturn);
}

DocumentState::~DocumentState() = default;

void DocumentState::scheduleMemoryReturn()
{
    // An idle timer means no return is pending, so this change opens a new waiting period.
    if (!m_memoryReturnTimer.isActive())
        m_changesUnreturned.start();
    // Past the limit the running timer is left alone and fires. With a change every 500 ms, the
    // one at 9500 ms still restarts it, the one at 10000 ms does not, and memory goes back at
    // about 10500 ms.
    if (m_changesUnreturned.elapsed() < memoryReturnLongestWaitMs)
        m_memoryReturnTimer.start();
}

SelectionState::SelectionState(const Observed<Project> &project)
    : m_project(project)
{
}

TimelineViewState::TimelineViewState()
    : timelineHeight(storedTimelineHeight())
{
}

EditorServices::EditorServices()
    : m_dialogs(std::make_unique<ScriptedDialogService>())
{
}

EditorServices::~EditorServices() = default;

AppState::AppState(const EditorPorts &ports, QObject *parent)
    : DocumentState(parent)
    , SelectionState(project)
    , m_ports(ports)
{
    if (!project().tracks.isEmpty())
        activeTrack.set(project().tracks.first().id);
}

AppState::~AppState() = default;

StateUnits &stateUnits(const AppState &state)
{
    return state.m_units;
}

void EditorServices::setDialogService(std::unique_ptr<DialogService> dialogs)
{
    m_dialogs = std::move(dialogs);
}

void EditorServices::wrapDialogService(
    const std::function<std::unique_ptr<DialogService>(std::unique_ptr<DialogService>)> &wrap)
{
    // The member is null while `wrap` runs, so `wrap` must not reach for the state's dialog
    // service; what it returns becomes the service.
    m_dialogs = wrap(std::move(m_dialogs));
}

DocumentState &documentState(AppState &state)
{
    return state;
}

const DocumentState &documentState(const AppState &state)
{
    return state;
}

SelectionState &selectionState(AppState &state)
{
    return state;
}

const SelectionState &selectionState(const AppState &state)
{
    return state;
}

TimelineViewState &timelineViewState(AppState &state)
{
    return state;
}

const TimelineViewState &timelineViewState(const AppState &state)
{
    return state;
}

AlertState &alertState(AppState &state)
{
    return state;
}

const AlertState &alertState(const AppState &state)
{
    return state;
}

EditorServices &editorServices(AppState &state)
{
    return state;
}

const EditorServices &editorServices(const AppState &state)
{
    return state;
}

StatePointer::StatePointer(AppState *state)
    : m_alive(state)
    , m_state(state)
{
}
