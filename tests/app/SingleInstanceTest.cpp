// One editor per profile, decided before the application: the claim against a real lock file and
// a real instance socket in a temporary folder. The primary's ear runs in this process, on a thread
// of its own, as it does in the editor.
#include "app/SingleInstance.h"
#include "app/InstanceFiles.h"
#include "app/InstanceMessage.h"
#include "app/InstanceServer.h"
#include "client/CLISocket.h"
#include "client/ProfileLock.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Role = SingleInstance::Claim::Role;

class SingleInstanceTest : public testing::Test
{
protected:
    QTemporaryDir folder;
    QString lockPath = folder.filePath(QStringLiteral("app.lock"));
    QString socketPath = folder.filePath(QStringLiteral("app.sock"));

    SingleInstance::Claim claim(const QStringList &arguments = {}, const LaunchEnvironment &environment = {})
    {
        return SingleInstance::claim(arguments, environment, lockPath, socketPath);
    }

    // Sends raw bytes as a later launch would and gives what came back before the primary closed.
    QByteArray exchange(const QByteArray &bytes)
    {
        const std::optional<int> fd = CLISocket::connect(socketPath.toStdString());
        if (!fd)
            return "no connection";
        const FileDescriptor connection(*fd);
        [[maybe_unused]] const ssize_t sent = ::send(*fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
        shutdown(*fd, SHUT_WR);
        QByteArray answer;
        char chunk[64];
        for (ssize_t got; (got = ::recv(*fd, chunk, sizeof chunk, 0)) > 0;)
            answer.append(chunk, got);
        return answer;
    }
};

TEST_F(SingleInstanceTest, theFirstLaunchHoldsTheLockAndListens)
{
    const SingleInstance::Claim first = claim();
    ASSERT_EQ(first.role, Role::primary);
    EXPECT_TRUE(first.lock);
    ASSERT_TRUE(first.listener);
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(socketPath).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(SingleInstance::exitStatus(first), std::nullopt);
}

// The later launch hands over its arguments, paths made absolute, and ends with 0; the primary
// hears them on its main thread.
TEST_F(SingleInstanceTest, aLaterLaunchForwardsItsArgumentsAndEndsWithZero)
{
    SingleInstance::Claim first = claim();
    ASSERT_TRUE(first.listener);
    InstanceServer server(*first.listener);
    QSignalSpy launched(&server, &InstanceServer::launched);

    const SingleInstance::Claim second = claim({QStringLiteral("b.vsl"), QStringLiteral("vistrel://x")});
    EXPECT_EQ(second.role, Role::forwarded);
    EXPECT_EQ(SingleInstance::exitStatus(second), 0);
    ASSERT_TRUE(launched.wait(5000));
    EXPECT_EQ(launched.at(0).at(0).toStringList(),
              (QStringList {QDir::current().absoluteFilePath(QStringLiteral("b.vsl")),
                            QStringLiteral("vistrel://x")}));
}

TEST_F(SingleInstanceTest, aPrimaryThatNeverAnswersEndsTheLaterLaunchWithOne)
{
    const SingleInstance::Claim first = claim();
    ASSERT_TRUE(first.listener);
    const SingleInstance::Claim second
        = SingleInstance::claim({}, {}, lockPath, socketPath, std::chrono::milliseconds(200));
    EXPECT_EQ(second.role, Role::silent);
    EXPECT_EQ(SingleInstance::exitStatus(second), 1);
    CLISocket::Listener listener = *first.listener;
    CLISocket::close(listener);
}

// The kernel lets go of a killed process's lock; its socket file stays behind and makes way.
TEST_F(SingleInstanceTest, aStaleSocketFileMakesWayForTheNextPrimary)
{
    {
        SingleInstance::Claim killed = claim();
        ASSERT_TRUE(killed.listener);
        ::close(killed.listener->fd);
    }
    ASSERT_TRUE(QFile::exists(socketPath));
    const SingleInstance::Claim next = claim();
    EXPECT_EQ(next.role, Role::primary);
    EXPECT_TRUE(next.listener);
}

TEST_F(SingleInstanceTest, aLockThatCannotBeTakenMakesTheRunStandAlone)
{
    QFile notAFolder(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    lockPath = notAFolder.fileName() + QStringLiteral("/app.lock");
    const SingleInstance::Claim run = claim();
    EXPECT_EQ(run.role, Role::alone);
    EXPECT_FALSE(QFile::exists(socketPath));
}

TEST_F(SingleInstanceTest, aLockFileThatIsALinkIsRefused)
{
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("elsewhere")), lockPath));
    EXPECT_FALSE(InstanceFiles::tryLock(lockPath));
}

// Automation and test runs neither forward nor lock, with or without a primary, and leave the
// profile free for the next plain launch.
TEST_F(SingleInstanceTest, switchedRunsStandAloneBesideThePrimary)
{
    const LaunchEnvironment automated {{QStringLiteral("VISTREL_AUTOLOAD"), QString()}};
    const SingleInstance::Claim before = claim({}, automated);
    EXPECT_EQ(before.role, Role::alone);
    EXPECT_FALSE(before.lock);
    const SingleInstance::Claim first = claim();
    ASSERT_EQ(first.role, Role::primary);
    const SingleInstance::Claim beside = claim({}, automated);
    EXPECT_EQ(beside.role, Role::alone);
    EXPECT_FALSE(beside.lock);
    EXPECT_FALSE(beside.listener);
}

// The `vistrel` command and the client take the lock before the editor starts and hand it over
// across exec: the editor adopts it as it is, and no later claim can take it meanwhile.
TEST_F(SingleInstanceTest, aHandedLockMakesThePrimary)
{
    const Outcome<int> handed = ProfileLock::tryTake(lockPath.toStdString());
    ASSERT_TRUE(handed && *handed >= 0);
    ProfileLock::handOver(*handed);
    const SingleInstance::Claim run = claim();
    ASSERT_EQ(run.role, Role::primary);
    ASSERT_TRUE(run.lock);
    EXPECT_EQ(run.lock->get(), *handed);
    EXPECT_TRUE(run.listener);
    EXPECT_EQ(fcntl(*handed, F_GETFD), FD_CLOEXEC) << "the editor's own children must not hold it";
    EXPECT_FALSE(qEnvironmentVariableIsSet(ProfileLock::handedVariable));
    EXPECT_EQ(ProfileLock::tryTake(lockPath.toStdString()).value(), -1);
}

// A run that stands alone never holds the profile, even when its launcher took the lock for it,
// and must not take itself for another editor.
TEST_F(SingleInstanceTest, aRunStandingAloneLetsAHandedLockGo)
{
    const Outcome<int> handed = ProfileLock::tryTake(lockPath.toStdString());
    ASSERT_TRUE(handed && *handed >= 0);
    ProfileLock::handOver(*handed);
    const SingleInstance::Claim run = claim({}, {{QStringLiteral("VISTREL_AUTOLOAD"), QString()}});
    EXPECT_EQ(run.role, Role::alone);
    EXPECT_EQ(fcntl(*handed, F_GETFD), -1);
    const std::unique_ptr<FileDescriptor> free = InstanceFiles::tryLock(lockPath).value();
    EXPECT_TRUE(free);
}

// A variable that names no descriptor of the lock file is dropped, and the claim goes on as a
// plain launch; a descriptor it names that is something else stays open.
TEST_F(SingleInstanceTest, onlyTheLockFileIsAdopted)
{
    QFile other(folder.filePath(QStringLiteral("other")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    const struct
    {
        const char *name;
        QByteArray value;
    } cases[] = {
        {"another file", QByteArray::number(other.handle())},
        {"no descriptor", "9999"},
        {"not a number", "lock"},
        {"empty", ""},
    };
    for (const auto &c : cases) {
        qputenv(ProfileLock::handedVariable, c.value);
        SingleInstance::Claim run = claim();
        ASSERT_EQ(run.role, Role::primary) << c.name;
        EXPECT_NE(run.lock->get(), other.handle()) << c.name;
        EXPECT_FALSE(qEnvironmentVariableIsSet(ProfileLock::handedVariable)) << c.name;
        if (run.listener)
            CLISocket::close(*run.listener);
    }
    EXPECT_NE(fcntl(other.handle(), F_GETFD), -1);
}

TEST(StandingAlone, anyLaunchDebuggingOrTestRunnerVariableCounts)
{
    for (const char *name : {"VISTREL_AUTOLOAD", "VISTREL_AUTOEXPORT", "VISTREL_AUTOLOAD_BROLL",
                             "VISTREL_DEBUG_CLONE", "VISTREL_DEBUG_SETTINGS", "VISTREL_WINDOW",
                             "XCTestConfigurationFilePath", "XCTestSessionIdentifier"})
        EXPECT_TRUE(SingleInstance::standsAlone({{QString::fromLatin1(name), QString()}})) << name;
    for (const char *name : {"VISTREL_NO_CLI", "QUENLO_PROFILE", "VISTREL", "DEBUG_VISTREL"})
        EXPECT_FALSE(SingleInstance::standsAlone({{QString::fromLatin1(name), QStringLiteral("1")}})) << name;
}

// Lines that are not a launch get no answer, so their sender gives up as with a silent editor,
// and the primary hears nothing of them.
TEST_F(SingleInstanceTest, thePrimaryAnswersOnlyWholeLines)
{
    SingleInstance::Claim first = claim();
    ASSERT_TRUE(first.listener);
    InstanceServer server(*first.listener);
    QSignalSpy launched(&server, &InstanceServer::launched);
    EXPECT_EQ(exchange("not json\n"), QByteArray());
    EXPECT_EQ(exchange(R"({"arguments":[]})"), QByteArray());
    EXPECT_EQ(exchange(QByteArray(InstanceMessage::maxLineBytes + 10, '{')), QByteArray());
    EXPECT_EQ(exchange(R"({"arguments":[]})"
                       "\n"),
              QByteArray("ok\n"));
    ASSERT_TRUE(launched.wait(5000));
    EXPECT_EQ(launched.size(), 1);
}

TEST_F(SingleInstanceTest, closingRemovesOnlyItsOwnSocketFile)
{
    SingleInstance::Claim first = claim();
    ASSERT_TRUE(first.listener);
    InstanceServer server(*first.listener);
    server.close();
    EXPECT_FALSE(QFile::exists(socketPath));
    EXPECT_TRUE(QFile::exists(lockPath));
}

TEST(InstanceFilesTest, lieInTheSupportFolderWithTheProfile)
{
    EXPECT_EQ(ProfileLock::pathIn("/d/Vistrel", std::nullopt), "/d/Vistrel/app.lock");
    EXPECT_EQ(ProfileLock::pathIn("/d/Vistrel", "p"), "/d/Vistrel/app-p.lock");
    EXPECT_EQ(InstanceFiles::socketPathIn(QStringLiteral("/d/Vistrel"), std::nullopt),
              QStringLiteral("/d/Vistrel/app.sock"));
    EXPECT_EQ(InstanceFiles::socketPathIn(QStringLiteral("/d/Vistrel"), QStringLiteral("p")),
              QStringLiteral("/d/Vistrel/app-p.sock"));
}

// A support folder too deep for a socket address keeps its instance socket: the primary listens
// there and a later launch finds it.
TEST_F(SingleInstanceTest, aDeepSupportFolderKeepsItsSocket)
{
    const QString support = folder.filePath(QString(150, QLatin1Char('d')) + QStringLiteral("/Vistrel"));
    ASSERT_TRUE(QDir().mkpath(support));
    socketPath = InstanceFiles::socketPathIn(support, QStringLiteral("p"));
    lockPath = QString::fromStdString(ProfileLock::pathIn(support.toStdString(), "p"));
    ASSERT_GE(socketPath.toUtf8().size(), CLISocket::longPathBytes);

    SingleInstance::Claim first = claim();
    ASSERT_EQ(first.role, Role::primary);
    ASSERT_TRUE(first.listener);
    InstanceServer server(*first.listener);
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(socketPath).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    QSignalSpy launched(&server, &InstanceServer::launched);
    const SingleInstance::Claim second = claim({QStringLiteral("vistrel://x")});
    EXPECT_EQ(second.role, Role::forwarded);
    ASSERT_TRUE(launched.wait(5000));
    server.close();
    EXPECT_FALSE(QFile::exists(socketPath));
}

} // namespace
