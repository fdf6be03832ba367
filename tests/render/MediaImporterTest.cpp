/*
 * Imports fixture files through MediaImporter and checks both the result and what the AssetStore
 * holds afterwards. Tests usually copy a fixture under a chosen name, await the import and compare
 * the asset or the error message. A successful import must leave an entry under its id, and a
 * failed one must leave the store as it was. ImportErrorTest stands apart: it builds error values
 * directly and imports nothing.
 */
#include "render/media/MediaImporter.h"
#include "ImporterFixture.h"
#include "render/media/ImportError.h"
#include "render/media/StillRenderer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using MediaImporterTest = ImporterTest;

// `file` is the fixture copied and `name` is what the copy is called, so a row can give a file a
// suffix that does not match its contents.
struct MovieRow
{
    const char *file;
    const char *name;
    MediaKind kind;
    double duration;
    QSizeF display;
    // The size before the track's rotation: rotated.mp4 is 1920 x 1080 here and 1080 x 1920 in
    // `display`. Both are zero for sound.
    QSizeF natural;
    bool sound;
    bool hdr;
};

// Both names are printed because landscape.mp4 serves more than one row.
void PrintTo(const MovieRow &row, std::ostream *out)
{
    *out << row.file << " as " << row.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class ImportedMovie
    : public MediaImporterTest
    , public testing::WithParamInterface<MovieRow>
{
};

} // namespace

TEST_P(ImportedMovie, givesTheKindDurationNameAndStoreEntry)
{
    const MovieRow &row = GetParam();
    const QUrl url = copy(QString::fromLatin1(row.file), QString::fromUtf8(row.name));
    // Chosen here rather than left to the default argument, so that the store entry can be looked
    // up by it.
    const QUuid id = QUuid::createUuid();
    const Result<MediaAsset> asset = import(url, id);
    ASSERT_TRUE(asset.ok()) << asset.error().message.toStdString();
    EXPECT_EQ(asset->id, id);
    EXPECT_EQ(asset->kind, row.kind);
    EXPECT_NEAR(asset->duration, row.duration, 0.05);
    EXPECT_EQ(asset->url, url);
    EXPECT_EQ(asset->playbackURL, url);
    // Only the last suffix is dropped: "clip.final.mp4" is shown as "clip.final".
    EXPECT_EQ(asset->displayName, QFileInfo(QString::fromUtf8(row.name)).completeBaseName());

    const std::optional<LoadedAsset> entry = m_store[id];
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->media, asset.value());
    // The kind has to agree with the tracks: a video entry has a video track and an audio entry
    // has none, whatever the file's suffix.
    EXPECT_EQ(entry->videoTrack.has_value(), row.kind == MediaKind::video);
    EXPECT_EQ(entry->audioTrack.has_value(), row.sound);
    EXPECT_EQ(entry->displaySize, row.display);
    EXPECT_EQ(entry->rawNaturalSize, row.natural);
    EXPECT_EQ(entry->isHDR, row.hdr);
    EXPECT_FALSE(entry->stillImage.has_value());
    if (row.kind == MediaKind::audio) {
        EXPECT_TRUE(entry->preferredTransform.isIdentity());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ImportedMovie,
    testing::Values(
        MovieRow {"portrait.mp4", "Beach Day.mp4", MediaKind::video, 2, {180, 320}, {180, 320}, true, false},
        MovieRow {
            "landscape.mp4", "clip.final.mp4", MediaKind::video, 2, {320, 180}, {320, 180}, true, false},
        MovieRow {"rotated.mp4", "phone.mp4", MediaKind::video, 1, {1080, 1920}, {1920, 1080}, false, false},
        MovieRow {"silent.mp4", "silent.mp4", MediaKind::video, 2, {320, 180}, {320, 180}, false, false},
        MovieRow {"hlg.mp4", "hlg.mp4", MediaKind::video, 1, {320, 180}, {320, 180}, false, true},
        MovieRow {"pq.mp4", "pq.mp4", MediaKind::video, 1, {320, 180}, {320, 180}, false, true},
        MovieRow {"sdr-hevc.mp4", "sdr.mp4", MediaKind::video, 1, {320, 180}, {320, 180}, false, false},
        // A movie file holding only sound is audio.
        MovieRow {"sound-only.mov", "Beach Day.mov", MediaKind::audio, 2, {0, 0}, {0, 0}, true, false},
        // An audio-typed file with a picture is video.
        MovieRow {"landscape.mp4", "disguised.m4a", MediaKind::video, 2, {320, 180}, {320, 180}, true, false},
        MovieRow {"tone.m4a", "tone.m4a", MediaKind::audio, 2, {0, 0}, {0, 0}, true, false},
        MovieRow {"tone.mp3", "song.mp3", MediaKind::audio, 2, {0, 0}, {0, 0}, true, false},
        MovieRow {"tone.wav", "tone.wav", MediaKind::audio, 2, {0, 0}, {0, 0}, true, false},
        MovieRow {"tone.caf", "take.caf", MediaKind::audio, 2, {0, 0}, {0, 0}, true, false}));

// A folder or the root, given by a path that ends in a slash, is still named in the sentence.
TEST(ImportErrorTest, namesAFolderGivenWithATrailingSlash)
{
    // QUrl::fileName() is empty for a path ending in a slash, so the name has to come from the
    // folder before it. The root has no such name and appears as "/" itself.
    const struct
    {
        QString path;
        QString message;
    } rows[] = {
        {QStringLiteral("/"), QStringLiteral("/ is not a supported video, image, or audio file.")},
        {QStringLiteral("/tmp/clips/"),
         QStringLiteral("clips is not a supported video, image, or audio file.")},
        {QStringLiteral("/tmp/notes.txt"),
         QStringLiteral("notes.txt is not a supported video, image, or audio file.")},
    };
    for (const auto &row : rows) {
        // The parentheses around the ImportError are needed: braces do not shield commas from the
        // preprocessor, which would split the initializer into several macro arguments.
        EXPECT_EQ(
            (ImportError {ImportError::Case::unsupported, QUrl::fromLocalFile(row.path)}.errorDescription()),
            row.message);
    }
}

TEST_F(MediaImporterTest, refusesFilesWithTheMessagesUsersSee)
{
    struct Row
    {
        const char *fixture;
        const char *name;
        const char *message; // nullptr: the media framework's own sentence about the file
    };
    // The name decides how a file is tried, and so which message it gets. The notes.txt fixture is
    // unsupported as README but fails as a picture when named notes.jpg, and empty.mp4 fails as a
    // movie under its own name and as a picture when named empty.png.
    const Row rows[] = {
        {"notes.txt", "notes.txt", "notes.txt is not a supported video, image, or audio file."},
        {"notes.txt", "README", "README is not a supported video, image, or audio file."},
        {"no-tracks.mp4", "subtitles.mp4", "subtitles.mp4 has no playable tracks."},
        {"photo.png", "photo.mp4", "photo.mp4 has no playable tracks."},
        {"notes.mov", "notes.mov", nullptr},
        {"notes.mp4", "notes.mp4", nullptr},
        {"empty.mp4", "empty.mp4", nullptr},
        {"truncated.mp4", "truncated.mp4", nullptr},
        {"garbage.mp4", "garbage.mp4", nullptr},
        {"notes.txt", "notes.jpg", "Could not prepare notes.jpg. It could not be read as a picture."},
        {"huge.png", "huge.png", "Could not prepare huge.png. It could not be read as a picture."},
        {"empty.mp4", "empty.png", "Could not prepare empty.png. It could not be read as a picture."},
    };
    for (const Row &row : rows) {
        const Result<MediaAsset> asset
            = import(copy(QString::fromLatin1(row.fixture), QString::fromLatin1(row.name)));
        // An assertion that ends the test, because error() is read next and a successful result
        // has none to compare.
        ASSERT_FALSE(asset.ok()) << row.name;
        if (row.message) {
            EXPECT_EQ(asset.error().message, QString::fromLatin1(row.message));
        } else {
            // The framework's wording is left open; the sentence only has to name the file, so
            // that a user importing several can tell which one failed.
            EXPECT_TRUE(asset.error().message.contains(QString::fromLatin1(row.name)))
                << asset.error().message.toStdString();
        }
    }
    // All rows import into the same store, so one check after the loop catches an entry left by
    // any of them.
    EXPECT_TRUE(m_store.loaded().isEmpty());
    // QDir::Hidden is needed to list names that start with a dot, which a plain listing leaves out
    // on Unix; a leftover of that form would otherwise go unnoticed.
    const QStringList leftovers
        = QDir(StillRenderer::cacheDirectory())
              .entryList(QStringList {QStringLiteral("*.partial")}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(leftovers.isEmpty());
}

TEST_F(MediaImporterTest, refusesFoldersAndDanglingLinksNamedLikeMedia)
{
    QDir(m_folder.path()).mkdir(QStringLiteral("folder.mp4"));
    QDir(m_folder.path()).mkdir(QStringLiteral("folder.jpg"));
    // The target comes first and the link second. The target is never created, so the link exists
    // but leads nowhere.
    QFile::link(m_folder.filePath(QStringLiteral("nowhere.mov")),
                m_folder.filePath(QStringLiteral("link.mov")));
    // The messages for folder.mp4 and link.mov end in the system's own error text. folder.jpg goes
    // the way of pictures instead and gets the same sentence as an unreadable image.
    const struct
    {
        const char *name;
        const char *message;
    } rows[] = {
        {"folder.mp4", "Could not open folder.mp4: Is a directory."},
        {"folder.jpg", "Could not prepare folder.jpg. It could not be read as a picture."},
        {"link.mov", "Could not open link.mov: No such file or directory."},
    };
    for (const auto &row : rows) {
        const Result<MediaAsset> asset
            = import(QUrl::fromLocalFile(m_folder.filePath(QString::fromLatin1(row.name))));
        ASSERT_FALSE(asset.ok()) << row.name;
        EXPECT_EQ(asset.error().message, QString::fromLatin1(row.message));
    }
    EXPECT_TRUE(m_store.loaded().isEmpty());
}

TEST_F(MediaImporterTest, aFailedImportLeavesTheEarlierEntryOfItsIdInPlace)
{
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(import(copy(QStringLiteral("landscape.mp4"), QStringLiteral("first.mp4")), id).ok());
    // Two failures under the id already in use: a file that exists but cannot be imported, then a
    // path where there is no file.
    EXPECT_FALSE(import(copy(QStringLiteral("truncated.mp4"), QStringLiteral("second.mp4")), id).ok());
    EXPECT_FALSE(import(QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("gone.mp4"))), id).ok());
    // The size is asserted before the entry is dereferenced. The name "first" shows that neither
    // failure replaced or removed the original import.
    ASSERT_EQ(m_store.loaded().size(), 1);
    EXPECT_EQ(m_store[id]->media.displayName, QStringLiteral("first"));
}

TEST_F(MediaImporterTest, importingAgainUnderAnIdReplacesItsEntryAndFreshIdsAddEntries)
{
    const QUrl url = copy(QStringLiteral("landscape.mp4"), QStringLiteral("clip.mp4"));
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(import(url, id).ok());
    // Without an id the default argument creates a new one, so the same URL gets a second entry;
    // entries are kept by id, not by file.
    ASSERT_TRUE(import(url).ok());
    EXPECT_EQ(m_store.loaded().size(), 2);
    // Reusing the first id with a sound file keeps the count at 2, and the kind changing from
    // video to audio proves that the old entry was replaced rather than kept.
    ASSERT_TRUE(import(copy(QStringLiteral("tone.m4a"), QStringLiteral("voice.m4a")), id).ok());
    EXPECT_EQ(m_store.loaded().size(), 2);
    EXPECT_EQ(m_store[id]->media.kind, MediaKind::audio);
}
