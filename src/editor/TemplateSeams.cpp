/*
 * Both commands look up their hook at the moment of the call, so one set later still takes effect.
 */
#include "TemplateSeams.h"

#include "EditorHooks.h"

void cloneReelWindow(AppState &state)
{
    if (const auto &hook = editorHooks().cloneReelWindow)
        hook(state);
}

void importTemplatePanel(AppState &state)
{
    if (const auto &hook = editorHooks().importTemplatePanel)
        hook(state);
}
