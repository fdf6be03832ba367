#include "ReelDownloader.h"

#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <coroutine>

namespace ReelDownloader {

namespace {

using namespace std::chrono_literals;

// How long an interrupted child has to end before its whole process group is killed.
constexpr auto kHardStopDelay = 1500ms;
// How much nicer than this program its children run. The converters take every core for as long
// as they run; at this weight the main thread still gets a core within a frame when it wakes.
constexpr int kChildNiceness = 10;

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString previous = environment.value(QStringLiteral("PATH"));
    environment.insert(
        QStringLiteral("PATH"),
        (searchDirectories() + QStringList {previous.isEmpty() ? QStringLiteral("/usr/bin:/bin") : previous})
            .join(u':'));
    return environment;
}

// Interrupts the child's group now and kills it later. The group's id is the child's own, which no
// other process can take while the child is not reaped: QProcess reaps it only on its own thread,
// where the timer runs too, so a running state there means the id is still the child's. The kill
// reaches the children yt-dlp starts, also those whose parent has already exited.
void stop(QProcess &process)
{
    if (process.state() != QProcess::Running)
        return;
    const pid_t group = pid_t(process.processId());
    ::kill(-group, SIGINT);
    QTimer::singleShot(kHardStopDelay, &process, [&process, group] {
        if (process.state() == QProcess::Running)
            ::kill(-group, SIGKILL);
    });
}

// Runs in the child between fork and exec, so it makes async-signal-safe calls only. A session of
// its own is also a process group of its own, which `stop` kills whole. Where the kernel shares
// the processor between sessions first (autogroups), niceness counts only inside a session: the
// new session's group is lowered as well, so the program's session meets one light group rather
// than every thread of the conversions. The group's write fails where autogroups are absent (or
// the kernel refuses the rate of changes); the child then runs with its own niceness alone.
void lowerInSessionOfItsOwn(const char *niceness, size_t length)
{
    ::setsid();
    const int group = ::open("/proc/self/autogroup", O_WRONLY | O_CLOEXEC);
    if (group >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(group, niceness, length);
        ::close(group);
    }
    [[maybe_unused]] const int raised = ::nice(kChildNiceness);
}

// Moves what the child has written into `output` as it arrives, so both pipes keep flowing and
// each byte is held once.
void drain(QProcess &process, Output &output)
{
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                     [&] { output.standardOutput += process.readAllStandardOutput(); });
    QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                     [&] { output.standardError += process.readAllStandardError(); });
}

// Keeps a started child's group in its owner's list while the child is unreaped. Destroyed with
// the child still running (the run's task destroyed), it kills the whole group: QProcess would kill
// the child alone and leave the rest of its group behind.
class ListedGroup
{
public:
    ListedGroup(ChildGroups children, QProcess &process)
        : m_children(std::move(children))
        , m_process(process)
        , m_group(process.processId())
    {
        m_children.list(m_group);
        // A direct call: QProcess emits finished as soon as it has reaped the child, on this thread.
        m_reaped = QObject::connect(&process, &QProcess::finished, &process,
                                    [children = m_children, group = m_group] { children.unlist(group); });
    }
    ListedGroup(const ListedGroup &) = delete;
    ListedGroup &operator=(const ListedGroup &) = delete;
    ~ListedGroup()
    {
        QObject::disconnect(m_reaped);
        if (m_process.state() == QProcess::Running)
            ::kill(-pid_t(m_group), SIGKILL);
        m_children.unlist(m_group);
    }

    // Whether the owner has ended, which killed the child if it ran then.
    bool ownerEnded() const { return m_children.ended(); }

private:
    const ChildGroups m_children;
    QProcess &m_process;
    const qint64 m_group;
    QMetaObject::Connection m_reaped;
};

// Awaits the end of a started child, resuming from the event loop rather than inside the finished
// signal, so the coroutine may destroy the process (which drops a resume still queued). The
// connection passes no arguments: QCoro's waitForFinished queues finished's (int, ExitStatus)
// through Qt's inline table of their type ids, and where this program's copy of that table (built
// by another compiler) takes the place of the GCC-built library's, QCoro fills only half of it and
// its slot is called without arguments.
class Finished
{
public:
    explicit Finished(QProcess &process)
        : m_process(process)
    {
    }
    Finished(const Finished &) = delete;
    Finished &operator=(const Finished &) = delete;
    ~Finished() { QObject::disconnect(m_connection); }

    bool await_ready() const { return m_process.state() == QProcess::NotRunning; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_connection = QObject::connect(&m_process, &QProcess::finished, &m_process, [this, waiting] {
            QObject::disconnect(m_connection);
            QMetaObject::invokeMethod(&m_process, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        });
    }
    void await_resume() const { }

private:
    QProcess &m_process;
    QMetaObject::Connection m_connection;
};

} // namespace

struct ChildGroups::Groups
{
    mutable QMutex mutex;
    QSet<qint64> running;
    bool ended = false;
};

ChildGroups::ChildGroups()
    : m_groups(std::make_shared<Groups>())
{
}

void ChildGroups::end() const
{
    const QMutexLocker lock(&m_groups->mutex);
    m_groups->ended = true;
    for (const qint64 group : std::as_const(m_groups->running))
        ::kill(-pid_t(group), SIGKILL);
}

bool ChildGroups::ended() const
{
    const QMutexLocker lock(&m_groups->mutex);
    return m_groups->ended;
}

void ChildGroups::list(qint64 group) const
{
    const QMutexLocker lock(&m_groups->mutex);
    if (m_groups->ended)
        ::kill(-pid_t(group), SIGKILL);
    else
        m_groups->running.insert(group);
}

void ChildGroups::unlist(qint64 group) const
{
    const QMutexLocker lock(&m_groups->mutex);
    m_groups->running.remove(group);
}

Error cancelledError()
{
    return {QStringLiteral("The clone was cancelled.")};
}

bool isCancelled(const Error &error)
{
    return error == cancelledError();
}

QCoro::Task<Result<Output>> run(QString program, QStringList arguments, ChildGroups children,
                                std::stop_token stop)
{
    if (stop.stop_requested() || children.ended())
        co_return cancelledError();
    Output output;
    QProcess process;
    process.setProcessEnvironment(childEnvironment());
    process.setStandardInputFile(QProcess::nullDevice());
    const QByteArray niceness = QByteArray::number(kChildNiceness);
    process.setChildProcessModifier(
        [niceness] { lowerInSessionOfItsOwn(niceness.constData(), niceness.size()); });
    drain(process, output);
    process.start(program, arguments);
    // Blocks only until the exec of the child has succeeded or failed, which its start-up pipe
    // tells at once; a failed launch then leaves nothing running or waiting.
    if (!process.waitForStarted(-1))
        co_return Error {process.errorString()};
    const ListedGroup group(std::move(children), process);
    // Declared after the process, so it is gone (and any call of it on another thread finished)
    // before the process is destroyed; the call itself runs on the process's thread.
    const std::stop_callback onStop(stop, [&process] {
        QMetaObject::invokeMethod(
            &process, [&process] { ReelDownloader::stop(process); }, Qt::QueuedConnection);
    });
    co_await Finished(process);
    output.standardOutput += process.readAllStandardOutput();
    output.standardError += process.readAllStandardError();
    if (stop.stop_requested() || group.ownerEnded())
        co_return cancelledError();
    output.status = process.exitCode();
    co_return output;
}

} // namespace ReelDownloader
