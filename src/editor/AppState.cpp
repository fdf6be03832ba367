/*
 * Builds the state in a fixed order: project and timeline height, then the owned services, then
 * the media, the debounce timer and the start-up work. The timer only emits workspaceSaveDue, and
 * each assignment to isDirty runs dirtyReaction. Replacing the dialog service destroys the former
 * one, so a reference from dialogs() must not be kept across a swap.
 */
#include "AppState.h"

#include "AttachedServices.h"
#include "MediaSeams.h"
#include "StartUp.h"
#include "platform/AppDefaults.h"
#include "platform/ScriptedDialogService.h"
#include "platform/UndoManager.h"

#include <cmath>

namespace {

// A stored height that is missing, not a number or not finite gives the default; a stored value
// is used unclamped.
double storedTimelineHeight()
{
    bool ok = false;
    const double height = AppDefaults::store().value(QStringLiteral("timelineHeight")).toDouble(&ok);
    return ok && std::isfinite(height) ? height : AppState::defaultTimelineHeight;
}

Project untitledProject()
{
    Project project;
    project.tracks = Project::defaultTracks();
    return project;
}

} // namespace

bool AppState::isTesting()
{
    static const bool testing = qEnvironmentVariableIsSet("XCTestConfigurationFilePath")
        || qEnvironmentVariableIsSet("XCTestSessionIdentifier");
    return testing;
}

AppState::AppState(QObject *parent)
    : QObject(parent)
    , project(untitledProject())
    , timelineHeight(storedTimelineHeight())
    , m_undoManager(std::make_unique<UndoManager>())
    , m_dialogs(std::make_unique<ScriptedDialogService>())
    , m_attached(std::make_unique<AttachedServices>())
{
    m_undoManager->setLevelsOfUndo(undoLevels);
    // Made before any subsystem's unit, the media go after all of them (AttachedServices.h).
    startMedia(*this);
    // The first default track starts out active, so commands that read activeTrack have a track to
    // name before the user picks one.
    if (!project().tracks.isEmpty())
        activeTrack.set(project().tracks.first().id);

    m_workspaceSaveTimer.setSingleShot(true);
    m_workspaceSaveTimer.setInterval(workspaceSaveDelayMs);
    connect(&m_workspaceSaveTimer, &QTimer::timeout, this, &AppState::workspaceSaveDue);
    connect(&isDirty, &ObservedSignals::assigned, this, &AppState::dirtyReaction);
    // Last, so that start-up work meets a state whose timer and dirty reaction are already
    // connected.
    finishStartUp(*this);
}

AppState::~AppState() = default;

AttachedServices &attached(const AppState &state)
{
    return *state.m_attached;
}

void AppState::setDialogService(std::unique_ptr<DialogService> dialogs)
{
    m_dialogs = std::move(dialogs);
}

void AppState::wrapDialogService(
    const std::function<std::unique_ptr<DialogService>(std::unique_ptr<DialogService>)> &wrap)
{
    // m_dialogs is null while `wrap` runs, so `wrap` must not call dialogs() and must return a
    // service.
    m_dialogs = wrap(std::move(m_dialogs));
}
