#include "CommandLineServer.h"

#include "cli/CLIServer.h"
#include "editor/AppState.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCommandLine, "vistrel.cli")

void Launch::startCommandLine(CLIServer &server, AppState &state)
{
    if (qEnvironmentVariableIsSet("VISTREL_NO_CLI") || AppState::isTesting())
        return;
    if (const Result<void> started = server.start(state); !started)
        qCWarning(lcCommandLine, "Command-line socket not opened: %s", qPrintable(started.error().message));
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &server, &CLIServer::stop);
}
