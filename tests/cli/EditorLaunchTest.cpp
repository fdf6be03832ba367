// The client's own start of the editor when nothing answers: the real editor, found beside the
// `vistrel` command, which then answers the call; and stand-ins beside a copy of the command for an
// editor that never opens its socket, which the client ends when it gives up on it.
#include "fixtures/EditorProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>

#include <unistd.h>

namespace {

const QByteArray unreachable
    = "Vistrel is not running and could not be launched. Open the app and try again.\n";

bool processExists(const QByteArray &pid)
{
    return kill(pid.trimmed().toInt(), 0) == 0 || errno != ESRCH;
}

TEST(EditorLaunch, startsTheEditorBesideItWhenNoneAnswers)
{
    EditorProcess home;
    const EditorProcess::Outcome outcome = home.runClient({QStringLiteral("status")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_TRUE(outcome.standardOutput.contains("\"tracks\"")) << outcome.standardOutput.toStdString();
    EXPECT_TRUE(endEditorAt(home.socketPath()));
}

// A copy of the command beside a stand-in editor, a shell script that writes its process number
// and never opens the socket: once the client's wait runs out, the stand-in must be gone.
TEST(EditorLaunch, endsTheEditorItStartedWhenItNeverAnswers)
{
    const struct
    {
        const char *name;
        const char *script;
        bool stopsWhenAsked;
    } cases[] = {
        {"stops when asked",
         "trap 'echo stopped > \"$HOME/stopped\"; kill $child; exit 0' TERM\n"
         "sleep 600 &\nchild=$!\necho $$ > \"$HOME/editor.pid\"\nwait\n",
         true},
        {"ignores the request", "trap '' TERM\necho $$ > \"$HOME/editor.pid\"\nexec sleep 600\n", false},
    };
    for (const auto &c : cases) {
        EditorProcess home;
        const QString bin = home.path(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VISTREL_EXECUTABLE), bin + QStringLiteral("/vistrel")));
        QFile editor(bin + QStringLiteral("/vistrel-editor"));
        ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
        editor.write(QByteArray("#!/bin/sh\n") + c.script);
        editor.close();
        editor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        home.useExecutable(bin + QStringLiteral("/vistrel"));

        const EditorProcess::Outcome outcome = home.runClient({QStringLiteral("status")});
        EXPECT_EQ(outcome.exitCode, 2) << c.name;
        EXPECT_EQ(outcome.standardError, unreachable) << c.name;
        QFile pid(home.path(QStringLiteral("editor.pid")));
        ASSERT_TRUE(pid.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_FALSE(processExists(pid.readAll())) << c.name;
        EXPECT_EQ(QFile::exists(home.path(QStringLiteral("stopped"))), c.stopsWhenAsked) << c.name;
    }
}

} // namespace

// Anything but this user's socket where the socket belongs keeps any editor from listening: the
// client says so at once, naming it, instead of calling a running editor absent; and an editor
// started there leaves it as it was rather than deleting what is not its own.
TEST(EditorLaunch, whatLiesInTheSocketsPlaceIsNamedAndKept)
{
    const struct
    {
        const char *kind;
        std::function<bool(const QString &)> make;
        std::function<bool(const QString &)> kept;
    } cases[] = {
        {"folder", [](const QString &path) { return QDir().mkpath(path + QStringLiteral("/inside")); },
         [](const QString &path) { return QFileInfo(path + QStringLiteral("/inside")).isDir(); }},
        {"file",
         [](const QString &path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write("data\n") == 5;
         },
         [](const QString &path) {
             QFile file(path);
             return file.open(QIODevice::ReadOnly) && file.readAll() == "data\n";
         }},
    };
    for (const auto &c : cases) {
        EditorProcess home;
        ASSERT_TRUE(c.make(home.socketPath())) << c.kind;
        const EditorProcess::Outcome outcome = home.runClient({QStringLiteral("status")});
        EXPECT_EQ(outcome.exitCode, 2) << c.kind;
        EXPECT_EQ(outcome.standardError,
                  QByteArray("Vistrel cannot take commands: a ") + c.kind + " is in the way of its socket at "
                      + home.socketPath().toUtf8() + ". Move that " + c.kind
                      + " away, then quit and start Vistrel again.\n")
            << c.kind;

        ASSERT_TRUE(home.start()) << c.kind;
        ASSERT_TRUE(home.waitForStartUp(60000)) << c.kind;
        const EditorProcess::Outcome editor = home.stop();
        EXPECT_TRUE(editor.standardError.contains("Command-line socket not opened: Could not bind"))
            << c.kind << editor.standardError.toStdString();
        EXPECT_TRUE(c.kept(home.socketPath())) << c.kind;
    }
}
