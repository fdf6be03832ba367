// Where the socket lives and how each end reaches it: the path rules, the address at any length,
// and listening and connecting over real sockets in a temporary folder.
#include "client/CLISocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string bytes(const QString &text)
{
    return text.toStdString();
}

// However long the folder's path, the socket stays in it: nothing moves to a shared place.
TEST(CLISocketPath, staysInTheFolderAtAnyLength)
{
    const std::string deep = "/home/u/" + std::string(200, 'x') + "/Vistrel";
    const struct
    {
        const char *name;
        std::string folder;
        std::optional<std::string> profile;
        std::string expected;
    } cases[] = {
        {"short", "/home/u/.local/share/Vistrel", std::nullopt, "/home/u/.local/share/Vistrel/cli.sock"},
        {"profile", "/home/u/.local/share/Vistrel", "dev", "/home/u/.local/share/Vistrel/cli-dev.sock"},
        {"deep", deep, std::nullopt, deep + "/cli.sock"},
        {"deep with a profile", deep, "dev", deep + "/cli-dev.sock"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CLISocket::pathIn(c.folder, c.profile), c.expected) << c.name;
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

    // A path of exactly `length` bytes in the test's folder, under as many made folders as it takes
    // to keep the file's name between 8 and 58 bytes; none when the test's folder is already too
    // deep for it.
    std::optional<QString> pathOf(qsizetype length) const
    {
        QString folder = m_folder.path();
        if (folder.toUtf8().size() + 9 > length)
            return std::nullopt;
        while (length - folder.toUtf8().size() - 1 > 58) {
            folder += QLatin1Char('/') + QString(49, QLatin1Char('d'));
            QDir().mkpath(folder);
        }
        return folder + QLatin1Char('/') + QString(length - folder.toUtf8().size() - 1, QLatin1Char('s'));
    }

    // The sockets in the shared /tmp, where no listener of ours may leave one.
    static QStringList socketsInTmp()
    {
        QStringList sockets;
        for (const QFileInfo &entry :
             QDir(QStringLiteral("/tmp")).entryInfoList(QDir::System | QDir::Hidden)) {
            struct stat status {};
            if (lstat(QFile::encodeName(entry.filePath()).constData(), &status) == 0
                && S_ISSOCK(status.st_mode))
                sockets.append(entry.fileName());
        }
        return sockets;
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
    // Someone else's socket at the path, as a squatter in a shared folder would leave it, reads as
    // not running.
    ASSERT_EQ(chown(QFile::encodeName(socketPath()).constData(), 4242, 4242), 0);
    EXPECT_FALSE(reaches(socketPath()));
    CLISocket::close(listener);
}

// A path that fits the address is held as it is; a longer one through its folder's alias, while
// the folder can be opened and the name fits after the alias.
TEST_F(CLISocketFiles, addressesAShortPathAsItIsAndALongOneThroughItsFolder)
{
    struct Case
    {
        const char *name;
        std::optional<QString> path;
        int error;
        bool aliased;
    };
    const Case cases[] = {
        // The two at the limit need a test folder short enough to build them.
        {"one byte short of the limit", pathOf(CLISocket::longPathBytes - 1), 0, false},
        {"at the limit", pathOf(CLISocket::longPathBytes), 0, true},
        {"far past it", pathOf(180), 0, true},
        {"a name that no alias fits", m_folder.filePath(QString(120, QLatin1Char('n'))), ENAMETOOLONG, false},
        {"a name alone", QString(120, QLatin1Char('n')), ENAMETOOLONG, false},
        {"a missing folder", m_folder.filePath(QString(100, QLatin1Char('g')) + QStringLiteral("/cli.sock")),
         ENOENT, false},
    };
    for (const Case &c : cases) {
        if (!c.path)
            continue;
        const std::string path = bytes(*c.path);
        const CLISocket::Address address(path);
        EXPECT_EQ(address.error(), c.error) << c.name;
        if (c.error != 0) {
            EXPECT_EQ(address.get(), nullptr) << c.name;
            continue;
        }
        ASSERT_NE(address.get(), nullptr) << c.name;
        const auto *held = reinterpret_cast<const sockaddr_un *>(address.get());
        EXPECT_EQ(held->sun_family, AF_UNIX) << c.name;
        const std::string text = held->sun_path;
        if (c.aliased) {
            EXPECT_TRUE(text.starts_with("/proc/self/fd/")) << c.name << ": " << text;
            EXPECT_TRUE(path.ends_with(text.substr(text.rfind('/')))) << c.name << ": " << text;
        } else {
            EXPECT_EQ(text, path) << c.name;
        }
    }
}

// At any length the socket file is made, found, kept private, replaced when dead and removed in
// the folder itself, and nothing is left in the shared /tmp.
TEST_F(CLISocketFiles, listensAndConnectsAtAnyLengthInItsOwnFolder)
{
    const QStringList tmpBefore = socketsInTmp();
    for (const int length : {CLISocket::longPathBytes - 1, CLISocket::longPathBytes, 180}) {
        const std::optional<QString> made = pathOf(length);
        if (!made)
            continue;
        const QString &path = *made;
        SCOPED_TRACE(path.toStdString());
        CLISocket::Listener first = listen(path);
        struct stat status {};
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_TRUE(S_ISSOCK(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        EXPECT_TRUE(reaches(path));

        const Outcome<CLISocket::Listener> second = CLISocket::listen(bytes(path));
        ASSERT_FALSE(second.ok());
        EXPECT_EQ(second.failure(), "Could not bind " + bytes(path) + ": Address already in use");

        ::close(first.fd);
        EXPECT_FALSE(reaches(path));
        CLISocket::Listener third = listen(path);
        EXPECT_TRUE(reaches(path));
        CLISocket::close(third);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_FALSE(reaches(path));
    }
    EXPECT_EQ(socketsInTmp(), tmpBefore);
}

// In a forked child: a user and mount namespace of its own, where whoever runs the test is root
// and may mount, mapped so that its files stay that user's; then /proc hidden. False if refused.
bool hideProc()
{
    const auto put = [](const char *file, const std::string &line) {
        const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
        const bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == ssize_t(line.size());
        if (fd >= 0)
            ::close(fd);
        return written;
    };
    const std::string users = "0 " + std::to_string(geteuid()) + " 1";
    const std::string groups = "0 " + std::to_string(getegid()) + " 1";
    return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && put("/proc/self/setgroups", "deny")
        && put("/proc/self/uid_map", users) && put("/proc/self/gid_map", groups)
        && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

// Without /proc a long path has no alias: the bind fails saying so, and a path that fits the
// address (when the test's folder is short enough to build one) still binds.
TEST_F(CLISocketFiles, aLongPathFailsToBindWithoutProc)
{
    const std::string longPath = bytes(*pathOf(180));
    const std::string expected = "Could not bind " + longPath + ": File name too long";
    const std::optional<QString> fits = pathOf(CLISocket::longPathBytes - 1);
    const std::string shortPath = fits ? bytes(*fits) : std::string();
    const pid_t child = fork();
    if (child == 0) {
        if (!hideProc())
            _exit(3);
        const Outcome<CLISocket::Listener> refused = CLISocket::listen(longPath);
        if (refused.ok() || refused.failure() != expected)
            _exit(4);
        if (!shortPath.empty()) {
            Outcome<CLISocket::Listener> listener = CLISocket::listen(shortPath);
            if (!listener.ok())
                _exit(5);
            CLISocket::close(*listener);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "no user and mount namespace of its own here";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "4: the long path bound or failed otherwise; 5: the short one failed";
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(longPath)));
}

} // namespace
