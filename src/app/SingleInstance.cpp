/*
 * Settles at launch which role this process plays. The holder of the lock is the primary and
 * listens on the socket; a process that finds the lock taken sends its arguments there as one line
 * and ends as forwarded or silent, depending on the answer. A launch that stands alone does
 * neither. One deadline covers both the repeated attempts and the wait for the answer, and
 * exitStatus() turns the resulting role into an exit code or none.
 */
#include "SingleInstance.h"

#include "InstanceFiles.h"
#include "InstanceMessage.h"

#include <QDir>
#include <QLoggingCategory>

#include <cerrno>
#include <thread>

#include <poll.h>
#include <sys/socket.h>

Q_LOGGING_CATEGORY(lcInstance, "vistrel.instance")

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds retryPause {50};

// Clamped at 0 because poll() takes a negative timeout as a wait without end; 0 makes it look once
// and return.
int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<qint64>(0, left.count()));
}

bool sendAll(int fd, const QByteArray &line)
{
    qsizetype sent = 0;
    while (sent < line.size()) {
        // send() may take only part of the line: after 200 of 300 bytes the next call starts at
        // offset 200. MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE
        // that would end the process.
        const ssize_t wrote = ::send(fd, line.constData() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        sent += wrote;
    }
    return true;
}

// True when the primary answers "ok" on `fd` before the deadline.
bool answered(int fd, Clock::time_point deadline)
{
    QByteArray answer;
    char chunk[16];
    // The reply may arrive in pieces, so reading goes on until a newline. The time left is worked
    // out anew each round, so an interrupted poll() does not restart the wait.
    while (!answer.contains('\n')) {
        pollfd watched {fd, POLLIN, 0};
        const int ready = poll(&watched, 1, remainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            return false;
        answer.append(chunk, got);
    }
    return answer == InstanceMessage::reply;
}

SingleInstance::Claim withRole(SingleInstance::Claim::Role role)
{
    SingleInstance::Claim claim;
    claim.role = role;
    return claim;
}

SingleInstance::Claim becomePrimary(std::unique_ptr<FileDescriptor> lock, const QString &socketPath)
{
    SingleInstance::Claim claim;
    claim.role = SingleInstance::Claim::Role::primary;
    claim.lock = std::move(lock);
    // Without a listener this process is still the primary, since it holds the lock; later
    // launches then find no socket and end as silent.
    if (auto listener = CLISocket::listen(socketPath.toStdString()))
        claim.listener = listener.value();
    else
        qCWarning(lcInstance, "Later launches cannot reach this editor: %s", listener.failure().c_str());
    return claim;
}

} // namespace

namespace SingleInstance {

bool standsAlone(const LaunchEnvironment &environment)
{
    // Names alone decide, so an empty value counts. VISTREL_AUTOLOAD matches by prefix; plain
    // VISTREL_DEBUG, without the final underscore, does not.
    for (auto it = environment.begin(); it != environment.end(); ++it) {
        const QString &name = it.key();
        if (name.startsWith(QLatin1String("VISTREL_AUTO")) || name.startsWith(QLatin1String("VISTREL_DEBUG_"))
            || name == QLatin1String("VISTREL_WINDOW") || name == QLatin1String("XCTestConfigurationFilePath")
            || name == QLatin1String("XCTestSessionIdentifier"))
            return true;
    }
    return false;
}

Claim claim(const QStringList &arguments, const LaunchEnvironment &environment, const QString &lockPath,
            const QString &socketPath, std::chrono::milliseconds wait)
{
    std::unique_ptr<FileDescriptor> handed = InstanceFiles::takeHandedLock(lockPath);
    if (standsAlone(environment)) {
        handed.reset();
        return withRole(Claim::Role::alone);
    }
    // A handed lock is already held, so neither tryLock() nor forwarding is attempted.
    if (handed)
        return becomePrimary(std::move(handed), socketPath);
    const QByteArray line
        = InstanceMessage::encode(InstanceMessage::forwardable(arguments, QDir::currentPath()));
    const Clock::time_point deadline = Clock::now() + wait;
    for (;;) {
        // Three outcomes: an error, a lock, or an empty pointer when the lock is taken. It is
        // tried again each round, so if the holder quits meanwhile this process becomes the
        // primary.
        auto lock = InstanceFiles::tryLock(lockPath);
        if (!lock) {
            qCWarning(lcInstance, "Vistrel runs alone: %s", qPrintable(lock.error().message));
            return withRole(Claim::Role::alone);
        }
        if (lock.value())
            return becomePrimary(std::move(lock).value(), socketPath);
        if (const std::optional<int> fd = CLISocket::connect(socketPath.toStdString())) {
            // Once connected there is no second attempt: the primary may have acted on the line
            // even if its answer was lost, and resending could repeat the launch.
            const FileDescriptor connection(*fd);
            const bool ok = sendAll(*fd, line) && answered(*fd, deadline);
            return withRole(ok ? Claim::Role::forwarded : Claim::Role::silent);
        }
        // Tested after the attempt, so even a wait of 0 tries the lock and the socket once.
        if (Clock::now() >= deadline)
            return withRole(Claim::Role::silent);
        std::this_thread::sleep_for(retryPause);
    }
}

std::optional<int> exitStatus(const Claim &claim)
{
    switch (claim.role) {
    case Claim::Role::forwarded:
        return 0;
    case Claim::Role::silent:
        return 1;
    case Claim::Role::primary:
    case Claim::Role::alone:
        break;
    }
    // No value means that the process goes on to run as an editor.
    return std::nullopt;
}

} // namespace SingleInstance
