// The client's own start of the editor when nothing answers: the real editor, found beside the
// `vistrel` command, which then answers the call; and stand-ins beside a copy of the command for an
// editor that never opens its socket, which the client ends when it gives up on it.
#include "ClientHome.h"
#include "client/CLISocket.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
extern "C" {
#include <sys/pidfd.h>
}

namespace {

const QByteArray unreachable = "Vistrel is not running and could not be launched. Open the app and try again.\n";

// The process answering on the socket, asked to stop; true once it has ended.
bool stopPeer(const QString &socket)
{
    const std::optional<int> fd = CLISocket::connect(socket);
    if (!fd)
        return false;
    ucred peer {};
    socklen_t size = sizeof peer;
    const bool known = getsockopt(*fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
    close(*fd);
    const int process = known ? pidfd_open(peer.pid, 0) : -1;
    if (process < 0)
        return false;
    pidfd_send_signal(process, SIGTERM, nullptr, 0);
    pollfd ended {process, POLLIN, 0};
    const bool stopped = poll(&ended, 1, 60000) == 1;
    close(process);
    return stopped;
}

bool processExists(const QByteArray &pid)
{
    return kill(pid.trimmed().toInt(), 0) == 0 || errno != ESRCH;
}

TEST(EditorLaunch, startsTheEditorBesideItWhenNoneAnswers)
{
    ClientHome home;
    const ClientHome::Outcome outcome = home.runClient({QStringLiteral("status")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_TRUE(outcome.standardOutput.contains("\"tracks\"")) << outcome.standardOutput.toStdString();
    EXPECT_TRUE(stopPeer(home.socketPath()));
}

} // namespace
