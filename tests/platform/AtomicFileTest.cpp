#include "platform/files/AtomicFile.h"
#include "fixtures/PermissionsBind.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The files this process syncs while `syncLog` is set, by the path each descriptor names. The
// definition here takes the place of the C library's for the whole test program.
namespace {
QStringList *syncLog = nullptr;
}

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (syncLog)
        syncLog->append(QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget());
    return next(fd);
}

namespace {

class AtomicFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return root.filePath(name); }
    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray content(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList folder() const
    {
        return QDir(path(QStringLiteral("folder")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    void age(const QString &name) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }

    QTemporaryDir root;

    void SetUp() override { ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("folder"))); }
};

// Whatever a link in the name's place points at, the save replaces the link and leaves the target.
TEST_F(AtomicFileTest, aLinkInTheNameIsReplacedAndItsTargetLeftAlone)
{
    put(QStringLiteral("victim"), "theirs");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("victim")), path(QStringLiteral("chain"))));
    const struct
    {
        const char *name;
        QString target;
    } cases[] = {
        {"to a file", path(QStringLiteral("victim"))},
        {"to a link to a file", path(QStringLiteral("chain"))},
        {"to no file yet", path(QStringLiteral("planted"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString document = path(QStringLiteral("folder/project.json"));
        QFile::remove(document);
        ASSERT_TRUE(QFile::link(c.target, document));
        ASSERT_TRUE(AtomicFile::write(document, "ours"));
        EXPECT_FALSE(QFileInfo(document).isSymLink());
        EXPECT_EQ(content(QStringLiteral("folder/project.json")), "ours");
        EXPECT_EQ(content(QStringLiteral("victim")), "theirs");
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("planted"))));
    }
}

// A new file gets what the creation mask allows; a person who keeps their files private keeps them
// so.
TEST_F(AtomicFileTest, aNewFileFollowsTheCreationMask)
{
    const mode_t before = ::umask(077);
    const bool written = AtomicFile::write(path(QStringLiteral("folder/private.json")), "ours").ok();
    ::umask(before);
    ASSERT_TRUE(written);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("folder/private.json"))).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, aReplacedFileKeepsItsModeAndAReadOnlyOneIsRefused)
{
    const QString document = path(QStringLiteral("folder/project.json"));
    put(QStringLiteral("folder/project.json"), "old");
    ASSERT_TRUE(QFile::setPermissions(document, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(AtomicFile::write(document, "new"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(document).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    ASSERT_TRUE(QFile::setPermissions(document, QFileDevice::ReadOwner));
    const fixtures::PermissionsBind bound;
    const Result<void> refused = AtomicFile::write(document, "newer");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, QStringLiteral("Permission denied"));
    EXPECT_EQ(content(QStringLiteral("folder/project.json")), "new");
}

TEST_F(AtomicFileTest, aFailedWriteLeavesNoPartBehind)
{
    ASSERT_TRUE(QDir(path(QStringLiteral("folder"))).mkdir(QStringLiteral("project.json")));
    EXPECT_FALSE(AtomicFile::write(path(QStringLiteral("folder/project.json")), "ours"));
    EXPECT_EQ(folder(), QStringList {QStringLiteral("project.json")});
}

// A killed save leaves its part; the next write into the folder removes it, and only it.
TEST_F(AtomicFileTest, theNextWriteRemovesOnlyThisProgramsOwnLeftovers)
{
    const QString killed = QStringLiteral("folder/.project.json.vistrel-a1B2c3.part");
    const QString fresh = QStringLiteral("folder/.project.json.vistrel-d4E5f6.part");
    const QString locked = QStringLiteral("folder/.thumbnail.png.vistrel-g7H8i9.part");
    const QString others = QStringLiteral("folder/project.json.Kx8pQz");
    const QString otherPart = QStringLiteral("folder/.project.json.other-a1B2c3.part");
    for (const QString &name : {killed, fresh, locked, others, otherPart})
        put(name, "half");
    for (const QString &name : {killed, locked, others, otherPart})
        age(name);
    const int holder = ::open(QFile::encodeName(path(locked)).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(AtomicFile::write(path(QStringLiteral("folder/project.json")), "ours"));
    ::close(holder);

    EXPECT_EQ(folder(),
              (QStringList {QStringLiteral(".project.json.other-a1B2c3.part"),
                            QStringLiteral(".project.json.vistrel-d4E5f6.part"),
                            QStringLiteral(".thumbnail.png.vistrel-g7H8i9.part"),
                            QStringLiteral("project.json"), QStringLiteral("project.json.Kx8pQz")}));
}

} // namespace

// After the rename the folder is synced too, or a power cut may bring the old file back.
TEST_F(AtomicFileTest, theFileAndThenItsFolderReachTheDisk)
{
    QStringList synced;
    syncLog = &synced;
    const Result<void> written = AtomicFile::write(path(QStringLiteral("folder/doc.vsl")), "new");
    syncLog = nullptr;
    ASSERT_TRUE(written);
    ASSERT_EQ(synced.size(), 2) << synced.join(u' ').toStdString();
    const QString folder = QFileInfo(path(QStringLiteral("folder"))).canonicalFilePath();
    EXPECT_TRUE(synced[0].startsWith(folder + u'/')) << "the part, which may have no name yet";
    EXPECT_EQ(synced[1], folder);
}

// A new file never takes the place of one there: of many writers racing for one name, exactly one
// writes it, and the others leave it and the folder as they found them.
TEST_F(AtomicFileTest, aNewFileNeverReplacesOneThereEvenInARace)
{
    put(QStringLiteral("folder/taken.json"), "theirs");
    const Result<bool> over = AtomicFile::writeNew(path(QStringLiteral("folder/taken.json")), "mine");
    ASSERT_TRUE(over);
    EXPECT_FALSE(*over);
    EXPECT_EQ(content(QStringLiteral("folder/taken.json")), "theirs");

    constexpr int writers = 8;
    std::vector<std::thread> threads;
    std::atomic<int> written = 0;
    for (int n = 0; n < writers; ++n)
        threads.emplace_back([&, n] {
            const Result<bool> made
                = AtomicFile::writeNew(path(QStringLiteral("folder/race.json")), QByteArray::number(n));
            if (made && *made)
                ++written;
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(written, 1);
    EXPECT_EQ(folder(), (QStringList {QStringLiteral("race.json"), QStringLiteral("taken.json")}));
    bool isNumber = false;
    EXPECT_LT(content(QStringLiteral("folder/race.json")).toInt(&isNumber), writers);
    EXPECT_TRUE(isNumber);
}
