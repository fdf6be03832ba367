#include "ProgramServices.h"

#include "LaunchEnvironment.h"
#include "MediaPreload.h"
#include "cli/Toolbox.h"
#include "export/ExportState.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleServices.h"
#include "templates/TemplateServices.h"
#include "texts/CanvasContent.h"
#include "timeline/TimelineServices.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"

ProgramServices::ProgramServices(QCoreApplication &application)
    : m_afterFirstWindow(MediaPreload::afterFirstWindow(application))
{
}

void ProgramServices::start(AppState &state)
{
    makeTextUnits(state);
    makeSubtitleUnits(state);
    makeTemplateUnits(state);
    // The caches hold the media's asset store, made before them.
    makeTimelineUnits(state);
    makeExportUnits(state);
    makeRecordingUnits(state);
    makeWorkspaceUnits(state);
}

void ProgramServices::handleLaunchEnvironment(AppState &state)
{
    Launch::handleLaunchEnvironment(state);
}

void ProgramServices::attachWorkspaceAtLaunch(AppState &state)
{
    ::attachWorkspaceAtLaunch(state);
}

void ProgramServices::afterFirstWindow(std::function<void()> work)
{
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
