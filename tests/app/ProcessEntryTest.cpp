// Starts the built executable with an environment set completely by the test (no display, a fresh
// HOME and XDG folders), so nothing of the test runner's own environment decides the outcome.
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ProcessEntry : public ::testing::Test {
protected:
    QProcessEnvironment cleanEnvironment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        for (const char *name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            env.insert(QString::fromLatin1(name), m_home.filePath(QString::fromLatin1(name)));
        return env;
    }

    void start(QProcess &process, const QStringList &arguments) const
    {
        process.setProcessEnvironment(cleanEnvironment());
        process.start(QStringLiteral(VISTREL_EXECUTABLE), arguments);
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    QTemporaryDir m_home;
};

struct ClientRun
{
    QStringList arguments;
    int status;
    QByteArray output;
    QByteArray error;
};

class CommandLineRole : public ProcessEntry, public ::testing::WithParamInterface<ClientRun> {};

// An exact first "cli" makes the process the command-line client: it asks the running editor and
// ends with the status of the reply.
TEST_P(CommandLineRole, asksTheRunningEditorAndEndsWithTheRepliesStatus)
{
    QProcess editor;
    start(editor, {});
    const QString socket = m_home.filePath(QStringLiteral("XDG_DATA_HOME/Vistrel/cli.sock"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 60000));
    QProcess client;
    start(client, GetParam().arguments);
    ASSERT_TRUE(client.waitForFinished(20000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), GetParam().status);
    EXPECT_EQ(client.readAllStandardOutput(), GetParam().output);
    EXPECT_EQ(client.readAllStandardError(), GetParam().error);
    editor.kill();
    editor.waitForFinished(5000);
}

INSTANTIATE_TEST_SUITE_P(FirstArgumentIsCli, CommandLineRole,
    ::testing::Values(ClientRun{{QStringLiteral("cli")}, 0, "Commands (run `cli help <command>` for options):\n\n", ""},
        ClientRun{{QStringLiteral("cli"), QStringLiteral("add_text"), QStringLiteral("--text=hi")}, 1, "",
            "Unknown command add_text. Run `cli help` for the list.\n"}));

class EditorRole : public ProcessEntry, public ::testing::WithParamInterface<QStringList> {};

// Anything but an exact first "cli" starts the editor, which keeps running without a display.
TEST_P(EditorRole, startsHeadlessAndKeepsRunning)
{
    QProcess process;
    start(process, GetParam());
    EXPECT_FALSE(process.waitForFinished(2000))
        << "ended with " << process.exitCode() << ": " << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    process.kill();
    process.waitForFinished(5000);
}

INSTANTIATE_TEST_SUITE_P(NotTheClient, EditorRole,
    ::testing::Values(QStringList{}, QStringList{QStringLiteral("CLI")}, QStringList{QStringLiteral("cli2")},
        QStringList{QStringLiteral("--cli")}, QStringList{QStringLiteral("project.vsl"), QStringLiteral("cli")}));

} // namespace
