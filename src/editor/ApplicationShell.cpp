/*
 * Keeps one process-wide shell pointer, null until set; nothing here deletes it.
 */
#include "ApplicationShell.h"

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
