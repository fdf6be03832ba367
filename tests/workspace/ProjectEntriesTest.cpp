// The project list from real project folders: order, what is left out, sizes, badges and the
// thumbnail; the walk's end on links; unique names and the default canvas.
#include "workspace/projects/ProjectEntries.h"
#include "WorkspaceFiles.h"
#include "fixtures/Builders.h"
#include "model/project/ProjectDocument.h"

#include <QDateTime>

namespace {

using fixtures::TemporaryWorkspace;
using fixtures::writeAll;
using make::clip;
using make::track;

// Builds real project folders in a temporary workspace and compares them with what
// Workspace::entries lists. The list is ordered by the date of each project.json, so the dates are
// set by hand here and do not depend on how fast a test runs. The date has to be set after the
// contents, because writing moves it. ReadWrite opens the file without emptying it, which
// WriteOnly would do.
void setModified(const QString &path, qint64 secondsSinceEpoch)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC),
                                 QFileDevice::FileModificationTime));
}

struct ProjectEntriesTest : testing::Test
{
    TemporaryWorkspace workspace;

    // Only joins the path, so it serves for stray files and links among the projects as well as
    // for folders.
    QString project(const QString &name) const { return workspace.file(QStringLiteral("projects/") + name); }

    // projects/<name>/project.json holding `contents`, last changed at `modified`.
    QByteArray writeProject(const QString &name, const Project &contents, qint64 modified = 1'700'000'000)
    {
        // The bytes are returned so that a test can count the exact size of project.json into the
        // size it expects.
        const QByteArray bytes = ProjectDocument(contents, QUrl::fromLocalFile(project(name))).data().value();
        const QString path = QDir(project(name)).filePath(QStringLiteral("project.json"));
        writeAll(path, bytes);
        setModified(path, modified);
        return bytes;
    }

    // Keeps the order of the list. Tests that do not check the order sort the names themselves.
    QStringList listedNames() const
    {
        QStringList names;
        for (const Workspace::Entry &entry : Workspace::entries(workspace.url))
            names << entry.folder.fileName();
        return names;
    }
};

TEST_F(ProjectEntriesTest, newestFirstAndEqualDatesInTheFoldersOwnOrder)
{
    // The oldest project is written first and the newest second, so the expected order is not the
    // order of writing.
    writeProject(QStringLiteral("Old"), {}, 1'600'000'000);
    writeProject(QStringLiteral("New"), {}, 1'800'000'000);
    for (const char *name : {"Tie A", "Tie B", "Tie C", "Tie D"})
        writeProject(QString::fromLatin1(name), {}, 1'700'000'000);
    // The file system decides how folders of equal date are ordered, so the expected order is read
    // from the folder unsorted instead of being spelled out. The check therefore holds only while
    // the list's sort keeps equal dates as it found them.
    QStringList ties = QDir(workspace.file(QStringLiteral("projects")))
                           .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    ties.removeAll(QStringLiteral("Old"));
    ties.removeAll(QStringLiteral("New"));
    EXPECT_EQ(listedNames(), QStringList {"New"} + ties + QStringList {"Old"});
    EXPECT_EQ(Workspace::entries(workspace.url).first().modified,
              QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC));
}

TEST_F(ProjectEntriesTest, onlyVisibleFoldersWithAProjectFileAreListed)
{
    writeProject(QStringLiteral("Kept"), {});
    writeProject(QStringLiteral(".Hidden"), {});
    // A folder with contents but without a project.json is no project.
    ASSERT_TRUE(QDir().mkpath(QDir(project(QStringLiteral("No File"))).filePath(QStringLiteral("media"))));
    writeAll(project(QStringLiteral("notes.txt")), "a file among the projects");
    // Here project.json is itself a folder. The project is still listed, since the list asks only
    // whether something of that name exists.
    ASSERT_TRUE(QDir().mkpath(
        QDir(project(QStringLiteral("Folder Document"))).filePath(QStringLiteral("project.json"))));
    // A folder no one can enter: a link that points at itself.
    ASSERT_TRUE(QFile::link(project(QStringLiteral("Loop")), project(QStringLiteral("Loop"))));
    // The two listed projects have different dates, and their order is not the subject here.
    QStringList names = listedNames();
    names.sort();
    EXPECT_EQ(names, (QStringList {"Folder Document", "Kept"}));
}

TEST_F(ProjectEntriesTest, aProjectThatDoesNotDecodeIsListedWithItsSizeAndDateOnly)
{
    // Cut off in the middle of the JSON, so it cannot be decoded, yet its 26 bytes still count
    // towards the size.
    const QByteArray broken = "{\"version\": 5, \"project\": ";
    writeAll(QDir(project(QStringLiteral("Broken"))).filePath(QStringLiteral("project.json")), broken);
    setModified(QDir(project(QStringLiteral("Broken"))).filePath(QStringLiteral("project.json")),
                1'650'000'000);
    writeAll(QDir(project(QStringLiteral("Broken"))).filePath(QStringLiteral("exports/Broken.mp4")), "12345");
    const QList<Workspace::Entry> entries = Workspace::entries(workspace.url);
    ASSERT_EQ(entries.size(), 1);
    // What needs decoding stays at zero or false: the duration, the media and the subtitles. The
    // size is the 26 bytes of the document plus the 5 of the export, 31 in all, and the last flag
    // is true because a file lies in exports.
    const Workspace::Entry expected {QUrl::fromLocalFile(project(QStringLiteral("Broken"))),
                                     QDateTime::fromSecsSinceEpoch(1'650'000'000, Qt::UTC),
                                     0,
                                     broken.size() + 5,
                                     false,
                                     false,
                                     true};
    EXPECT_EQ(entries.first(), expected);
}

TEST_F(ProjectEntriesTest, sizesBadgesAndTheThumbnailComeFromTheFiles)
{
    Project full;
    Clip text = clip(0, 1);
    text.text = TextOverlay {};
    // The duration is the latest end of any clip: the audio starts at 1 and lasts 4, which gives
    // 5, past the video's end at 3.
    full.tracks = {track(TrackKind::video, {clip(0, 3), text}), track(TrackKind::audio, {clip(1, 4)})};
    full.addSubtitleTrack(SubtitleData {});
    const QByteArray fullBytes = writeProject(QStringLiteral("Full"), full);
    const QDir folder(project(QStringLiteral("Full")));
    // Each file has a different size, so a wrong total points to the file that was missed or
    // counted twice. The hidden ones, of 7 and 9 bytes, must not count.
    writeAll(folder.filePath(QStringLiteral("thumbnail.png")), QByteArray(100, 'p'));
    writeAll(folder.filePath(QStringLiteral("media/clip.mov")), QByteArray(1000, 'm'));
    writeAll(folder.filePath(QStringLiteral("media/deep/er/sound.wav")), QByteArray(30, 's'));
    writeAll(folder.filePath(QStringLiteral(".hidden")), QByteArray(7, 'h'));
    writeAll(folder.filePath(QStringLiteral(".cache/frame.png")), QByteArray(9, 'h'));
    // Following this link would add the 1000 bytes of the clip a second time.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("media/clip.mov")),
                            folder.filePath(QStringLiteral("link.mov"))));
    // Links back up the tree and to themselves: the walk follows neither, so it ends and counts
    // every file once.
    ASSERT_TRUE(QFile::link(folder.path(), folder.filePath(QStringLiteral("media/deep/up"))));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("media/self")),
                            folder.filePath(QStringLiteral("media/self"))));

    // A project of one placeholder and one text has a duration of 2 but nothing that plays a file.
    Project placeholders;
    Clip hook = clip(0, 2);
    hook.placeholderName = QStringLiteral("Hook");
    placeholders.tracks = {track(TrackKind::video, {hook, text})};
    writeProject(QStringLiteral("Slots"), placeholders);
    writeAll(QDir(project(QStringLiteral("Slots"))).filePath(QStringLiteral("exports/.DS_Store")), "x");

    QList<Workspace::Entry> entries = Workspace::entries(workspace.url);
    ASSERT_EQ(entries.size(), 2);
    // Both projects carry the same default date, so either may come first. The swap puts Full at
    // index 0 for the checks below.
    if (entries.first().folder.fileName() != QLatin1String("Full"))
        std::swap(entries[0], entries[1]);
    const Workspace::Entry &listed = entries[0];
    EXPECT_DOUBLE_EQ(listed.duration, 5.0);
    // The document plus 1130 bytes of visible files: the thumbnail, the clip and the sound two
    // folders down.
    EXPECT_EQ(listed.size, fullBytes.size() + 100 + 1000 + 30);
    EXPECT_TRUE(listed.hasMedia);
    EXPECT_TRUE(listed.hasSubtitles);
    EXPECT_FALSE(listed.hasExport) << "no exports folder";
    EXPECT_EQ(listed.thumbnail(), QUrl::fromLocalFile(folder.filePath(QStringLiteral("thumbnail.png"))));
    EXPECT_EQ(Workspace::folderSize(QUrl::fromLocalFile(folder.path())), listed.size);

    EXPECT_DOUBLE_EQ(entries[1].duration, 2.0);
    EXPECT_FALSE(entries[1].hasMedia) << "placeholders and texts play no media";
    EXPECT_FALSE(entries[1].hasSubtitles);
    EXPECT_FALSE(entries[1].hasExport) << "only a hidden file in exports";
    EXPECT_EQ(entries[1].thumbnail(), std::nullopt);
}

TEST_F(ProjectEntriesTest, aWorkspaceWithoutAProjectsFolderListsNothing)
{
    EXPECT_TRUE(Workspace::entries(workspace.url).isEmpty()) << "no workspace folder";
    // Something other than a folder at this path gives an empty list too, and a size of 0 instead
    // of the file's own.
    writeAll(workspace.file(QStringLiteral("projects")), "a file, not a folder");
    EXPECT_TRUE(Workspace::entries(workspace.url).isEmpty());
    EXPECT_EQ(Workspace::folderSize(QUrl::fromLocalFile(workspace.file(QStringLiteral("projects")))), 0);
}

TEST_F(ProjectEntriesTest, uniqueNamesSkipListedProjectsInAnyCase)
{
    writeProject(QStringLiteral("hook"), {});
    writeProject(QStringLiteral("Hook 2"), {});
    writeProject(QStringLiteral("INTRO"), {});
    // Without a project.json the folder is not listed, so its name is still free.
    ASSERT_TRUE(QDir().mkpath(project(QStringLiteral("Free"))));
    // "Hook" is taken by "hook" and "Hook 2" is taken as well, which leaves "Hook 3". The result
    // keeps the case that was asked for, so "Intro" beside "INTRO" becomes "Intro 2".
    const struct
    {
        const char *name, *unique;
    } names[] = {{"Hook", "Hook 3"}, {"Intro", "Intro 2"}, {"Free", "Free"}, {"Outro", "Outro"}};
    for (const auto &row : names)
        EXPECT_EQ(Workspace::uniqueName(QString::fromUtf8(row.name), workspace.url),
                  QString::fromUtf8(row.unique));
}

TEST(DefaultCanvas, theFirstMatchingRowWins)
{
    // A text can match several rows, and the earlier one decides: 4:5 wins over YouTube and over
    // square. Words are matched anywhere in the text, so "1:10" counts as 1:1 and "horizontally"
    // as horizontal. Without a text the canvas is portrait.
    const struct
    {
        std::optional<QString> about;
        AspectPreset canvas;
    } rows[] = {
        {QStringLiteral("Cooking clips for YouTube in 4:5"), AspectPreset::fourFive},
        {QStringLiteral("Four by five, and square"), AspectPreset::fourFive},
        {QStringLiteral("Square posts"), AspectPreset::square},
        {QStringLiteral("1:10 scale models"), AspectPreset::square},
        {QStringLiteral("horizontally framed"), AspectPreset::landscape},
        {QStringLiteral("Twitch highlights"), AspectPreset::landscape},
        {QStringLiteral("Reels for the bakery"), AspectPreset::portrait},
        {std::nullopt, AspectPreset::portrait},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Workspace::defaultCanvas(row.about), row.canvas)
            << row.about.value_or("none").toStdString();
}

} // namespace
