// Where the socket lives and how each end reaches it: the path rules, the address, and listening
// and connecting over real sockets in a temporary folder.
#include "client/CLISocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string bytes(const QString &text)
{
    return text.toStdString();
}

// A folder whose socket path "<folder>/<name>" is exactly `bytes` long.
QString folderFor(qsizetype bytes, const QString &name = QStringLiteral("cli.sock"))
{
    const QString base = QStringLiteral("/home/u/");
    return base + QString(bytes - base.size() - 1 - name.size(), QLatin1Char('x'));
}

// The same characters with one two-byte letter in place of an "x".
QString withAccent(QString folder)
{
    folder[folder.size() - 1] = QChar(0xE9);
    return folder;
}

TEST(CLISocketPath, movesToTmpFromOneHundredBytes)
{
    const QString dev = QStringLiteral("dev");
    const struct
    {
        const char *name;
        QString folder;
        std::optional<QString> profile;
        QString expected;
    } cases[] = {
        {"short", QStringLiteral("/home/u/.local/share/Vistrel"), std::nullopt,
         QStringLiteral("/home/u/.local/share/Vistrel/cli.sock")},
        {"profile", QStringLiteral("/home/u/.local/share/Vistrel"), dev,
         QStringLiteral("/home/u/.local/share/Vistrel/cli-dev.sock")},
        {"99 bytes", folderFor(99), std::nullopt, folderFor(99) + QStringLiteral("/cli.sock")},
        {"100 bytes", folderFor(100), std::nullopt, QStringLiteral("/tmp/vistrel-cli-501.sock")},
        {"100 bytes with a profile", folderFor(100, QStringLiteral("cli-dev.sock")), dev,
         QStringLiteral("/tmp/vistrel-cli-501-dev.sock")},
        {"99 characters but 100 bytes", withAccent(folderFor(99)), std::nullopt,
         QStringLiteral("/tmp/vistrel-cli-501.sock")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CLISocket::pathIn(bytes(c.folder),
                                    c.profile ? std::optional(bytes(*c.profile)) : std::nullopt, 501),
                  bytes(c.expected))
            << c.name;
}

TEST(CLISocketPath, supportFolderFollowsXdgDataHomeWhenAbsolute)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const QString home = qEnvironmentVariable("HOME");
    const struct
    {
        const char *value;
        QString expected;
    } cases[] = {
        {"/data/here", QStringLiteral("/data/here/Vistrel")},
        {"relative/data", home + QStringLiteral("/.local/share/Vistrel")},
        {"", home + QStringLiteral("/.local/share/Vistrel")},
    };
    for (const auto &c : cases) {
        qputenv("XDG_DATA_HOME", c.value);
        EXPECT_EQ(CLISocket::supportFolder(), bytes(c.expected)) << c.value;
    }
    qputenv("XDG_DATA_HOME", saved);
}

TEST(CLISocketAddress, holdsAtMost103BytesAndAZero)
{
    const QString path = QStringLiteral("/tmp/") + QString(150, QLatin1Char('p'));
    const sockaddr_un address = CLISocket::address(bytes(path));
    EXPECT_EQ(address.sun_family, AF_UNIX);
    EXPECT_EQ(QByteArray(address.sun_path), path.toUtf8().left(103));
    EXPECT_EQ(CLISocket::fileName(bytes(path)), bytes(path).substr(0, 103));
}

class CLISocketFiles : public testing::Test
{
protected:
    QString socketPath(const QString &name = QStringLiteral("cli.sock")) const
    {
        return m_folder.filePath(name);
    }

    CLISocket::Listener listen(const QString &path)
    {
        Outcome<CLISocket::Listener> listener = CLISocket::listen(bytes(path));
        EXPECT_TRUE(listener.ok()) << listener.failure();
        return listener ? *listener : CLISocket::Listener {};
    }

    static bool reaches(const QString &path)
    {
        const std::optional<int> fd = CLISocket::connect(bytes(path));
        if (fd)
            ::close(*fd);
        return fd.has_value();
    }

    QTemporaryDir m_folder;
};

TEST_F(CLISocketFiles, listensOnAPrivateFileAndRemovesItOnClose)
{
    CLISocket::Listener listener = listen(socketPath());
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(socketPath()).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_TRUE(reaches(socketPath()));

    CLISocket::close(listener);
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
    EXPECT_FALSE(reaches(socketPath()));
}

TEST_F(CLISocketFiles, replacesOnlyADeadSocketOfItsOwn)
{
    CLISocket::Listener first = listen(socketPath());
    const Outcome<CLISocket::Listener> second = CLISocket::listen(bytes(socketPath()));
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.failure(), "Could not bind " + bytes(socketPath()) + ": Address already in use");
    EXPECT_TRUE(reaches(socketPath()));

    // A listener that ends without closing leaves a dead socket file, which the next one replaces.
    ::close(first.fd);
    EXPECT_FALSE(reaches(socketPath()));
    CLISocket::Listener third = listen(socketPath());
    EXPECT_TRUE(reaches(socketPath()));
    CLISocket::close(third);
}

// Whatever else lies at the path is somebody's: it stays as it was, and the bind fails.
TEST_F(CLISocketFiles, leavesEverythingElseAtThePath)
{
    const QString data = m_folder.filePath(QStringLiteral("data"));
    QFile target(data);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("data\n");
    target.close();
    const struct
    {
        const char *name;
        std::function<bool(const QString &)> make;
    } cases[] = {
        {"a file", [&](const QString &path) { return QFile::copy(data, path); }},
        {"a folder", [](const QString &path) { return QDir().mkpath(path + QStringLiteral("/inside")); }},
        {"a link to a file", [&](const QString &path) { return QFile::link(data, path); }},
        {"a dangling link",
         [&](const QString &path) { return QFile::link(path + QStringLiteral(".gone"), path); }},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString path = socketPath(QStringLiteral("cli-%1.sock").arg(++n));
        ASSERT_TRUE(c.make(path)) << c.name;
        struct stat before {}, after {};
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &before), 0) << c.name;

        const Outcome<CLISocket::Listener> listener = CLISocket::listen(bytes(path));
        ASSERT_FALSE(listener.ok()) << c.name;
        EXPECT_EQ(listener.failure(), "Could not bind " + bytes(path) + ": Address already in use") << c.name;
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &after), 0) << c.name;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
    }
    QFile kept(data);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "data\n");
}

TEST_F(CLISocketFiles, leavesAnotherUsersDeadSocket)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "handing the file to another user needs root";
    CLISocket::Listener first = listen(socketPath());
    ::close(first.fd);
    ASSERT_EQ(chown(QFile::encodeName(socketPath()).constData(), 4242, 4242), 0);

    const Outcome<CLISocket::Listener> second = CLISocket::listen(bytes(socketPath()));
    ASSERT_FALSE(second.ok());
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(socketPath()).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_uid, 4242u);
}

TEST_F(CLISocketFiles, closeLeavesAnotherListenersFile)
{
    CLISocket::Listener first = listen(socketPath());
    ASSERT_TRUE(QFile::remove(socketPath()));
    CLISocket::Listener second = listen(socketPath());

    CLISocket::close(first);
    EXPECT_TRUE(reaches(socketPath()));
    CLISocket::close(second);
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
}

TEST_F(CLISocketFiles, failsWithTheSystemsReason)
{
    const QString missing = m_folder.filePath(QStringLiteral("gone/cli.sock"));
    const Outcome<CLISocket::Listener> listener = CLISocket::listen(bytes(missing));
    ASSERT_FALSE(listener.ok());
    EXPECT_EQ(listener.failure(), "Could not bind " + bytes(missing) + ": No such file or directory");
}

TEST_F(CLISocketFiles, connectsOnlyToALiveSocketOfThisUser)
{
    EXPECT_FALSE(reaches(socketPath())) << "no file";
    QFile regular(socketPath(QStringLiteral("file.sock")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    EXPECT_FALSE(reaches(regular.fileName())) << "a regular file";

    CLISocket::Listener listener = listen(socketPath());
    if (geteuid() != 0) {
        CLISocket::close(listener);
        GTEST_SKIP() << "handing the file to another user needs root";
    }
    // Someone else's socket at the path, as a squatter in /tmp would leave it, reads as not running.
    ASSERT_EQ(chown(QFile::encodeName(socketPath()).constData(), 4242, 4242), 0);
    EXPECT_FALSE(reaches(socketPath()));
    CLISocket::close(listener);
}

TEST_F(CLISocketFiles, cutsALongPathAsTheAddressDoes)
{
    QString deep = m_folder.path();
    while (deep.toUtf8().size() < 90) {
        deep += QStringLiteral("/deeper");
        ASSERT_TRUE(QDir().mkpath(deep));
    }
    const QString path = deep + QStringLiteral("/") + QString(40, QLatin1Char('s')) + QStringLiteral(".sock");
    CLISocket::Listener listener = listen(path);
    const QString file = QString::fromStdString(CLISocket::fileName(bytes(path)));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(reaches(path));
    CLISocket::close(listener);
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
