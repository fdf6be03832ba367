// Which files a workspace project uses in place, and staging files into a project's media/ on real
// folders: copied once, numbered names, contents told apart, and no half copy left by a failure.
#include "workspace/media/MediaStaging.h"
#include "FullDisk.h"
#include "WorkspaceFiles.h"
#include "fixtures/PermissionsBind.h"
#include "model/workspace/CanonicalPath.h"
#include "workspace/media/MediaInPlace.h"

#include <QtConcurrent>

namespace {

using fixtures::fileURL;
using fixtures::readAll;
using fixtures::writeAll;

// Runs `Workspace::isReferenced` and `Workspace::stage` against real files: the first tells
// whether a file may stay where it is, the second brings a file into a project's media/ folder.
// The plain fixture owns the temporary root, and the staging fixture adds a project path, source
// files and a listing of media/. Every test gets a fresh root, so the names it expects follow only
// from what it staged before, in that order.
struct PlacesTest : testing::Test
{
    QTemporaryDir temporary;
    QString path(const QString &relative) const { return temporary.filePath(relative); }
};

TEST_F(PlacesTest, filesInsideTheWorkspaceOrAMediaFolderAreUsedInPlace)
{
    for (const char *folder : {"My Videos/projects/Other/media", "Footage/day 1", "Footage2", "Elsewhere"})
        ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(folder))));
    // `Linked` points to `Footage`, so the table can reach one folder by two names, once through
    // the file and once through the media folder.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Footage")), path(QStringLiteral("Linked"))));
    // These two links point at each other, so neither leads to a real folder. The loop rows need
    // an answer all the same: `loop-a/a.mov` still counts as inside `loop-a`, and an unrelated
    // file does not.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("loop-b")), path(QStringLiteral("loop-a"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("loop-a")), path(QStringLiteral("loop-b"))));
    const QUrl workspace = fileURL(path(QStringLiteral("My Videos")));

    // The files named here are never created, so the answers come from paths alone. The first two
    // rows are true because of the workspace, as `Footage` does not hold them. `Footage2/a.mov`
    // shares the leading letters of `Footage` but not the folder, and `Footage` itself is not a
    // file inside `Footage`; both must be false.
    const struct
    {
        const char *file;
        const char *mediaFolder;
        bool inPlace;
    } cases[] = {
        {"My Videos/projects/Other/media/a.mov", "Footage", true},
        {"My Videos/notes/a.mov", "Footage", true},
        {"Footage/day 1/a.mov", "Footage", true},
        {"Footage2/a.mov", "Footage", false},
        {"Footage", "Footage", false},
        {"Elsewhere/a.mov", "Footage", false},
        {"Linked/day 1/a.mov", "Footage", true},
        {"Footage/a.mov", "Linked", true},
        {"Footage/../Footage/a.mov", "Elsewhere/../Footage/", true},
        {"Elsewhere/../Footage2/a.mov", "Footage/", false},
        {"Elsewhere/a.mov", "loop-a", false},
        {"loop-a/a.mov", "loop-a", true},
        {"Elsewhere/a.mov", "Footage/day 1/a.mov", false},
    };
    for (const auto &row : cases) {
        const QList<QUrl> folders {fileURL(path(QString::fromLatin1(row.mediaFolder)))};
        EXPECT_EQ(Workspace::isReferenced(fileURL(path(QString::fromLatin1(row.file))), workspace, folders),
                  row.inPlace)
            << row.file << " against " << row.mediaFolder;
    }
}

struct StagingTest : PlacesTest
{
    // Only a path: nothing creates this folder up front, so in most tests the first staging has to
    // make the project folder and media/ itself. The initializer may call `path` because the base
    // with the temporary root is built first.
    QString project = path(QStringLiteral("My Videos/projects/Reel"));

    // A file of the given bytes at `relative`.
    QUrl source(const QString &relative, const QByteArray &bytes)
    {
        writeAll(path(relative), bytes);
        return fileURL(path(relative));
    }
    // Gives the path relative to the project, such as `media/talk 2.mov`. A failed staging is
    // recorded with its message and yields a null string, so the test goes on and the caller's
    // comparison fails too.
    QString staged(const QUrl &file)
    {
        const Result<LocalFile> result = Workspace::stage(file, fileURL(project));
        EXPECT_TRUE(result) << (result ? "" : result.error().message.toStdString());
        return result ? QDir(project).relativeFilePath(result->url.toLocalFile()) : QString();
    }
    QStringList mediaNames() const
    {
        // Hidden files are listed so that a leftover under a dot name would be noticed. A missing
        // media/ folder gives an empty list as well.
        return QDir(project + QStringLiteral("/media")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(StagingTest, aFileIsCopiedOnceAndOtherFilesOfItsNameAreNumbered)
{
    const QUrl talk = source(QStringLiteral("a/talk.mov"), "first take");
    const QUrl longer = source(QStringLiteral("b/talk.mov"), "second, longer take");
    const QUrl third = source(QStringLiteral("c/talk.mov"), "third");
    const QUrl readme = source(QStringLiteral("a/README"), "one");
    const QUrl otherReadme = source(QStringLiteral("b/README"), "other");

    EXPECT_EQ(staged(talk), QStringLiteral("media/talk.mov"));
    // Staging the same file again must find the first copy instead of numbering a new one.
    EXPECT_EQ(staged(talk), QStringLiteral("media/talk.mov"));
    EXPECT_EQ(staged(longer), QStringLiteral("media/talk 2.mov"));
    EXPECT_EQ(staged(third), QStringLiteral("media/talk 3.mov"));
    // By now `talk 3.mov` exists too, yet the second file must be matched to its own earlier copy,
    // not to the newest one, and must not become `talk 4.mov`.
    EXPECT_EQ(staged(longer), QStringLiteral("media/talk 2.mov"));
    EXPECT_EQ(staged(readme), QStringLiteral("media/README"));
    // The number goes before the extension, and at the end of a name that has none.
    EXPECT_EQ(staged(otherReadme), QStringLiteral("media/README 2"));
    // A file that already lies in the project's media/ is returned as it is, not copied beside
    // itself.
    EXPECT_EQ(staged(fileURL(project + QStringLiteral("/media/talk 2.mov"))),
              QStringLiteral("media/talk 2.mov"));

    // Sorted by character, where a space comes before a dot: `talk 2.mov` therefore precedes
    // `talk.mov`.
    EXPECT_EQ(mediaNames(), (QStringList {"README", "README 2", "talk 2.mov", "talk 3.mov", "talk.mov"}));
    EXPECT_EQ(readAll(project + QStringLiteral("/media/talk 2.mov")), QByteArray("second, longer take"));
}

// Only the call that made a copy says so: the import that asked for it may take it back.
TEST_F(StagingTest, onlyTheStagingThatCopiedSaysItMadeTheCopy)
{
    const QUrl talk = source(QStringLiteral("a/talk.mov"), "take");
    const Result<LocalFile> first = Workspace::stage(talk, fileURL(project));
    const Result<LocalFile> again = Workspace::stage(talk, fileURL(project));
    ASSERT_TRUE(first && again);
    EXPECT_TRUE(first->isNewCopy);
    EXPECT_FALSE(again->isNewCopy);
    EXPECT_EQ(again->url, first->url);
    // The copy is staged as a source of its own. It must not count as new, or an import that takes
    // back its new copies would delete a file that was there before it.
    const Result<LocalFile> ofTheCopy = Workspace::stage(first->url, fileURL(project));
    ASSERT_TRUE(ofTheCopy);
    EXPECT_FALSE(ofTheCopy->isNewCopy);
}

// Cameras reuse names and equal takes have equal sizes: only the bytes tell such files apart.
TEST_F(StagingTest, sameNameAndSizeIsReusedOnlyForTheSameBytes)
{
    // Each file has 100,004 bytes, and the first two differ only in the very last one. Comparing
    // sizes, or just the beginning of the contents, would hand card 2 the picture of card 1.
    const QUrl card1 = source(QStringLiteral("card1/C0001.MP4"), QByteArray(100'000, 'a') + "end1");
    const QUrl card2 = source(QStringLiteral("card2/C0001.MP4"), QByteArray(100'000, 'a') + "end2");
    // Same bytes as card 1 from another folder, so the source path must play no part in the match.
    const QUrl backup = source(QStringLiteral("backup/C0001.MP4"), QByteArray(100'000, 'a') + "end1");

    EXPECT_EQ(staged(card1), QStringLiteral("media/C0001.MP4"));
    EXPECT_EQ(staged(card2), QStringLiteral("media/C0001 2.MP4"));
    EXPECT_EQ(staged(backup), QStringLiteral("media/C0001.MP4"));
    EXPECT_EQ(readAll(project + QStringLiteral("/media/C0001 2.MP4")), readAll(card2.toLocalFile()));
    EXPECT_EQ(mediaNames().size(), 2);
}

TEST_F(StagingTest, failuresSayWhyAndLeaveNoFileBehind)
{
    const QUrl talk = source(QStringLiteral("a/talk.mov"), "take");
    // A folder with a movie's name: the extension must not be enough to pass for a file.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("a/folder.mov"))));
    const struct
    {
        QUrl file;
        const char *says;
    } cases[] = {
        {fileURL(path(QStringLiteral("a/gone.mov"))), "Could not read "},
        {fileURL(path(QStringLiteral("a/folder.mov"))), "it is not a file"},
    };
    for (const auto &row : cases) {
        const Result<LocalFile> result = Workspace::stage(row.file, fileURL(project));
        ASSERT_FALSE(result);
        EXPECT_TRUE(result.error().message.contains(QString::fromLatin1(row.says)))
            << result.error().message.toStdString();
    }
    EXPECT_TRUE(mediaNames().isEmpty());

    // A regular file named `media` takes the place of the folder, so the folder cannot be made.
    const QString blocked = path(QStringLiteral("My Videos/projects/Blocked"));
    writeAll(blocked + QStringLiteral("/media"), "a file where the folder belongs");
    const Result<LocalFile> inTheWay = Workspace::stage(talk, fileURL(blocked));
    ASSERT_FALSE(inTheWay);
    EXPECT_TRUE(inTheWay.error().message.startsWith(QStringLiteral("Could not create the folder ")))
        << inTheWay.error().message.toStdString();

    ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/media")));
    // The folder can still be listed and entered but takes no new files. It has to exist before
    // this, or the staging would fail at another step with another message.
    QFile::setPermissions(project + QStringLiteral("/media"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const fixtures::PermissionsBind bound;
    const Result<LocalFile> readOnly = Workspace::stage(talk, fileURL(project));
    ASSERT_FALSE(readOnly);
    EXPECT_TRUE(readOnly.error().message.startsWith(QStringLiteral("Could not write to the folder ")));
    EXPECT_TRUE(mediaNames().isEmpty());
}

TEST_F(StagingTest, sameNamedFilesStagedAtOnceTakeOneNameEach)
{
    QList<QUrl> sources;
    // Sizes run from 50,000 to 50,005 and each file repeats its own letter, `a` to `f`, so no two
    // are alike and none may share a copy.
    for (int i = 0; i < 6; ++i)
        sources << source(QStringLiteral("take%1/talk.mov").arg(i), QByteArray(50'000 + i, char('a' + i)));
    QList<QFuture<Result<LocalFile>>> stagings;
    for (const QUrl &file : sources)
        stagings << QtConcurrent::run(&Workspace::stage, file, fileURL(project));
    QSet<QString> names;
    // `result()` waits for each staging. Comparing the bytes by index shows that every caller got
    // the copy of its own source, not just some free name.
    for (qsizetype i = 0; i < stagings.size(); ++i) {
        const Result<LocalFile> result = stagings[i].result();
        ASSERT_TRUE(result);
        names << result->url.fileName();
        EXPECT_EQ(readAll(result->url.toLocalFile()), readAll(sources[i].toLocalFile()));
    }
    // The set drops duplicates, so six names mean that no two stagings were given the same one;
    // the count on disk below also rules out extra files.
    EXPECT_EQ(names.size(), 6);
    EXPECT_EQ(mediaNames().size(), 6);
}

TEST_F(StagingTest, aFullDiskFailsTheCopyAndLeavesNoPartialFile)
{
    const QUrl big = source(QStringLiteral("a/big.mov"), QByteArray(256 * 1024, 'x'));
    // Made beforehand so that the failure comes from copying the bytes and not from creating the
    // folder.
    ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/media")));
    // The lambda limits `full` to the staging call. It is gone before the assertions run, so they
    // read the folder under normal conditions.
    const Result<LocalFile> result = [&] {
        const FullDisk full;
        return Workspace::stage(big, fileURL(project));
    }();
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message.startsWith(QStringLiteral("Could not copy ")))
        << result.error().message.toStdString();
    EXPECT_TRUE(mediaNames().isEmpty());
}

} // namespace
