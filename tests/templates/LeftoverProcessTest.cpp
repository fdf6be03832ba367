// The suites' watch for processes that outlive their test (fixtures/LeftoverProcesses.h), seen from
// outside: a copy of this suite runs one test that leaves a process behind, in a session of its own
// as the downloader's children run, and fails naming it; the process is gone afterwards. One that
// ends within the grace fails nothing.
#include "ToolFolder.h"

#include "fixtures/SuiteMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const char *const leftoverVariable = "VISTREL_TEST_LEFTOVER";

// Run only by the test below, in a copy of the suite: starts the shell line it is given, which
// leaves its background job behind when the shell ends.
TEST(LeftoverProcess, DISABLED_LeavesTheJobOfItsLine)
{
    QProcess::execute(u"/bin/sh"_s, {u"-c"_s, qEnvironmentVariable(leftoverVariable)});
}

TEST(LeftoverProcess, ATestThatLeavesAProcessFailsNamingItAndTheProcessIsKilled)
{
    const QTemporaryDir folder;
    const QString sessionJob = folder.filePath(u"session.pid"_s);
    const QString groupJob = folder.filePath(u"group.pid"_s);
    const struct
    {
        QString line;
        QStringList left;
        QStringList pidFiles;
    } cases[] = {
        // One job leads a session of its own; the other stays in the suite's process group, which
        // must not be killed whole.
        {u"setsid sleep 600 & echo $! > '%1'; sleep 700 & echo $! > '%2'"_s.arg(sessionJob, groupJob),
         {u"sleep 600"_s, u"sleep 700"_s},
         {sessionJob, groupJob}},
        {u"sleep 1 & echo $! > '%1'"_s.arg(groupJob), {}, {groupJob}},
    };
    for (const auto &row : cases) {
        const std::string line = row.line.toStdString();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(leftoverVariable), row.line);
        environment.insert(QString::fromLatin1(fixtures::kChildVariable), u"1"_s);
        QProcess copy;
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        copy.start(QCoreApplication::applicationFilePath(),
                   {u"--gtest_filter=LeftoverProcess.DISABLED_LeavesTheJobOfItsLine"_s,
                    u"--gtest_also_run_disabled_tests"_s});
        ASSERT_TRUE(copy.waitForFinished(300000)) << line;
        const QString output = QString::fromUtf8(copy.readAll());
        EXPECT_EQ(copy.exitCode(), row.left.isEmpty() ? 0 : 1) << line << output.toStdString();
        for (const QString &command : row.left)
            EXPECT_TRUE(output.contains(
                u"LeftoverProcess.DISABLED_LeavesTheJobOfItsLine left a process running: "_s + command))
                << line << output.toStdString();
        for (const QString &pidFile : row.pidFiles) {
            EXPECT_TRUE(tools::hasEnded(tools::waitForNumberIn(pidFile))) << line;
            QFile::remove(pidFile);
        }
    }
}

} // namespace
