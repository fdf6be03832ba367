/*
 * Fills the editor's hooks with functions from the workspace, recording and command-line layers,
 * after wiring the media. Each assignment replaces what its slot held. Functions that already fit
 * a slot are assigned directly, while lambdas adapt the slots whose answer comes from a member of
 * the workspace state or of a Toolbox.
 */
#include "WireProgram.h"

#include "LaunchEnvironment.h"
#include "cli/Toolbox.h"
#include "editor/EditorHooks.h"
#include "media/MediaWiring.h"
#include "recording/RecordingCommands.h"
#include "workspace/ImportedMedia.h"
#include "workspace/ProjectCreation.h"
#include "workspace/ProjectImport.h"
#include "workspace/ProjectReload.h"
#include "workspace/ProjectRenaming.h"
#include "workspace/ProjectSaving.h"
#include "workspace/WorkspaceCommands.h"
#include "workspace/WorkspaceState.h"

void wireProgram()
{
    wireMedia();
    EditorHooks &hooks = editorHooks();
    hooks.handleLaunchEnvironment = Launch::handleLaunchEnvironment;
    hooks.attachWorkspaceAtLaunch = attachWorkspaceAtLaunch;
    // The workspace state is looked up from the editor state passed at each call; nothing is
    // captured, so one wiring serves every editor state.
    hooks.attachedWorkspace = [](const AppState &state) { return workspaceState(state).workspaceURL(); };
    hooks.workspaceMediaFolders = [](const AppState &state) { return workspaceState(state).mediaFolders(); };
    hooks.showNewVideoSheet = [](AppState &state) { workspaceState(state).newVideoSheet.set(true); };
    hooks.hintSeen = [](const AppState &state, const QString &hint) {
        return workspaceState(state).seenHints().contains(hint);
    };
    hooks.refreshWorkspace = refreshWorkspace;
    hooks.markSeen = markSeen;
    hooks.saveWorkspaceProject = WorkspaceProject::save;
    hooks.exportProjectCopy = WorkspaceProject::exportCopy;
    hooks.createProject = WorkspaceProject::create;
    hooks.importProjectFile = WorkspaceProject::importFile;
    hooks.renameCurrentProject = WorkspaceProject::renameCurrent;
    hooks.startProjectWatcher = WorkspaceProject::startWatcher;
    hooks.stopProjectWatcher = WorkspaceProject::stopWatcher;
    hooks.endRecording = endRecordingAtReset;
    hooks.localize = localizeImport;
    // The Toolbox is built for this one call and destroyed after it, so the hook keeps no
    // reference to a state.
    hooks.toolCommandsHelp = [](AppState &state) { return Toolbox(state).commandsHelp(); };
}
