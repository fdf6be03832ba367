// The start view's rules apart from its widgets: paths shown with "~", the recent list as shown,
// the box's height, the rows' subtitles and which dropped item opens.
#include "workspace/windows/WelcomeRules.h"
#include "WelcomeFixture.h"
#include "fixtures/ScopedVariable.h"
#include "workspace/folder/ShownPaths.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Checks the functions behind the start view by comparing results with expected values, many of
// them in tables, without building a widget. Rules that depend only on their arguments or on HOME
// use plain tests. The two on present folders and dropped items use WelcomeTest, as their answers
// depend on what is on disk at that moment.
QUrl at(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

TEST(ShownPaths, onlyAWholeLeadingHomeFolderBecomesATilde)
{
    // Sets the home folder, so the expected texts do not depend on who runs the test.
    const fixtures::ScopedVariable home("HOME", QByteArray("/home/al"));
    // "/home/alice" begins with the same letters as the home folder but is another folder, so
    // whole path parts have to match. Dots are resolved first: "/home/al/../al/x" is "/home/al/x"
    // and so becomes "~/x".
    const struct
    {
        const char *path;
        const char *shown;
    } rows[] = {
        {"/home/al", "~"},
        {"/home/al/", "~"},
        {"/home/al/Videos/Trip", "~/Videos/Trip"},
        {"/home/alice/x", "/home/alice/x"},
        {"/srv/home/al/x", "/srv/home/al/x"},
        {"/home/al/../al/x", "~/x"},
        {"/home/bob/home/al", "/home/bob/home/al"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Workspace::shownPath(QString::fromUtf8(row.path)), QString::fromUtf8(row.shown))
            << row.path;
}

TEST(WelcomeRules, theBoxGrowsByARowUpToFourAndThenStays)
{
    // Each row adds 44 to a base of 40: 84 for one, 128 for two, 216 for four. Five would need 260
    // and are held at 220, a little more than four rows.
    const std::pair<int, int> rows[] = {{1, 84}, {2, 128}, {4, 216}, {5, 220}, {8, 220}};
    for (const auto &[entries, height] : rows)
        EXPECT_EQ(Welcome::recentBoxHeight(entries), height) << entries;
}

// A hand-edited list: duplicates in any spelling are shown once, in first place, and never more
// than eight folders.
TEST(WelcomeRules, theShownListHoldsEachFolderOnceAndAtMostEight)
{
    // The four spellings come down to One and Two, and the empty entry is dropped. With 3 to 12
    // that makes twelve folders, cut after the eighth, which is "/a/8".
    QList<QUrl> stored {at("/a/One"), at("/a/Two/"), at("/a/One/"), at("/a/./Two"), at(QString())};
    for (int index = 3; index <= 12; ++index)
        stored.append(at(QStringLiteral("/a/%1").arg(index)));
    const QList<QUrl> shown = Welcome::shownRecentWorkspaces(stored);
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown.at(0), at("/a/One"));
    EXPECT_EQ(shown.at(1), at("/a/Two"));
    EXPECT_EQ(shown.at(2), at("/a/3"));
    EXPECT_EQ(shown.last(), at("/a/8"));
}

TEST(WelcomeRules, returnOpensTheNewestWhileThereIsOne)
{
    EXPECT_EQ(Welcome::returnOwner({}), Welcome::ReturnOwner::newWorkspace);
    EXPECT_EQ(Welcome::returnOwner({at("/a/b")}), Welcome::ReturnOwner::openLatest);
}

TEST_F(WelcomeTest, aFolderIsPresentOnlyWhenADirectoryIsAtItsAbsolutePath)
{
    const QString trip = folder(QStringLiteral("Trip"));
    const QString plain = file(QStringLiteral("Plain"));
    const QString gone = missing(QStringLiteral("Gone"));
    // A relative entry names no folder, even from where it would resolve to one.
    const QString started = QDir::currentPath();
    // The working directory belongs to the whole process, so it is put back right after the check,
    // before later tests can depend on it.
    QDir::setCurrent(videos());
    EXPECT_FALSE(Welcome::isPresentFolder(at(QStringLiteral("Trip"))));
    QDir::setCurrent(started);

    EXPECT_TRUE(Welcome::isPresentFolder(at(trip)));
    EXPECT_EQ(Welcome::recentSubtitle(at(trip), true), QStringLiteral("~/Videos"));
    for (const QString &path : {plain, gone})
        EXPECT_FALSE(Welcome::isPresentFolder(at(path))) << path.toStdString();
    EXPECT_EQ(Welcome::recentSubtitle(at(gone), false), QStringLiteral("Not found at ~/Videos/Gone"));
}

TEST_F(WelcomeTest, onlyTheFirstDroppedItemCountsAndOnlyWhenItIsAFolderNow)
{
    const QString trip = folder(QStringLiteral("Trip"));
    const QString other = folder(QStringLiteral("Other"));
    const QString plain = file(QStringLiteral("clip.mov"));
    const QString link = missing(QStringLiteral("Link"));
    // A link to a folder counts as a folder, and what opens is the link's own path and not its
    // target.
    ASSERT_TRUE(QFile::link(trip, link));
    const QString deleted = folder(QStringLiteral("Deleted"));
    ASSERT_TRUE(QDir(deleted).removeRecursively());

    // The first item alone decides: a file or a web address in front of a good folder opens
    // nothing, and the folder behind it is not tried.
    const struct
    {
        QList<QUrl> items;
        std::optional<QUrl> opened;
    } rows[] = {
        {{}, std::nullopt},
        {{at(trip), at(other)}, at(trip)},
        {{at(plain), at(trip)}, std::nullopt},
        {{QUrl(QStringLiteral("https://example.com/Trip")), at(trip)}, std::nullopt},
        {{at(link)}, at(link)},
        {{at(deleted)}, std::nullopt},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Welcome::droppedWorkspaceFolder(row.items), row.opened)
            << row.items.value(0).toString().toStdString();
}

} // namespace
