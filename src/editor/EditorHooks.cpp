/*
 * Creates the table on first call; later calls share it.
 */
#include "EditorHooks.h"

EditorHooks &editorHooks()
{
    static EditorHooks hooks;
    return hooks;
}
