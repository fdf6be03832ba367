/*
 * Checks the stored list of recently opened documents: its order and cap, how it follows files
 * that move, and how it drops files that are gone. The list lives in preferences shared by the
 * tests, not in an object of their own, so each test first empties it or writes it anew. Expected
 * lists are compared whole, which checks order, repeats and length together. Most paths are made
 * up, and only the test for missing files touches the disk.
 */
#include "platform/preferences/RecentDocuments.h"
#include "platform/preferences/AppDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QUrl document(int n)
{
    return QUrl::fromLocalFile(QStringLiteral("/films/reel %1.vsl").arg(n));
}

TEST(RecentDocuments, keepTheNewestFirstWithoutRepeatsUpToTheCap)
{
    // Entries left by another test would spoil the count, so the stored key goes before the first
    // check.
    AppDefaults::standard().remove(QStringLiteral("recentDocuments"));
    EXPECT_TRUE(RecentDocuments::urls().isEmpty());
    for (int n = 1; n <= RecentDocuments::capacity + 2; ++n)
        RecentDocuments::note(document(n));
    // Noting 1 to capacity + 2 must leave the numbers from capacity + 2 down to 3, which is
    // exactly capacity entries.
    QList<QUrl> expected;
    for (int n = RecentDocuments::capacity + 2; n > 2; --n)
        expected.append(document(n));
    EXPECT_EQ(RecentDocuments::urls(), expected) << "the two oldest fall off";

    // Document 5 is still listed at this point, so noting it must move an entry rather than add
    // one and push another out.
    RecentDocuments::note(document(5));
    const QList<QUrl> urls = RecentDocuments::urls();
    EXPECT_EQ(urls.first(), document(5));
    EXPECT_EQ(urls.count(document(5)), 1) << "a document noted again moves to the front";
    EXPECT_EQ(urls.size(), RecentDocuments::capacity);
}

QList<QUrl> urlsOf(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

// Leaves the list in the order of `paths`. Each note goes to the front, so the paths are noted
// from last to first: for {a, b} it notes b, then a, and the list reads a, b.
void noteInOrder(const QStringList &paths)
{
    RecentDocuments::clear();
    for (auto path = paths.rbegin(); path != paths.rend(); ++path)
        RecentDocuments::note(QUrl::fromLocalFile(*path));
}

// A moved file or folder takes its entries along, each in its place; a sibling whose name only
// begins the same way stays; without a destination the entries go.
TEST(RecentDocuments, followAMoveOfAFileOrAFolderOrDropItsEntries)
{
    const QStringList listed {QStringLiteral("/w/projects/Trip/project.json"),
                              QStringLiteral("/films/Trip.vsl"),
                              QStringLiteral("/w/projects/Trip 2/project.json")};
    // A row is one move applied to the same starting list; an empty `to` stands for a file or
    // folder with no new place.
    struct Row
    {
        const char *name;
        QString from;
        std::optional<QString> to;
        QStringList expected;
    };
    // The renamed folder's destination ends in a slash, yet the expected path has a single one. In
    // the last row the moved entry becomes equal to one already listed, so three entries shrink to
    // two.
    const Row rows[] = {
        {"folder renamed",
         QStringLiteral("/w/projects/Trip"),
         QStringLiteral("/w/projects/Holiday/"),
         {QStringLiteral("/w/projects/Holiday/project.json"), QStringLiteral("/films/Trip.vsl"),
          QStringLiteral("/w/projects/Trip 2/project.json")}},
        {"file moved",
         QStringLiteral("/films/Trip.vsl"),
         QStringLiteral("/archive/Trip.vsl"),
         {QStringLiteral("/w/projects/Trip/project.json"), QStringLiteral("/archive/Trip.vsl"),
          QStringLiteral("/w/projects/Trip 2/project.json")}},
        {"folder trashed",
         QStringLiteral("/w/projects/Trip"),
         std::nullopt,
         {QStringLiteral("/films/Trip.vsl"), QStringLiteral("/w/projects/Trip 2/project.json")}},
        {"moved onto a listed one",
         QStringLiteral("/films/Trip.vsl"),
         QStringLiteral("/w/projects/Trip/project.json"),
         {QStringLiteral("/w/projects/Trip/project.json"),
          QStringLiteral("/w/projects/Trip 2/project.json")}},
    };
    for (const Row &row : rows) {
        // follow() rewrites the stored list, so every row needs the starting list back.
        noteInOrder(listed);
        RecentDocuments::follow(QUrl::fromLocalFile(row.from),
                                row.to ? std::optional(QUrl::fromLocalFile(*row.to)) : std::nullopt);
        EXPECT_EQ(RecentDocuments::urls(), urlsOf(row.expected)) << row.name;
    }
}

TEST(RecentDocuments, forgetOnlyTheFilesGoneFromTheDisk)
{
    QTemporaryDir folder;
    const QString kept = folder.filePath(QStringLiteral("kept.vsl"));
    const QString gone = folder.filePath(QStringLiteral("gone.vsl"));
    // Both files have to exist at first, so that the later removal is the one difference between
    // them.
    for (const QString &path : {kept, gone}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The missing file stands in front, so the surviving entry has to move up.
    noteInOrder({gone, kept});
    ASSERT_TRUE(QFile::remove(gone));
    RecentDocuments::forgetMissing();
    EXPECT_EQ(RecentDocuments::urls(), urlsOf({kept}));
}

} // namespace
