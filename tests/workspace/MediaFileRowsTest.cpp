// The Video sheet's media list on real folders: its order, which files count as copied into the
// video, the uses and lengths its rows show, and the Rename rules of its name field.
#include "workspace/media/MediaFileRows.h"
#include "fixtures/Builders.h"
#include "workspace/windows/VideoSheetRules.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// An asset whose two URLs both point at `path`, named after the file unless a name is given.
// Nothing is created on disk, so a test that needs real folders makes them itself.
MediaAsset at(const QString &path, const QString &name = {}, double duration = 1)
{
    MediaAsset made
        = make::asset(MediaKind::video, duration, name.isEmpty() ? QFileInfo(path).fileName() : name);
    made.url = made.playbackURL = QUrl::fromLocalFile(path);
    return made;
}

// Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
// the content.
QStringList namesOf(const QList<MediaFileRow> &rows)
{
    QStringList names;
    for (const MediaFileRow &row : rows)
        names << row.asset.displayName;
    return names;
}

TEST(MediaFileRows, sortedByNameWithoutCaseKeepingEveryAssetUsedOrNot)
{
    const QList<MediaAsset> assets {at(QStringLiteral("/m/b.mov"), QStringLiteral("beta.mov")),
                                    at(QStringLiteral("/m/g.wav"), QStringLiteral("gamma.wav")),
                                    at(QStringLiteral("/m/a.mov"), QStringLiteral("Alpha.mov"))};
    // The project has no tracks, so no clip uses these assets and they must be listed all the
    // same. Without a project folder none of them can count as copied.
    const QList<MediaFileRow> rows = MediaFiles::rows(make::project({}, assets), std::nullopt);
    EXPECT_EQ(
        namesOf(rows),
        (QStringList {QStringLiteral("Alpha.mov"), QStringLiteral("beta.mov"), QStringLiteral("gamma.wav")}));
    EXPECT_EQ(MediaFiles::copiedCount(rows), 0);
    EXPECT_EQ(MediaFiles::summary(rows), QStringLiteral("3 files, 0 copied into the video"));
    // One row is enough to check the singular "file".
    EXPECT_EQ(MediaFiles::summary(rows.first(1)), QStringLiteral("1 file, 0 copied into the video"));
    EXPECT_TRUE(MediaFiles::rows(make::project({}), std::nullopt).isEmpty());
}

// Under C.UTF-8 (a server's or a container's locale) a collator compares the bare characters,
// which put every capital before every small letter.
TEST(MediaFileRows, theOrderIgnoresCaseInEveryLocale)
{
    // A default-constructed QLocale holds the current default. The default belongs to the whole
    // process, so it is put back at the end for the tests that run after this one.
    const QLocale before;
    // Compared by bare characters these would come out as CAIS, Tram, alfama, beach, so the mixed
    // capitals reveal an order that depends on case.
    const QList<MediaAsset> assets {at(QStringLiteral("/m/t.mov"), QStringLiteral("Tram 28.mov")),
                                    at(QStringLiteral("/m/b.mov"), QStringLiteral("beach.mov")),
                                    at(QStringLiteral("/m/a.mov"), QStringLiteral("alfama sunset.mov")),
                                    at(QStringLiteral("/m/c.mov"), QStringLiteral("CAIS.mov"))};
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Portuguese, QLocale::Portugal)}) {
        QLocale::setDefault(locale);
        EXPECT_EQ(namesOf(MediaFiles::rows(make::project({}, assets), std::nullopt)),
                  (QStringList {QStringLiteral("alfama sunset.mov"), QStringLiteral("beach.mov"),
                                QStringLiteral("CAIS.mov"), QStringLiteral("Tram 28.mov")}))
            << locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

TEST(MediaFileRows, copiedInMeansInsideTheProjectFolderThroughLinksButNotASiblingFolder)
{
    QTemporaryDir temporary;
    const QString trip = temporary.filePath(QStringLiteral("projects/Trip"));
    // Only the folders are made. The files in the table below never exist, so whether a file
    // counts as copied has to be worked out without finding the file itself.
    for (const char *folder : {"projects/Trip/media", "projects/Trip 2/media", "Footage"})
        ASSERT_TRUE(QDir().mkpath(temporary.filePath(QString::fromLatin1(folder))));
    ASSERT_TRUE(QFile::link(trip, temporary.filePath(QStringLiteral("Linked"))));
    // "projects/Trip 2" begins with the same characters as "projects/Trip", so a plain prefix test
    // would wrongly accept d.mov. The rows for b.mov and c.mov reach the real Trip folder through
    // a link and through "..", and must count as inside it.
    const struct
    {
        const char *file;
        bool copiedIn;
    } rows[] = {
        {"projects/Trip/media/a.mov", true},
        {"Linked/media/b.mov", true},
        {"projects/Trip/../Trip/media/c.mov", true},
        {"projects/Trip 2/media/d.mov", false},
        {"Footage/e.mov", false},
    };
    for (const auto &row : rows) {
        const Project project = make::project({}, {at(temporary.filePath(QString::fromLatin1(row.file)))});
        // The project folder is given by its real path and by the link, so a link may stand on
        // either side of the comparison, or on both.
        for (const QString &folder : {trip, temporary.filePath(QStringLiteral("Linked"))}) {
            const QList<MediaFileRow> listed = MediaFiles::rows(project, QUrl::fromLocalFile(folder));
            EXPECT_EQ(listed.first().copiedIn, row.copiedIn) << row.file << " in " << folder.toStdString();
            EXPECT_EQ(MediaFiles::copiedCount(listed), row.copiedIn ? 1 : 0);
        }
        EXPECT_FALSE(MediaFiles::rows(project, std::nullopt).first().copiedIn) << "without a project folder";
    }
    // The row's fields are the asset, whether it is copied in, and its uses. A copied file shows a
    // fixed phrase in place of its path.
    MediaFileRow copied {at(temporary.filePath(QString::fromLatin1(rows[0].file))), true, 0};
    EXPECT_EQ(MediaFiles::placeText(copied), QStringLiteral("Copied into this video"));
    // For a file used in place the text is its folder without the file name, with the home folder
    // shortened to "~".
    const MediaFileRow inHome {at(QDir::home().filePath(QStringLiteral("Videos/Shoot/x.mov"))), false, 0};
    EXPECT_EQ(MediaFiles::placeText(inHome), QStringLiteral("~/Videos/Shoot"));
}

TEST(MediaFileRows, factsShowTheLengthInWholeSecondsAndTheUses)
{
    const MediaAsset file = at(QStringLiteral("/m/a.mov"));
    // Two of the three clips are made with the file's id, one on a video track and one on an audio
    // track, so uses are counted across tracks of both kinds.
    Project project
        = make::project({make::track(TrackKind::video, {make::clip(file.id, 0, 1), make::clip(2, 1)}),
                         make::track(TrackKind::audio, {make::clip(file.id, 0, 1)})},
                        {file});
    EXPECT_EQ(MediaFiles::rows(project, std::nullopt).first().uses, 2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions of a second are dropped, not rounded: 59.99 shows as 0:59. Minutes do not roll
    // over into hours: 3725.5 is 62 times 60 plus 5.5, shown as 62:05. A negative length and NaN
    // show as 0:00; NaN needs its own care, since converting it to an integer is undefined in C++.
    // Only a count of 1 takes the singular "use", so 0 is plural.
    const struct
    {
        double duration;
        int uses;
        const char *text;
    } rows[] = {
        {0, 0, "0:00 · 0 uses"},    {-3, 1, "0:00 · 1 use"},      {nan, 2, "0:00 · 2 uses"},
        {59.99, 1, "0:59 · 1 use"}, {3725.5, 1, "62:05 · 1 use"},
    };
    for (const auto &row : rows) {
        const MediaFileRow shown {at(QStringLiteral("/m/a.mov"), {}, row.duration), false, row.uses};
        // The expected texts hold a middle dot, which takes two bytes in UTF-8; read as Latin-1 it
        // would turn into two characters.
        EXPECT_EQ(MediaFiles::factsText(shown), QString::fromUtf8(row.text)) << row.text;
    }
    EXPECT_EQ(MediaFiles::kindSymbol(MediaKind::video), QStringLiteral("film"));
    EXPECT_EQ(MediaFiles::kindSymbol(MediaKind::image), QStringLiteral("photo"));
    EXPECT_EQ(MediaFiles::kindSymbol(MediaKind::audio), QStringLiteral("waveform"));
}

TEST(VideoSheetRules, renameNeedsAWorkspaceProjectAndANewNameTrimmedOfSpacesAndTabs)
{
    // The draft is trimmed and then compared with the current name "Trip", case included: " Trip "
    // is no change, while "trip" is. Blanks alone trim to nothing and are refused. A newline is
    // not trimmed, so "Trip\n" counts as a new name, and a slash does not stop the rename at this
    // point. Outside a workspace project even a good new name is refused.
    const struct
    {
        bool workspaceProject;
        const char *draft;
        bool canRename;
    } rows[] = {
        {true, "Trip", false},     {true, "Trip 2", true}, {true, " Trip ", false},
        {true, "\tTrip\t", false}, {true, "   ", false},   {true, "trip", true},
        {true, "A/B", true},       {true, "Trip\n", true}, {false, "Trip 2", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(VideoSheet::canRename(row.workspaceProject, QString::fromLatin1(row.draft),
                                        QStringLiteral("Trip")),
                  row.canRename)
            << row.draft;
    // A project.json in its project's folder counts. A single .vsl document does not, nor does a
    // project without a URL, which has not been saved yet.
    EXPECT_TRUE(
        VideoSheet::isWorkspaceProject(QUrl::fromLocalFile(QStringLiteral("/w/projects/Trip/project.json"))));
    EXPECT_FALSE(VideoSheet::isWorkspaceProject(QUrl::fromLocalFile(QStringLiteral("/w/Trip.vsl"))));
    EXPECT_FALSE(VideoSheet::isWorkspaceProject(std::nullopt));
    EXPECT_EQ(VideoSheet::nameNote(false),
              QStringLiteral("Save the project into a workspace to name it here."));
}

} // namespace
