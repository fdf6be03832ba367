// Starts the built executable with an environment set completely by the test (no display, a fresh
// HOME and XDG folders), so nothing of the test runner's own environment decides the outcome.
#include "EditorProcess.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class CommandLineRole : public ::testing::TestWithParam<QStringList>
{
};

TEST_P(CommandLineRole, printsOneLineAndEndsWithTheNotStartedStatus)
{
    EditorProcess process;
    ASSERT_TRUE(process.start(GetParam()));
    const EditorProcess::Outcome outcome = process.finish(20000);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.standardOutput, QByteArray("The command line is not available yet.\n"));
}

INSTANTIATE_TEST_SUITE_P(FirstArgumentIsCli, CommandLineRole,
    ::testing::Values(QStringList{QStringLiteral("cli")},
        QStringList{QStringLiteral("cli"), QStringLiteral("add_text"), QStringLiteral("--text=hi")}));

class EditorRole : public ::testing::TestWithParam<QStringList>
{
};

// Anything but an exact first "cli" starts the editor, which keeps running without a display: it
// gets through its start-up into the event loop, printing nothing.
TEST_P(EditorRole, startsHeadlessAndKeepsRunning)
{
    EditorProcess process;
    ASSERT_TRUE(process.start(GetParam()));
    EXPECT_TRUE(process.waitForStartUp(60000)) << process.stop().standardError.toStdString();
    EXPECT_TRUE(process.running());
    const EditorProcess::Outcome outcome = process.stop();
    EXPECT_TRUE(outcome.standardOutput.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(NotTheClient, EditorRole,
    ::testing::Values(QStringList{}, QStringList{QStringLiteral("CLI")}, QStringList{QStringLiteral("cli2")},
        QStringList{QStringLiteral("--cli")}, QStringList{QStringLiteral("project.vsl"), QStringLiteral("cli")}));

} // namespace
