// Finding outside tools: the search folders in order, executable files only, and the user's login
// shell as the last resort, which must neither be believed when it prints no path nor be waited for
// when its profile hangs.
#include "ToolFolder.h"

#include "fixtures/Await.h"
#include "fixtures/Files.h"
#include "templates/ReelDownloader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ReelDownloader::locate;
using tools::ToolFolder;

TEST(ToolSearch, TheFirstFolderWithAnExecutableFileWins)
{
    const ToolFolder first;
    const ToolFolder second;
    // Needed although both folders exist: constructing the second left it as the sole search
    // folder.
    ReelDownloader::replaceSearchDirectories({first.path(), second.path()});
    // Has the right name but no execute permission, so the search must pass over it to the second
    // folder.
    fixtures::writeAll(first.path() + QStringLiteral("/tool"), "not a program");
    const QString later = second.script(QStringLiteral("tool"), QStringLiteral("exit 0"));
    EXPECT_EQ(locate(QStringLiteral("tool")), later);

    const QString earlier = first.script(QStringLiteral("tool"), QStringLiteral("exit 0"));
    EXPECT_EQ(locate(QStringLiteral("tool")), earlier);
    EXPECT_EQ(locate(QStringLiteral("missing-tool")), std::nullopt);
    // Directories usually carry execute permission as well, so a check of that permission alone
    // would take this one for a tool.
    QDir(first.path()).mkdir(QStringLiteral("folder-tool"));
    EXPECT_EQ(locate(QStringLiteral("folder-tool")), std::nullopt);
}

TEST(ToolSearch, TheUsualFoldersComeBeforeUsrBin)
{
    const QString home = QDir::homePath();
    // An empty list brings back the built-in folders instead of searching nowhere.
    ReelDownloader::replaceSearchDirectories({});
    EXPECT_EQ(ReelDownloader::searchDirectories(),
              (QStringList {"/opt/homebrew/bin", "/usr/local/bin", "/opt/local/bin", home + "/.local/bin",
                            home + "/bin", "/usr/bin"}));
}

TEST(ToolSearch, TheLoginShellIsBelievedOnlyForAnExecutablePath)
{
    const ToolFolder folder;
    const ToolFolder elsewhere;
    // Leaves out the folder that holds the tool, which constructing it had just made the search
    // folder. Otherwise the tool would be found there and the shell would not be asked.
    ReelDownloader::replaceSearchDirectories({folder.path()});
    const QString tool = elsewhere.script(QStringLiteral("tool"), QStringLiteral("exit 0"));
    fixtures::writeAll(elsewhere.path() + QStringLiteral("/plain"), "not a program");
    // Spaces and blank lines around the path are tolerated. A correct path does not count if the
    // shell then exits with 1, and neither does the path of a file that cannot be executed. The
    // random bytes stand for output that need not even be text.
    const struct
    {
        const char *label;
        QString shellBody;
        std::optional<QString> expected;
    } cases[] = {
        {"prints the path", QStringLiteral("printf '  %1\\n\\n'").arg(tool), tool},
        {"prints an alias", QStringLiteral("echo \"alias tool='%1 -v'\"").arg(tool), std::nullopt},
        {"prints nothing", QStringLiteral("exit 0"), std::nullopt},
        {"fails after the path", QStringLiteral("echo %1; exit 1").arg(tool), std::nullopt},
        {"prints a file that is no program", QStringLiteral("echo %1/plain").arg(elsewhere.path()),
         std::nullopt},
        {"prints garbage", QStringLiteral("head -c 3000 /dev/urandom"), std::nullopt},
    };
    for (const auto &row : cases) {
        // Rewrites the same script for each row, along with its record of arguments. Its name
        // differs from the tool's, so the search of this folder still finds nothing.
        const QString shell = folder.recordingScript(QStringLiteral("shell"), row.shellBody);
        const tools::ScopedVariable variable("SHELL", shell.toUtf8());
        EXPECT_EQ(locate(QStringLiteral("tool")), row.expected) << row.label;
        // The -l makes it a login shell, which reads the user's profile and the PATH set there,
        // and "command -v" prints where the tool was found.
        EXPECT_EQ(folder.recordedArguments(QStringLiteral("shell")), (QStringList {"-lc", "command -v tool"}))
            << row.label;
    }
}

TEST(ToolSearch, AHangingLoginShellIsKilledAndFindsNothing)
{
    const ToolFolder folder;
    const tools::ShellPatience patience(std::chrono::seconds(1));
    const QString pidFile = folder.path() + QStringLiteral("/sleeper.pid");
    // The script starts a long sleep in the background, notes its process id and then waits for
    // it, so the shell does not end by itself even if "read" returns at once for lack of input.
    // The sleep is a child of the shell, and killing the shell alone would leave it running.
    const QString shell
        = folder.script(QStringLiteral("shell"),
                        QStringLiteral("sleep 1000 & echo $! > '%1'; read answer; wait").arg(pidFile));
    const tools::ScopedVariable variable("SHELL", shell.toUtf8());
    EXPECT_EQ(locate(QStringLiteral("tool")), std::nullopt);
    const qint64 sleeper = tools::waitForNumberIn(pidFile);
    // The sleep would last 1000 s, so if it has ended within these 60 s it was killed along with
    // its shell. The wait allows for an end that comes a little after locate() returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tools::hasEnded(sleeper); }, 60000));
}

TEST(ToolSearch, WithoutShellTheSystemLoginShellReadsTheProfile)
{
    const ToolFolder folder;
    const ToolFolder profileFolder;
    const QString tool = profileFolder.script(QStringLiteral("tool"), QStringLiteral("exit 0"));
    const QString profile = QDir::home().filePath(QStringLiteral(".profile"));
    fixtures::writeAll(profile, QStringLiteral("PATH=\"%1:$PATH\"\n").arg(profileFolder.path()).toUtf8());
    const tools::ScopedVariable variable("SHELL", std::nullopt);
    EXPECT_EQ(locate(QStringLiteral("tool")), tool);
    QFile::remove(profile);
}

TEST(ToolSearch, LocatingOnThePoolGivesTheSameAnswer)
{
    const ToolFolder folder;
    const QString tool = folder.script(QStringLiteral("tool"), QStringLiteral("exit 0"));
    // The search folder was set on this thread, so the answer also shows that the background
    // search uses the same list.
    EXPECT_EQ(fixtures::await(ReelDownloader::locateInBackground(QStringLiteral("tool"))), tool);
}

} // namespace
