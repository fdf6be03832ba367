/*
 * Keeps one process-wide pointer to the shell without owning it; a later registration replaces the
 * earlier one, and nothing is deleted.
 */
#include "editor/seams/ApplicationShell.h"

namespace {

ApplicationShell *registered = nullptr;

} // namespace

ApplicationShell *ApplicationShell::shared()
{
    return registered;
}

void ApplicationShell::setShared(ApplicationShell *delegate)
{
    registered = delegate;
}

void ApplicationShell::bringUpProjectWindow()
{
    if (ApplicationShell *delegate = shared())
        delegate->showProjectWindow(0);
}
