#include "WireProgram.h"

#include "LaunchEnvironment.h"
#include "cli/Toolbox.h"
#include "editor/EditorHooks.h"

void wireProgram()
{
    EditorHooks &hooks = editorHooks();
    hooks.handleLaunchEnvironment = Launch::handleLaunchEnvironment;
    hooks.toolCommandsHelp = [](AppState &state) { return Toolbox(state).commandsHelp(); };
}
