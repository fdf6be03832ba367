#pragma once

// The application delegate: it opens every window, runs the launch sequence, routes what the
// system asks to open, and performs the orderly stop.
//
// Windows. The welcome window (960 × 640, fixed, "Vistrel"), the clone-reel window (440 × 420,
// "Clone Reel") and the Settings window (1200 × 780, fixed, "Settings": SubtitleSettingsView) are
// made once on first use, centred, and kept: closing one only hides it, and opening it again brings
// the same window forward. The project window belongs to the project scene: it is made at the first
// showProjectWindow() through openProjectScene, which the welcome view supplies when it first
// appears; a request made before that retries every 0.1 s, 20 times, then only activates.
// Closing the welcome window while no other editor window shows is Quit. The editor's error alert
// shows over the welcome window while the project window does not show (WelcomeAlert.h), and a
// window whose dialog closes takes the keyboard back (FocusReturn.h). A window brought forward
// brings its open dialogs with it, above it.
//
// Menus and keys. The delegate owns the application's menus (ApplicationMenus.h): the welcome and
// project windows show them in their menu bars, and their keys work in every window it opens. The
// launch sequence installs the key monitor (KeyMonitor.h) before anything else. The project
// window runs the launch's scripted switches (DebugSwitches.h) each time it is shown, and the
// typing switch (TypingSwitch.h) when it is set.
//
// Quit asks the unsaved-changes question and goes on only on yes. However the event loop ends
// (Quit, or SIGTERM, SIGINT and SIGHUP, which skip the question and end with 0), the termination
// steps of Termination.h run once, as it ends; a signal first keeps the unsaved work it did not
// ask about.
//
// Reach: the libraries below the application, and the menus and windows here, see it as the editor
// state's ApplicationShell (applicationShell(state)), registered for the delegate's life.
//
// Threads: main thread.

#include "app/CommandLineServer.h"
#include "app/LaunchEnvironment.h"
#include "editor/ports/ApplicationShell.h"
#include "editor/state/StatePointer.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class AppState;
class ApplicationMenus;
class CLIServer;
class InstanceServer;
class KeptWindow;
class ProjectWindow;
class QWidget;

class AppDelegate
    : public QObject
    , public ApplicationShell
{
    Q_OBJECT

public:
    static constexpr int projectWindowAttempts = 20;
    static constexpr std::chrono::milliseconds projectWindowRetry {100};

    // The windows of `edited`, whose shell the delegate is for its life. `server` may be null (no
    // command server); both must outlive the delegate.
    AppDelegate(AppState &edited, CLIServer *server, QObject *parent = nullptr);
    ~AppDelegate() override;

    // The editor state; null once it has gone.
    AppState *state() const { return m_state; }

    struct LaunchOptions
    {
        LaunchEnvironment environment;
        Launch::CommandLineOptions commandLine;
        // The launch's own arguments as OpenRouting reads them.
        QStringList arguments;
    };
    // The launch sequence, then the launch's own arguments opened.
    void finishLaunching(const LaunchOptions &options);
    // Later launches of the profile reach the editor through this.
    void listenTo(InstanceServer &instances);

    void showWelcome() override;
    void showProjectWindow(int attempt = 0) override;
    bool isProjectWindowVisible() const override;
    void hideProjectWindow() override;
    void showCloneReel() override;
    void showSettings() override;
    void requestQuit() override;
    void cloneReel(AppState &state) override;
    void importTemplatePanel(AppState &state) override;
    // A later launch without arguments: the welcome window when no editor window shows, else the
    // shown windows come forward.
    void reopen();
    // Acts on the first of `urls` (OpenRouting.h); a project document opened brings up the
    // project window.
    QCoro::Task<> open(QList<QUrl> urls);
    // Asks the unsaved-changes question and ends the event loop on yes; true when it ended.
    QCoro::Task<bool> quit();

    // The project scene's opener, none until the welcome view has appeared.
    std::function<void()> openProjectScene;

    // The windows once made; none before.
    KeptWindow *welcomeWindow() const;
    KeptWindow *cloneWindow() const;
    KeptWindow *settingsWindow() const;
    ProjectWindow *projectWindow() const;

private:
    // The account store learns of activations; a sign-in link brings the editor forward.
    void followAccount();
    void openScene();
    void welcomeClosed();
    bool editorWindowShows() const;
    static void present(QWidget &window);
    QWidget *frontWindow() const;

    StatePointer m_state;
    CLIServer *m_server;
    // The launch's variables, for the project window's scripted switches (DebugSwitches.h).
    LaunchEnvironment m_environment;
    QPointer<InstanceServer> m_instances;
    QPointer<ProjectWindow> m_project;
    QPointer<KeptWindow> m_welcome;
    QPointer<KeptWindow> m_clone;
    QPointer<KeptWindow> m_settings;
    std::unique_ptr<ApplicationMenus> m_menus;
};
