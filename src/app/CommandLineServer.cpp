/*
 * Opens the command socket and then refreshes the remembered workspace, two independent steps:
 * whatever keeps the socket closed in openSocket, the refresh still follows.
 */
#include "CommandLineServer.h"

#include "InstanceFiles.h"
#include "cli/CLIServer.h"
#include "editor/state/TestRun.h"
#include "workspace/folder/RememberedWorkspace.h"
#include "workspace/folder/WorkspaceFolder.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCommandLine, "vistrel.cli")

namespace {

void openSocket(CLIServer &server, AppState &state, const Launch::CommandLineOptions &options)
{
    // Declared outside the block so that the lock is still held when server.start runs below.
    std::unique_ptr<FileDescriptor> whileOpening;
    if (options.standAloneLock) {
        Result<std::unique_ptr<FileDescriptor>> lock = InstanceFiles::tryLock(*options.standAloneLock);
        // Two layers are tested: a failed Result falls through to the opening, a successful one
        // holding a null pointer means another process has the lock, and one holding a descriptor
        // is kept.
        if (lock && !lock.value())
            return;
        // A lock that cannot be taken at all holds nobody back: the socket opens as in any run.
        if (lock)
            whileOpening = std::move(lock).value();
    }
    if (const Result<void> started = server.start(state); !started)
        qCWarning(lcCommandLine, "Command-line socket not opened: %s", qPrintable(started.error().message));
}

} // namespace

void Launch::startCommandLine(CLIServer &server, AppState &state, const CommandLineOptions &options)
{
    if (qEnvironmentVariableIsSet("VISTREL_NO_CLI") || isTesting())
        return;
    openSocket(server, state, options);
    if (const std::optional<QUrl> workspace = Workspace::url()) {
        if (const Result<void> synced = Workspace::sync(*workspace, state); !synced)
            qCWarning(lcCommandLine, "Workspace not refreshed: %s", qPrintable(synced.error().message));
    }
}
