// The process entry: one executable with two roles. The "cli" check comes before any QApplication
// exists, so the command-line client never needs a display.
#include "CommandLineServer.h"
#include "WireProgram.h"
#include "cli/CLIClient.h"
#include "cli/CLIServer.h"
#include "cli/CLISocket.h"
#include "editor/AppState.h"

#include <QApplication>

#include <cstring>

namespace {

int runCommandLineClient(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return CLIClient::run(arguments);
}

// Without a display server the editor still runs, on Qt's offscreen platform.
void chooseOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "cli") == 0)
        return runCommandLineClient(argc, argv);

    chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    wireProgram();
    AppState state;
    // Declared after the state, so that it is destroyed first.
    CLIServer server(CLISocket::path());
    Launch::startCommandLine(server, state);
    return app.exec();
}
