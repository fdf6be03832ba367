/*
 * Passes the program port's calls on to the code that does the work; its one piece of state is the
 * function that holds work back until the first window.
 */
#include "ProgramServices.h"

#include "LaunchEnvironment.h"
#include "MediaPreload.h"
#include "cli/Toolbox.h"
#include "recording/RecordingCommands.h"
#include "workspace/state/WorkspaceCommands.h"

ProgramServices::ProgramServices(QCoreApplication &application)
    : m_afterFirstWindow(MediaPreload::afterFirstWindow(application))
{
}

void ProgramServices::handleLaunchEnvironment(AppState &state)
{
    Launch::handleLaunchEnvironment(state);
}

// The leading :: reaches the free function; without it the name would find this member, which
// would call itself without end.
void ProgramServices::attachWorkspaceAtLaunch(AppState &state)
{
    ::attachWorkspaceAtLaunch(state);
}

void ProgramServices::afterFirstWindow(std::function<void()> work)
{
    // Empty after default construction, and calling an empty std::function throws.
    if (m_afterFirstWindow)
        m_afterFirstWindow(std::move(work));
    else
        work();
}

void ProgramServices::endRecording(AppState &state)
{
    endRecordingAtReset(state);
}

QString ProgramServices::toolCommandsHelp(AppState &state)
{
    return Toolbox(state).commandsHelp();
}
