// The lock two editors take around a save of one project: held by another process it keeps the
// taker waiting, then refused; it is free the moment its holder ends, even killed.
#include "platform/files/FolderLock.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A shell that locks the folder with flock(1) on a descriptor of its own, says so, and becomes
// `sleep` holding it: killing that one process lets go of the lock.
struct OtherHolder
{
    explicit OtherHolder(const QString &folder)
    {
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("exec 9<\"$0\"; flock -x 9; echo held; exec sleep 600"), folder});
    }
    bool holds()
    {
        return QTest::qWaitFor([&] { return process.readAllStandardOutput().contains("held"); }, 60000);
    }
    ~OtherHolder()
    {
        process.kill();
        process.waitForFinished();
    }

    QProcess process;
};

TEST(FolderLock, anotherProcessHoldingItKeepsTheTakerOutUntilItEnds)
{
    QTemporaryDir folder;
    {
        OtherHolder holder(folder.path());
        ASSERT_TRUE(holder.holds());
        const Result<FolderLock> refused = FolderLock::take(folder.path(), 50ms);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message, "another program kept it locked for 0.05 seconds");
        holder.process.kill();
        ASSERT_TRUE(holder.process.waitForFinished());
        EXPECT_TRUE(FolderLock::take(folder.path(), 0ms));
    }
    // Held here, the same folder opened again in this process waits like any other holder.
    {
        const Result<FolderLock> held = FolderLock::take(folder.path(), 0ms);
        ASSERT_TRUE(held);
        EXPECT_FALSE(FolderLock::take(folder.path(), 10ms));
    }
    EXPECT_TRUE(FolderLock::take(folder.path(), 0ms));
}

TEST(FolderLock, aFolderThatIsNotThereIsRefusedWithTheReason)
{
    QTemporaryDir folder;
    const Result<FolderLock> refused = FolderLock::take(folder.filePath(QStringLiteral("gone")), 1s);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "No such file or directory");
}

} // namespace
