/*
 * Finishes the editor's start-up, mostly through the state's program port. finishStartUp fills the
 * recent projects and handles the launch environment in either kind of run. launchedUnattended
 * then decides whether the remembered workspace, the recovery check and autosave follow.
 */
#include "editor/StartUp.h"

#include "editor/files/Autosave.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SessionHistory.h"
#include "platform/preferences/RecentDocuments.h"

#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcStartUp, "vistrel.startup", QtWarningMsg)

} // namespace

void afterFirstWindow(const AppState &state, std::function<void()> work)
{
    state.ports().program.afterFirstWindow(std::move(work));
}

bool launchedUnattended()
{
    for (const char *key : {"VISTREL_AUTOLOAD", "VISTREL_AUTOEXPORT", "XCTestConfigurationFilePath",
                            "XCTestSessionIdentifier"}) {
        // Only the presence of a variable counts, not its value: a switch set to 0 still makes the
        // run unattended.
        if (qEnvironmentVariableIsSet(key))
            return true;
    }
    return false;
}

void finishStartUp(AppState &state)
{
    sessionHistory(state).recentProjects.set(RecentDocuments::urls());
    state.ports().program.handleLaunchEnvironment(state);
    if (!launchedUnattended()) {
        state.ports().program.attachWorkspaceAtLaunch(state);
        restoreSession(state);
        startAutosave(state);
    }
    // For whoever watches the process start, with QT_LOGGING_RULES="vistrel.startup.info=true":
    // said on the loop's first turn, so the start-up is through and the loop runs.
    QTimer::singleShot(0, &documentState(state), [] { qCInfo(lcStartUp, "Start-up finished"); });
}
