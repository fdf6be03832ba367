// The process entry: one executable with two roles. The "cli" check comes before any QApplication
// exists, so the command-line client never needs a display.
#include "WireProgram.h"
#include "editor/AppState.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// Status for "the editor did not start", shared with the command-line client.
constexpr int notStartedStatus = 2;

int runCommandLineClient()
{
    std::fputs("The command line is not available yet.\n", stdout);
    std::fflush(stdout);
    return notStartedStatus;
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
        return runCommandLineClient();

    chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    wireProgram();
    AppState state;
    return app.exec();
}
