// Running outside tools: both output streams drained whatever their sizes, exits however quick,
// children at a lower priority in a session of their own, launch failures with Qt's sentence, the
// search folders in front of PATH, and a stop that reaches the child's whole process group, also a
// grandchild whose parent has already gone.
#include "ToolFolder.h"

#include "fixtures/Await.h"
#include "templates/ReelDownloader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

using ReelDownloader::Output;
using ReelDownloader::run;
using tools::ToolFolder;

Result<Output> runScript(const QString &script, std::stop_token stop = {})
{
    return fixtures::await(run(script, {}, {}, stop));
}

TEST(ChildProcess, BothStreamsAreDrainedWhateverTheirSizes)
{
    const ToolFolder folder;
    const struct
    {
        const char *body;
        qsizetype outputSize;
        qsizetype errorSize;
    } cases[] = {
        {"head -c 10000000 /dev/zero >&2; printf done", 4, 10000000},
        {"head -c 10000000 /dev/zero; printf done >&2", 10000000, 4},
        {"exit 7", 0, 0},
    };
    for (const auto &row : cases) {
        const Result<Output> output = runScript(folder.script(QStringLiteral("tool"), row.body));
        ASSERT_TRUE(output.ok()) << row.body;
        EXPECT_EQ(output->standardOutput.size(), row.outputSize) << row.body;
        EXPECT_EQ(output->standardError.size(), row.errorSize) << row.body;
    }
}

TEST(ChildProcess, TheStatusOfAnImmediateExitIsKept)
{
    const ToolFolder folder;
    const Result<Output> output = runScript(folder.script(QStringLiteral("tool"), QStringLiteral("exit 3")));
    ASSERT_TRUE(output.ok());
    EXPECT_EQ(output->status, 3);
    const Result<Output> arguments = fixtures::await(run(QStringLiteral("/bin/echo"), {"a b", "c"}, {}, {}));
    ASSERT_TRUE(arguments.ok());
    EXPECT_EQ(arguments->standardOutput, "a b c\n");
}

// The child's niceness, whether it leads a session, and its session group's line where the kernel
// has autogroups; the group's weight is checked as root only, since the kernel lets others change
// one at most every 100 ms across the machine, and other tests start children meanwhile.
TEST(ChildProcess, TheChildRunsLowerInASessionOfItsOwn)
{
    const ToolFolder folder;
    const QString report = folder.script(
        QStringLiteral("report"),
        QStringLiteral("nice\n"
                       "[ \"$(cut -d' ' -f6 /proc/$$/stat)\" = $$ ] && echo leader || echo member\n"
                       "cat /proc/self/autogroup 2>/dev/null || echo none"));
    const Result<Output> output = runScript(report);
    ASSERT_TRUE(output.ok());
    const QList<QByteArray> lines = output->standardOutput.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << output->standardOutput.constData();
    errno = 0;
    const int own = ::getpriority(PRIO_PROCESS, 0);
    ASSERT_EQ(errno, 0);
    EXPECT_EQ(lines[0].toInt(), std::min(own + 10, 19));
    EXPECT_EQ(lines[1], "leader");
    if (!QFile::exists(QStringLiteral("/proc/self/autogroup")))
        return;
    QFile ownGroup(QStringLiteral("/proc/self/autogroup"));
    ASSERT_TRUE(ownGroup.open(QIODevice::ReadOnly));
    const QByteArray ownLine = ownGroup.readAll().trimmed();
    EXPECT_NE(lines[2].split(' ').first(), ownLine.split(' ').first());
    if (::geteuid() == 0)
        EXPECT_TRUE(lines[2].endsWith(" nice 10")) << lines[2].constData();
}

TEST(ChildProcess, AMissingProgramGivesQtsSentence)
{
    const Result<Output> output = fixtures::await(run(QStringLiteral("/nonexistent/yt-dlp"), {}, {}, {}));
    ASSERT_FALSE(output.ok());
    EXPECT_FALSE(output.error().message.isEmpty());
    EXPECT_FALSE(ReelDownloader::isCancelled(output.error()));
}

TEST(ChildProcess, TheSearchFoldersGoInFrontOfPath)
{
    const ToolFolder folder;
    const QString printer = folder.script(QStringLiteral("path"), QStringLiteral("printf %s \"$PATH\""));
    const struct
    {
        std::optional<QByteArray> path;
        QString expectedTail;
    } cases[] = {
        {QByteArray("/somewhere/bin:/else"), QStringLiteral("/somewhere/bin:/else")},
        {std::nullopt, QStringLiteral("/usr/bin:/bin")},
        {QByteArray(""), QStringLiteral("/usr/bin:/bin")},
    };
    for (const auto &row : cases) {
        const tools::ScopedVariable path("PATH", row.path);
        const Result<Output> output = runScript(printer);
        ASSERT_TRUE(output.ok());
        EXPECT_EQ(QString::fromUtf8(output->standardOutput), folder.path() + u':' + row.expectedTail);
    }
}

TEST(ChildProcess, AStopKillsTheChildAndItsReparentedGrandchild)
{
    const ToolFolder folder;
    const QString files = folder.path();
    // The child ignores SIGINT; its grandchild's parent exits at once, so the grandchild is no child
    // of the child any more, and a background job of sh ignores SIGINT too.
    const QString script = folder.script(QStringLiteral("stubborn"),
                                         QStringLiteral("trap '' INT\n"
                                                        "sh -c 'sleep 1000 & echo $! > %1/grandchild.pid'\n"
                                                        "echo $$ > %1/child.pid\n"
                                                        "exec sleep 1000")
                                             .arg(files));
    std::stop_source stop;
    std::optional<Result<Output>> result;
    QCoro::connect(run(script, {}, {}, stop.get_token()), QCoreApplication::instance(),
                   [&](Result<Output> &&output) { result.emplace(std::move(output)); });
    const qint64 child = tools::waitForNumberIn(files + QStringLiteral("/child.pid"));
    const qint64 grandchild = tools::waitForNumberIn(files + QStringLiteral("/grandchild.pid"));
    stop.request_stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000));
    ASSERT_FALSE(result->ok());
    EXPECT_TRUE(ReelDownloader::isCancelled(result->error()));
    EXPECT_TRUE(tools::hasEnded(child));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tools::hasEnded(grandchild); }, 60000));
}

TEST(ChildProcess, AStopAfterTheExitStillCancels)
{
    const ToolFolder folder;
    const QString gate = folder.path() + QStringLiteral("/gate");
    ASSERT_EQ(::mkfifo(gate.toUtf8().constData(), 0600), 0);
    const QString script = folder.script(
        QStringLiteral("quick"),
        QStringLiteral("echo $$ > %1/child.pid; cat %2 > /dev/null; echo output").arg(folder.path(), gate));
    std::stop_source stop;
    std::optional<Result<Output>> result;
    QCoro::connect(run(script, {}, {}, stop.get_token()), QCoreApplication::instance(),
                   [&](Result<Output> &&output) { result.emplace(std::move(output)); });
    const qint64 child = tools::waitForNumberIn(folder.path() + QStringLiteral("/child.pid"));
    // Opening the gate lets the child end; the event loop does not run until it has, so the
    // program has not seen the exit when the stop comes.
    ::close(::open(gate.toUtf8().constData(), O_WRONLY));
    while (!tools::hasEnded(child))
        QThread::yieldCurrentThread();
    stop.request_stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000));
    ASSERT_FALSE(result->ok());
    EXPECT_TRUE(ReelDownloader::isCancelled(result->error()));
}

TEST(ChildProcess, AStopBeforeTheStartLaunchesNothing)
{
    const ToolFolder folder;
    const QString marker = folder.path() + QStringLiteral("/ran");
    std::stop_source stop;
    stop.request_stop();
    const Result<Output> output = runScript(
        folder.script(QStringLiteral("tool"), QStringLiteral("touch %1").arg(marker)), stop.get_token());
    ASSERT_FALSE(output.ok());
    EXPECT_TRUE(ReelDownloader::isCancelled(output.error()));
    EXPECT_FALSE(QFile::exists(marker));
}

} // namespace
