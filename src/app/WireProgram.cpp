#include "WireProgram.h"

#include "LaunchEnvironment.h"
#include "editor/EditorHooks.h"

void wireProgram()
{
    EditorHooks &hooks = editorHooks();
    hooks.handleLaunchEnvironment = Launch::handleLaunchEnvironment;
}
