// What the welcome window's workspace layout says: lengths, sizes and ages of hostile values, the
// structures' summaries, the workspace location and the folder tests on real folders.
#include "workspace/windows/WelcomeTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(WelcomeTexts, durationsReadAsMinutesAndSecondsWhateverTheNumber)
{
    // Minutes never carry into hours and fractions are cut: 3725 s is 62 × 60 + 5, and 59.9 s
    // stays 0:59. NaN and everything below zero read as 0:00. The dashes begin at 2^63, the first
    // value too large for a signed 64-bit integer; 9.2e18 is still below it and divides out to the
    // minute count shown.
    const struct
    {
        double seconds;
        const char *shown;
    } rows[] = {
        {0, "0:00"},
        {-3, "0:00"},
        {std::nan(""), "0:00"},
        {-std::numeric_limits<double>::infinity(), "0:00"},
        {59.9, "0:59"},
        {60, "1:00"},
        {3725, "62:05"},
        {9.2e18, "153333333333333333:20"},
        {std::numeric_limits<double>::infinity(), "--:--"},
        {1e300, "--:--"},
        {9223372036854775808.0, "--:--"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Welcome::durationText(row.seconds), QString::fromUtf8(row.shown)) << row.seconds;
}

TEST(WelcomeTexts, sizesAreDecimalAndNeverNegative)
{
    // Units step by 1000, not 1024, so 1,500,000 bytes are 1.5 MB and 2^62 bytes, about 4.61e18,
    // are 4.6 EB. A negative size is shown as zero.
    EXPECT_EQ(Welcome::sizeText(-5), QStringLiteral("0 bytes"));
    EXPECT_EQ(Welcome::sizeText(999), QStringLiteral("999 bytes"));
    EXPECT_EQ(Welcome::sizeText(1'500'000), QStringLiteral("1.5 MB"));
    EXPECT_EQ(Welcome::sizeText(qint64(1) << 62), QStringLiteral("4.6 EB"));
}

TEST(WelcomeTexts, agesUseNamedWordsForOneUnitAndCountOtherwise)
{
    // The current time is fixed and passed in, and UTC keeps daylight saving out of the day
    // counts. Units are whole: 8 days make one week, "last week", and 100 days make "3 months
    // ago". An invalid date reads as "now".
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
    const struct
    {
        QDateTime then;
        const char *shown;
    } rows[] = {
        {now, "now"},
        {now.addSecs(-1), "1 second ago"},
        {now.addSecs(-45), "45 seconds ago"},
        {now.addSecs(-5 * 60), "5 minutes ago"},
        {now.addSecs(-3 * 3600), "3 hours ago"},
        {now.addDays(-1), "yesterday"},
        {now.addDays(-3), "3 days ago"},
        {now.addDays(-8), "last week"},
        {now.addDays(-40), "last month"},
        {now.addDays(-100), "3 months ago"},
        {now.addDays(2), "in 2 days"},
        {now.addDays(1), "tomorrow"},
        {now.addYears(1).addDays(1), "next year"},
        {QDateTime::fromSecsSinceEpoch(0, Qt::UTC), "56 years ago"},
        {QDateTime(), "now"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Welcome::relativeDate(row.then, now), QString::fromUtf8(row.shown))
            << row.then.toString().toStdString();
}

TEST(WelcomeTexts, theFactsLineJoinsLengthSizeAndAge)
{
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
    // Only the three fields that the line shows are filled in. The expected text goes through
    // fromUtf8 because of the middle dots.
    Workspace::Entry entry;
    entry.duration = 3725;
    entry.size = 2'400'000;
    entry.modified = now.addDays(-2);
    EXPECT_EQ(Welcome::factsLine(entry, now), QString::fromUtf8("62:05 · 2.4 MB · 2 days ago"));
}

TEST(WelcomeTexts, theStructuresSummariesCountPictureSlotsAndRoundTheirLength)
{
    // The strings stand in the order of the enum's name entries, since the loop below pairs them
    // by position. A new structure needs its string at the same place, or the index runs past the
    // end of this array.
    const char *expected[]
        = {"5 shots · 31 s", "6 shots · 31 s", "8 shots · 24 s", "3 shots · 20 s", "7 shots · 31 s"};
    size_t index = 0;
    for (const auto &[structure, name] : EnumNames<BuiltInStructure>::entries)
        EXPECT_EQ(Welcome::structureSummary(structure), QString::fromUtf8(expected[index++]));
}

TEST(WelcomeTexts, theLocationIsTheParentWithTheHomeAsTilde)
{
    // The last path component is dropped first and the home shortened afterwards, so a workspace
    // directly in the home shows just "~". Outside the home the parent path stays in full.
    EXPECT_EQ(Welcome::workspaceLocation(QUrl::fromLocalFile(QDir::home().filePath(QStringLiteral("Trips")))),
              QStringLiteral("~"));
    EXPECT_EQ(Welcome::workspaceLocation(
                  QUrl::fromLocalFile(QDir::home().filePath(QStringLiteral("Videos/Trips")))),
              QStringLiteral("~/Videos"));
    EXPECT_EQ(Welcome::workspaceLocation(QUrl::fromLocalFile(QStringLiteral("/srv/media/Trips"))),
              QStringLiteral("/srv/media"));
}

TEST(WelcomeTexts, aLibraryRowNeedsThePresentFolderAndItsDatabase)
{
    QTemporaryDir root;
    const QString plain = root.filePath(QStringLiteral("Plain"));
    const QString library = root.filePath(QStringLiteral("Library"));
    const QString gone = root.filePath(QStringLiteral("Gone"));
    ASSERT_TRUE(QDir().mkpath(plain));
    ASSERT_TRUE(QDir().mkpath(library));
    // An empty library.db is enough, so the presence of the file decides and not its contents.
    QFile database(QDir(library).filePath(QStringLiteral("library.db")));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();

    EXPECT_FALSE(Welcome::isLibraryFolder(QUrl::fromLocalFile(plain)));
    EXPECT_TRUE(Welcome::isLibraryFolder(QUrl::fromLocalFile(library)));
    EXPECT_FALSE(Welcome::isLibraryFolder(QUrl::fromLocalFile(gone)));
    EXPECT_TRUE(Welcome::isPresentMediaFolder(QUrl::fromLocalFile(plain)));
    EXPECT_FALSE(Welcome::isPresentMediaFolder(QUrl::fromLocalFile(gone)));
    EXPECT_FALSE(Welcome::isPresentMediaFolder(QUrl()));
    // Whether the folder is present is passed in by the caller. A missing one is named in the
    // tooltip, and a trailing slash is dropped from the path of a present one.
    EXPECT_EQ(Welcome::mediaFolderTooltip(QUrl::fromLocalFile(gone), false),
              gone + QStringLiteral(" is missing"));
    EXPECT_EQ(Welcome::mediaFolderTooltip(QUrl::fromLocalFile(plain + QStringLiteral("/")), true), plain);
}

} // namespace
