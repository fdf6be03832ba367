// The editor's entry: vistrel-editor, which the `vistrel` command starts (main.cpp) for everything
// but the command-line client. The one-editor-per-profile claim comes before any QApplication
// exists, so a later launch hands its arguments over without ever opening a window.
#include "InstanceFiles.h"
#include "InstanceMessage.h"
#include "InstanceServer.h"
#include "LaunchEnvironment.h"
#include "Session.h"
#include "SingleInstance.h"
#include "StartUpWarmUps.h"
#include "app/widgets/AppDelegate.h"
#include "app/widgets/window/WindowSizeOption.h"
#include "cli/CLIServer.h"
#include "client/CLISocket.h"
#include "client/ProfileLock.h"
#include "kit/widgets/theme/DarkTheme.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <memory>

namespace {

QStringList launchArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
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
    const QStringList arguments = launchArguments(argc, argv);
    const LaunchEnvironment environment = Launch::readEnvironment();
    const QString lockPath = QString::fromStdString(ProfileLock::path());
    SingleInstance::Claim claim
        = SingleInstance::claim(arguments, environment, lockPath, InstanceFiles::socketPath());
    if (const std::optional<int> status = SingleInstance::exitStatus(claim)) {
        if (claim.role == SingleInstance::Claim::Role::silent)
            std::fprintf(stderr, "%s\n", SingleInstance::silentPrimary);
        return *status;
    }

    // Before the application, so that the fonts' configuration loads while it connects to the display.
    const FontconfigWarmUp fontconfig;
    chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const SessionBusWarmUp sessionBus;
    app.setApplicationVersion(QStringLiteral(VISTREL_VERSION));
    // The desktop entry and the icon the install puts in the hicolor theme share this name.
    app.setDesktopFileName(QStringLiteral("vistrel"));
    kit::applyDarkTheme(app);
    WindowSizeOption::install();
    std::unique_ptr<InstanceServer> instances;
    if (claim.listener)
        instances = std::make_unique<InstanceServer>(*claim.listener);
    Session session(app);
    // Finding the icon walks every folder of the icon themes; the first window shows without it.
    session.program().afterFirstWindow(
        [] { QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vistrel"))); });
    // Declared after the session, so that it is destroyed first.
    CLIServer server(QString::fromStdString(CLISocket::path()));
    AppDelegate delegate(session.state(), &server);
    if (instances)
        delegate.listenTo(*instances);
    Launch::CommandLineOptions commandLine;
    if (claim.role == SingleInstance::Claim::Role::alone)
        commandLine.standAloneLock = lockPath;
    delegate.finishLaunching(
        {environment, commandLine, InstanceMessage::forwardable(arguments, QDir::currentPath())});
    return app.exec();
}
