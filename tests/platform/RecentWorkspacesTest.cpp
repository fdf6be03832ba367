/*
 * Checks the list of recent workspace folders, which is kept in a QSettings object that the caller
 * passes in. Each test gets its own settings file in a temporary folder, so no test sees another's
 * entries or the user's. The tests cover order and cap, the fallback to an older key, and the
 * difference between an emptied list and one that was not written yet.
 */
#include "platform/preferences/RecentWorkspaces.h"
#include "platform/preferences/AppDefaults.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QUrl folder(int n)
{
    return QUrl::fromLocalFile(QStringLiteral("/videos/work %1").arg(n));
}

struct RecentWorkspacesTest : testing::Test
{
    // The folder must be declared before the settings: their path comes from it, and destruction
    // in reverse order lets them write out before the folder is deleted.
    QTemporaryDir temporary;
    QSettings defaults {temporary.filePath(QStringLiteral("defaults.conf")), QSettings::IniFormat};
};

TEST_F(RecentWorkspacesTest, keepEightNewestFirstWithoutRepeats)
{
    // Nine folders against a cap of eight leave 9 down to 2.
    for (int n = 1; n <= 9; ++n)
        Workspace::remember(folder(n), defaults);
    QList<QUrl> expected;
    for (int n = 9; n >= 2; --n)
        expected.append(folder(n));
    EXPECT_EQ(Workspace::recent(defaults), expected) << "the ninth drops the oldest";

    // The dot, the x/.. pair and the final slash all fall away, giving /videos/work 5, which is
    // already listed.
    Workspace::remember(QUrl::fromLocalFile(QStringLiteral("/videos/./x/../work 5/")), defaults);
    const QList<QUrl> recent = Workspace::recent(defaults);
    EXPECT_EQ(recent.first(), folder(5)) << "standardized, moved to the front";
    EXPECT_EQ(recent.count(folder(5)), 1);
    EXPECT_EQ(recent.size(), Workspace::recentCapacity);
}

TEST_F(RecentWorkspacesTest, theOldListIsReadUntilTheFirstRememberAndNeverWritten)
{
    defaults.setValue(QStringLiteral("library.recent"),
                      QStringList {QStringLiteral("/old/a"), QStringLiteral("/old/b")});
    EXPECT_EQ(Workspace::recent(defaults),
              (QList<QUrl> {QUrl::fromLocalFile(QStringLiteral("/old/a")),
                            QUrl::fromLocalFile(QStringLiteral("/old/b"))}));
    Workspace::remember(folder(1), defaults);
    // The first remember starts a new list and does not merge the old entries into it.
    EXPECT_EQ(Workspace::recent(defaults), QList<QUrl> {folder(1)});
    EXPECT_EQ(defaults.value(QStringLiteral("library.recent")).toStringList().size(), 2);
}

TEST_F(RecentWorkspacesTest, forgettingTheLastLeavesAnEmptyListThatSurvivesAReread)
{
    Workspace::remember(folder(1), defaults);
    Workspace::remember(folder(2), defaults);
    Workspace::forget(folder(2), defaults);
    EXPECT_EQ(Workspace::recent(defaults), QList<QUrl> {folder(1)});
    Workspace::forget(folder(1), defaults);
    // Pending changes are written out before a second object opens the same file.
    defaults.sync();
    const QSettings reread(defaults.fileName(), QSettings::IniFormat);
    EXPECT_TRUE(Workspace::recent(reread).isEmpty());
    // The key must remain even with an empty list, since its absence is what sends recent() to the
    // old key.
    EXPECT_TRUE(reread.contains(QStringLiteral("workspace.recent"))) << "the old list stays unread";
}

} // namespace
