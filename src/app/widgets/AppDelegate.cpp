/*
 * Runs the editor's windows from launch to exit. finishLaunching() shows the welcome window and
 * acts on the launch options, and later launches arrive through listenTo(). The welcome, clone,
 * settings and project windows are made at first need and afterwards shown again through
 * present(). The project window depends on a scene opener installed through the welcome view, so
 * requests for it may have to wait. Both ways of quitting here end in QCoreApplication::exit(),
 * whose aboutToQuit signal runs the termination steps.
 */
#include "AppDelegate.h"

#include "DebugSwitches.h"
#include "TypingSwitch.h"
#include "account/AccountStore.h"
#include "app/CloneCancelCheck.h"
#include "app/InstanceServer.h"
#include "app/LaunchRules.h"
#include "app/OpenRouting.h"
#include "app/Termination.h"
#include "app/widgets/dialogs/FocusReturn.h"
#include "app/widgets/dialogs/QtDialogService.h"
#include "app/widgets/dialogs/WelcomeAlert.h"
#include "app/widgets/menus/ApplicationMenus.h"
#include "app/widgets/menus/KeyMonitor.h"
#include "app/widgets/menus/KeyRepeats.h"
#include "app/widgets/menus/MenuItems.h"
#include "app/widgets/window/KeptWindow.h"
#include "app/widgets/window/ProjectWindow.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/EditorServices.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "platform/preferences/RecentDocuments.h"
#include "platform/process/Async.h"
#include "subtitles/widgets/SubtitleSettingsView.h"
#include "templates/CloneReelWindow.h"
#include "templates/TemplateImport.h"
#include "templates/widgets/CloneReelView.h"
#include "workspace/widgets/welcome/WelcomeView.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

namespace {

constexpr QSize welcomeSize {960, 640};
constexpr QSize cloneSize {440, 420};

// The pointer is a parameter so that it lives in the coroutine's frame, beyond the caller's
// statement; a null state ends the task at once.
QCoro::Task<> startNewVideo(StatePointer state)
{
    if (state)
        co_await newVideo(*state);
}

} // namespace

AppDelegate::AppDelegate(AppState &edited, CLIServer *server, QObject *parent)
    : QObject(parent)
    , m_state(&edited)
    , m_server(server)
{
    // Closing the last window must not end the program by itself: welcomeClosed() first lets
    // quit() ask about changes, and a closed project window leads back to the welcome window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The members are read when the signal fires, not now, so an instance server given later to
    // listenTo() is closed too.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { Termination::runSteps(state(), m_server, m_instances); });
    // Unsaved work is kept before exit(), because the steps run at aboutToQuit do not save the
    // project.
    Termination::handleSignals(this, [this] {
        Termination::keepUnsavedWork(state());
        QCoreApplication::exit(0);
    });
    if (AppState *editor = state()) {
        editorServices(*editor).setShell(this);
        QtDialogService::installFor(*editor, [this] { return frontWindow(); });
        m_menus = std::make_unique<ApplicationMenus>(*editor);
    }
}

AppDelegate::~AppDelegate()
{
    // Clears the shell only while it is still this object, so that a different shell set since
    // then is left in place.
    if (AppState *editor = state(); editor && applicationShell(*editor) == this)
        editorServices(*editor).setShell(nullptr);
    // The windows are created without a parent, so they are deleted here; deleting a null pointer,
    // for a window never made, does nothing.
    for (QWidget *window : {static_cast<QWidget *>(m_project), static_cast<QWidget *>(m_welcome),
                            static_cast<QWidget *>(m_clone), static_cast<QWidget *>(m_settings)})
        delete window;
}

KeptWindow *AppDelegate::welcomeWindow() const
{
    return m_welcome;
}

KeptWindow *AppDelegate::cloneWindow() const
{
    return m_clone;
}

KeptWindow *AppDelegate::settingsWindow() const
{
    return m_settings;
}

ProjectWindow *AppDelegate::projectWindow() const
{
    return m_project;
}

void AppDelegate::finishLaunching(const LaunchOptions &options)
{
    if (AppState *editor = state())
        KeyMonitor::install(*editor);
    KeyRepeats::install();
    FocusReturn::install();
    // Kept for openScene(), which passes it to the debug switches when the project window is first
    // made, possibly long after launch.
    m_environment = options.environment;
    followAccount();
    showWelcome();
    AppState *editor = state();
    // The zero timer runs once control is back in the event loop; showProjectWindow() then retries
    // if the scene opener is not installed yet.
    if (LaunchRules::opensProjectWindow(editor && sessionHistory(*editor).recoveryPending(),
                                        options.environment))
        QTimer::singleShot(0, this, [this] { showProjectWindow(0); });
    if (options.environment.contains(QStringLiteral("VISTREL_DEBUG_CLONE")))
        showCloneReel();
    if (options.environment.contains(QStringLiteral("VISTREL_DEBUG_NEW_VIDEO")))
        QTimer::singleShot(0, this, [this] { Async::detach(startNewVideo(state())); });
    const auto cancelCheck = options.environment.constFind(QStringLiteral("VISTREL_DEBUG_CLONE_CANCEL"));
    if (cancelCheck != options.environment.cend() && editor) {
        // A value that does not parse starts no check and does not show the clone window.
        if (const auto request = CloneCancelCheck::parse(*cancelCheck)) {
            showCloneReel();
            Async::detach(CloneCancelCheck::run(editor, *request));
        }
    }
    if (editor && m_server)
        Launch::startCommandLine(*m_server, *editor, options.commandLine);
    if (!options.arguments.isEmpty() && !OpenRouting::accountStoreHandles(options.arguments))
        Async::detach(open(OpenRouting::urlsOf(options.arguments)));
}

void AppDelegate::listenTo(InstanceServer &instances)
{
    m_instances = &instances;
    // A later launch without arguments only brings the editor forward; one with arguments follows
    // the same path as the first launch's own.
    connect(&instances, &InstanceServer::launched, this, [this](const QStringList &arguments) {
        if (arguments.isEmpty())
            reopen();
        else if (!OpenRouting::accountStoreHandles(arguments))
            Async::detach(open(OpenRouting::urlsOf(arguments)));
    });
}

void AppDelegate::showWelcome()
{
    // The welcome view is made over the editor state; without one there is nothing to show.
    AppState *editor = state();
    if (!editor)
        return;
    // Read again at each showing, so the list is renewed even when the window already exists.
    sessionHistory(*editor).recentProjects.set(RecentDocuments::urls());
    if (!m_welcome) {
        // The view receives a callback that installs the opener. Until it is called,
        // openProjectScene is empty and showProjectWindow() can only wait.
        auto *view = new WelcomeView(*editor, [this] { openProjectScene = [this] { openScene(); }; });
        m_welcome = new KeptWindow(QStringLiteral("Vistrel"), welcomeSize, KeptWindow::Sizing::fixed, view);
        connect(m_welcome, &KeptWindow::closed, this, &AppDelegate::welcomeClosed);
        new WelcomeAlert(*editor, *m_welcome, [this] { return isProjectWindowVisible(); });
        if (m_menus) {
            QMenuBar *bar = m_menus->makeMenuBar(m_welcome);
            m_welcome->layout()->setMenuBar(bar);
            // The menu bar lies inside the window, above the view: the window grows by it, so
            // the view keeps its whole size instead of losing its bottom edge.
            m_welcome->setFixedSize(welcomeSize + QSize(0, bar->sizeHint().height()));
            // Comes after the resize, so that the window is centred with the menu bar's height
            // included.
            centreOnScreen(*m_welcome);
        }
    }
    present(*m_welcome);
}

bool AppDelegate::isProjectWindowVisible() const
{
    return m_project && m_project->isVisible();
}

void AppDelegate::hideProjectWindow()
{
    if (m_project)
        m_project->hide();
}

// Uses the existing window if there is one, else the scene opener, else tries again after
// projectWindowRetry. Starting from 0, it queues at most projectWindowAttempts retries and then
// drops the request: with a limit of 3, attempts 0, 1 and 2 queue another and attempt 3 does not.
// The welcome window is hidden only when the project window can be shown, so a waiting request
// leaves it on screen.
void AppDelegate::showProjectWindow(int attempt)
{
    if (m_project) {
        if (m_welcome)
            m_welcome->hide();
        present(*m_project);
    } else if (openProjectScene) {
        if (m_welcome)
            m_welcome->hide();
        openProjectScene();
    } else if (attempt < projectWindowAttempts) {
        QTimer::singleShot(projectWindowRetry, this, [this, attempt] { showProjectWindow(attempt + 1); });
    }
}

void AppDelegate::openScene()
{
    AppState *editor = state();
    if (!editor)
        return;
    if (!m_project) {
        m_project = new ProjectWindow(*editor);
        new DebugSwitches(*m_project, *editor, m_environment);
        if (m_environment.contains(QString::fromLatin1(TypingSwitch::variable)))
            new TypingSwitch(*m_project, *editor, m_environment);
        // Connected once, when the window is made; connecting at every showing would call
        // showWelcome() several times for one close.
        connect(m_project, &ProjectWindow::closed, this, &AppDelegate::showWelcome);
        if (m_menus)
            m_project->setMenuBar(m_menus->makeMenuBar(m_project));
    }
    present(*m_project);
}

void AppDelegate::showCloneReel()
{
    AppState *editor = state();
    if (!editor)
        return;
    if (!m_clone) {
        m_clone = new KeptWindow(QStringLiteral("Clone Reel"), cloneSize, KeptWindow::Sizing::fixed,
                                 new CloneReelView(*editor));
        // The sheet's height follows what it shows (the progress rows, an error), never below 420.
        m_clone->layout()->setSizeConstraint(QLayout::SetFixedSize);
        if (m_menus)
            m_menus->reach(*m_clone);
    }
    present(*m_clone);
}

void AppDelegate::showSettings()
{
    AppState *editor = state();
    if (!editor)
        return;
    if (!m_settings) {
        auto *view
            = new SubtitleSettingsView(*editor, {AccountStore::shared(), [editor]() -> DialogService & {
                                                     return editorServices(*editor).dialogs();
                                                 }});
        m_settings = new KeptWindow(QStringLiteral("Settings"), SubtitleSettingsView::fixedSize,
                                    KeptWindow::Sizing::fixed, view);
        if (m_menus)
            m_menus->reach(*m_settings);
    }
    present(*m_settings);
}

void AppDelegate::requestQuit()
{
    start(quit());
}

void AppDelegate::cloneReel(AppState &state)
{
    showRefusal(state, cloneReelWindow(state));
}

void AppDelegate::importTemplatePanel(AppState &state)
{
    Async::detach(TemplateImport::panel(state));
}

void AppDelegate::followAccount()
{
    AccountStore &account = AccountStore::shared();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, &account,
            [&account](Qt::ApplicationState now) {
                // The signal comes at every change of state, including leaving the application;
                // only becoming active should refresh the account.
                if (now == Qt::ApplicationActive)
                    account.refreshIfStale();
            });
    connect(&account, &AccountStore::raiseRequested, this, &AppDelegate::reopen);
}

void AppDelegate::reopen()
{
    // With none of the four windows on screen, the welcome window is the way back in. Otherwise
    // the visible ones are presented in turn, the project window last so that it ends in front,
    // and hidden ones stay hidden.
    if (!editorWindowShows()) {
        showWelcome();
        return;
    }
    for (QWidget *window : {static_cast<QWidget *>(m_welcome), static_cast<QWidget *>(m_clone),
                            static_cast<QWidget *>(m_settings), static_cast<QWidget *>(m_project)}) {
        if (window && window->isVisible())
            present(*window);
    }
}

QCoro::Task<> AppDelegate::open(QList<QUrl> urls)
{
    // Opening is asynchronous and may outlast this object; the guarded pointer then turns the
    // callback into nothing.
    const QPointer<AppDelegate> self(this);
    co_await OpenRouting::open(state(), std::move(urls), [self] {
        if (self)
            self->showProjectWindow(0);
    });
}

QCoro::Task<bool> AppDelegate::quit()
{
    // Without an editor state there are no changes to ask about, so quitting goes straight on. A
    // refusal returns false and leaves the event loop running.
    if (StatePointer editor = state(); editor && !co_await confirmDiscardingChanges(*editor))
        co_return false;
    // exit() only tells the event loop to stop and returns, so the caller still receives its true.
    QCoreApplication::exit(0);
    co_return true;
}

void AppDelegate::welcomeClosed()
{
    // Closing the welcome window means quitting only when no other editor window is showing.
    if (editorWindowShows())
        return;
    const QPointer<AppDelegate> self(this);
    // The pointer is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while the captures of this temporary lambda would be gone after the first
    // suspension.
    Async::detach([](QPointer<AppDelegate> delegate) -> QCoro::Task<> {
        // Tested again after co_await, because the delegate can be destroyed while the question is
        // open. A refused quit brings the welcome window back, since the editor would otherwise
        // run on with no window.
        if (delegate && !co_await delegate->quit() && delegate)
            delegate->showWelcome();
    }(self));
}

bool AppDelegate::editorWindowShows() const
{
    for (QWidget *window : {static_cast<QWidget *>(m_welcome), static_cast<QWidget *>(m_clone),
                            static_cast<QWidget *>(m_settings), static_cast<QWidget *>(m_project)}) {
        if (window && window->isVisible())
            return true;
    }
    return false;
}

void AppDelegate::present(QWidget &window)
{
    window.show();
    // The offscreen platform has no stacking and warns at every raise. Without a window manager
    // nothing keeps a window's dialogs above it, so they are raised after it.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window.raise();
        // findChildren() searches the whole tree and also returns hidden dialogs and ones embedded
        // as plain widgets; only visible top-level ones are raised.
        for (QDialog *dialog : window.findChildren<QDialog *>()) {
            if (dialog->isWindow() && dialog->isVisible())
                dialog->raise();
        }
    }
    window.activateWindow();
}

QWidget *AppDelegate::frontWindow() const
{
    // A question asked while a sheet or another question is open belongs over it.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    // A window just hidden for another (the welcome window for the project window) can still be
    // the active one until the system says otherwise.
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    // Without a visible active window, as when another application has the focus, the project
    // window is preferred to the welcome window. The clone and settings windows are returned only
    // while they are active.
    if (m_project && m_project->isVisible())
        return m_project;
    if (m_welcome && m_welcome->isVisible())
        return m_welcome;
    return nullptr;
}
