/*
 * Ends the editor in order and turns termination signals into ordinary event-loop work. The
 * handler writes one byte to a pipe; a notifier on the read end empties it and calls the given
 * quit function, which may then allocate, lock and write files as a handler may not.
 */
#include "Termination.h"

#include "InstanceServer.h"
#include "cli/CLIServer.h"
#include "editor/files/Autosave.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "media/StyleStores.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/preferences/AppDefaults.h"
#include "styles/StyleStore.h"

#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // write() can change errno, so the interrupted code gets its value back. A byte lost to a full
    // pipe does not matter: the unread ones already wake the notifier.
    const int saved = errno;
    const char note = 's';
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &note, 1);
    errno = saved;
}

} // namespace

namespace Termination {

void runSteps(AppState *state, CLIServer *server, InstanceServer *instances)
{
    if (server)
        server->stop();
    if (instances)
        instances->close();
    if (state) {
        captionStyles(*state).flush();
        textStyles(*state).flush();
    }
    AppDefaults::store().sync();
    AppDefaults::standard().sync();
}

void keepUnsavedWork(AppState *state)
{
    if (!state)
        return;
    // A workspace project saves itself; when that fails (a read-only folder, a full disk, a file of
    // a newer version) its changes go to the recovery copy the next start offers.
    const std::optional<QUrl> document = documentState(*state).projectURL();
    if (document && Workspace::isProjectDocument(*document) && state->ports().workspace.saveProject(*state))
        return;
    keepRecoveryCopy(*state);
}

void handleSignals(QObject *context, std::function<void()> quit)
{
    // The pipe must exist before the handler is installed; if it cannot be made, the signals keep
    // their earlier action.
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [quit = std::move(quit)] {
        char note;
        // Signals that arrive together are drained into one quit; O_NONBLOCK makes the last read()
        // fail instead of blocking.
        while (::read(signalPipe[0], &note, 1) > 0) { }
        quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace Termination
