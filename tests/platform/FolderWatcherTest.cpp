// The folder watcher on real folders: files created later and files replaced by an atomic write are
// watched again, a burst of writes is one call, a released watcher calls nobody, and a folder the
// system cannot watch makes no watcher. "Exactly one call" is shown with a sentinel: one more
// change after the call, whose own call must be the next one counted, since a burst's calls all
// come within the debounce of its last event.
#include "platform/files/FolderWatcher.h"
#include "workspace/FileWrites.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <memory>

namespace {

using fixtures::replaceAtomically;

constexpr int kWaitMs = 10000;

void append(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct FolderWatcherTest : testing::Test
{
    QTemporaryDir temporary;
    QString folder = temporary.filePath(QStringLiteral("settings"));
    int calls = 0;

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder)); }

    QString file(const char *name) const { return QDir(folder).filePath(QString::fromLatin1(name)); }

    std::unique_ptr<FolderWatcher> watch(const QStringList &files = {QStringLiteral("styles.json")})
    {
        return FolderWatcher::create(folder, files, [this] { ++calls; });
    }

    bool waitForCalls(int expected)
    {
        return QTest::qWaitFor([&] { return calls >= expected; }, kWaitMs);
    }
};

TEST_F(FolderWatcherTest, aMissingFolderOrAFileInItsPlaceMakesNoWatcher)
{
    EXPECT_EQ(FolderWatcher::create(temporary.filePath(QStringLiteral("missing")), {}, [] { }), nullptr);
    append(file("styles.json"));
    EXPECT_EQ(FolderWatcher::create(file("styles.json"), {}, [] { }), nullptr);
}

TEST_F(FolderWatcherTest, aFileCreatedLaterIsWatchedOnceTheFolderReportsIt)
{
    const auto watcher = watch();
    ASSERT_TRUE(watcher);
    append(file("styles.json"));
    ASSERT_TRUE(waitForCalls(1)) << "the creation shows on the folder";
    // A write in place raises no folder event: only the file's own watch can report it.
    append(file("styles.json"));
    ASSERT_TRUE(waitForCalls(2));
    EXPECT_EQ(calls, 2);
}

TEST_F(FolderWatcherTest, anAtomicReplaceIsOneCallAndTheNewFileIsWatched)
{
    replaceAtomically(file("styles.json"), "{}");
    const auto watcher = watch();
    ASSERT_TRUE(watcher);
    replaceAtomically(file("styles.json"), "{\"a\": 1}");
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(calls, 1);
    append(file("styles.json"));
    ASSERT_TRUE(waitForCalls(2)) << "the replacement's own writes are reported";
    EXPECT_EQ(calls, 2);
}

TEST_F(FolderWatcherTest, aBurstOfWritesIsOneCallAndWritesAfterACallAreAnother)
{
    append(file("styles.json"));
    append(file("text.json"));
    const auto watcher = watch({QStringLiteral("styles.json"), QStringLiteral("text.json")});
    ASSERT_TRUE(watcher);
    for (int n = 0; n < 10; ++n)
        append(file(n % 2 ? "styles.json" : "text.json"));
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(calls, 1);
    append(file("styles.json"));
    ASSERT_TRUE(waitForCalls(2));
    EXPECT_EQ(calls, 2) << "the burst's ten writes were one call";
    append(file("text.json"));
    ASSERT_TRUE(waitForCalls(3));
    EXPECT_EQ(calls, 3);
}

TEST_F(FolderWatcherTest, aReleasedWatcherCallsNobodyEvenWithAChangePending)
{
    append(file("styles.json"));
    int sentinelCalls = 0;
    const auto sentinel
        = FolderWatcher::create(folder, {QStringLiteral("styles.json")}, [&] { ++sentinelCalls; });
    auto watcher = watch();
    ASSERT_TRUE(watcher && sentinel);
    append(file("styles.json"));
    // The kernel queued the event as the write returned; one turn of the loop hands it to both.
    QCoreApplication::processEvents();
    watcher.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentinelCalls == 1; }, kWaitMs));
    append(file("styles.json"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentinelCalls == 2; }, kWaitMs));
    EXPECT_EQ(calls, 0);
}

// inotify reports a watched folder's deletion but not its renaming; either way the watcher ends
// quietly, and its owner finds no files under the old name when it reads them back.
TEST_F(FolderWatcherTest, aDeletedFolderIsReportedOnceAndARenamedOneEndsQuietly)
{
    const QString deleted = temporary.filePath(QStringLiteral("deleted"));
    ASSERT_TRUE(QDir().mkpath(deleted));
    append(file("styles.json"));
    int deletedCalls = 0;
    const auto renamed = watch();
    const auto removed = FolderWatcher::create(deleted, {}, [&] { ++deletedCalls; });
    ASSERT_TRUE(renamed && removed);
    const QString moved = temporary.filePath(QStringLiteral("moved"));
    ASSERT_TRUE(QDir().rename(folder, moved));
    append(QDir(moved).filePath(QStringLiteral("styles.json")));
    ASSERT_TRUE(QDir().mkpath(QDir(moved).filePath(QStringLiteral("new"))));
    ASSERT_TRUE(QDir(deleted).removeRecursively());
    ASSERT_TRUE(QTest::qWaitFor([&] { return deletedCalls == 1; }, kWaitMs));
    EXPECT_EQ(deletedCalls, 1);
}

// With no descriptor left for the system's watch service, Qt would fall back to polling every
// path; the watcher fails instead, as for a missing folder. The same folder is watched first with
// descriptors to spare, which also lets the sanitizers check these types before their own checks
// need descriptors of their own.
TEST_F(FolderWatcherTest, noWatchFromTheSystemMakesNoWatcher)
{
    ASSERT_TRUE(watch());
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit exhausted = saved;
    exhausted.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    const auto watcher = watch();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(watcher, nullptr);
}

} // namespace
