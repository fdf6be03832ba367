#include "CommandLineServer.h"

#include "cli/CLIServer.h"
#include "editor/state/TestRun.h"
#include "workspace/folder/RememberedWorkspace.h"
#include "workspace/folder/WorkspaceFolder.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCommandLine, "vistrel.cli")

void Launch::startCommandLine(CLIServer &server, AppState &state, CommandLineOptions options)
{
    if (qEnvironmentVariableIsSet("VISTREL_NO_CLI") || isTesting())
        return;
    if (options.profileHeldElsewhere)
        qCWarning(lcCommandLine, "Command-line socket not opened: another editor runs this profile");
    else if (const Result<void> started = server.start(state); !started)
        qCWarning(lcCommandLine, "Command-line socket not opened: %s", qPrintable(started.error().message));
    if (const std::optional<QUrl> workspace = Workspace::url()) {
        if (const Result<void> synced = Workspace::sync(*workspace, state); !synced)
            qCWarning(lcCommandLine, "Workspace not refreshed: %s", qPrintable(synced.error().message));
    }
}
