/*
 * Opens fixture media with Asset::open and checks what it reports: tracks, sizes, colour and
 * length for files that can be read, an error sentence for those that cannot. A table of ProbeRow
 * values drives the parameterised AssetProbe test, so another format needs only a fixture and a
 * row. The last test makes its own pipes and folder in a temporary directory instead of using
 * fixtures.
 */
#include "platform/av/media/Asset.h"
#include "fixtures/MediaFixtures.h"
#include "platform/av/media/ImageDecoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

#include <sys/stat.h>

using namespace av;

namespace {

// The sizes and the transfer are compared only when a video track is found, so sound-only rows
// leave the sizes empty.
struct ProbeRow
{
    const char *file;
    bool video;
    bool audio;
    QSize natural;
    // The size after the track's transform: rotated.mp4 is stored as 1920x1080 and shown as
    // 1080x1920.
    QSize display;
    ColorTransfer transfer;
    // Matched within 0.05 s, because coded sound comes in whole frames: 2 s at 48 kHz is 96000
    // samples, or 83.3 MP3 frames of 1152.
    double seconds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProbeRow; without it a failing row would be printed as raw bytes.
void PrintTo(const ProbeRow &row, std::ostream *out)
{
    *out << row.file;
}

class AssetProbe : public testing::TestWithParam<ProbeRow>
{
};

} // namespace

TEST_P(AssetProbe, findsTheTracksSizesAndColourOfTheFile)
{
    const ProbeRow &row = GetParam();
    const Result<std::shared_ptr<const Asset>> asset
        = Asset::open(fixtures::media(QString::fromLatin1(row.file)));
    // ASSERT, not EXPECT, because the lines below call value(), which needs an opened asset.
    ASSERT_TRUE(asset.ok()) << asset.error().message.toStdString();
    const std::optional<AssetTrack> video = asset.value()->firstTrack(TrackType::video);
    const std::optional<AssetTrack> audio = asset.value()->firstTrack(TrackType::audio);
    // Compared both ways, so a track that should not be there fails as well as a missing one.
    EXPECT_EQ(video.has_value(), row.video);
    EXPECT_EQ(audio.has_value(), row.audio);
    EXPECT_NEAR(asset.value()->duration().seconds(), row.seconds, 0.05);
    if (video) {
        EXPECT_EQ(video->naturalSize, row.natural);
        EXPECT_EQ(video->displaySize(), row.display);
        EXPECT_EQ(video->transfer, row.transfer);
        EXPECT_EQ(video->isHDR(), row.transfer == ColorTransfer::hlg || row.transfer == ColorTransfer::pq);
    }
    if (audio) {
        // Every row with sound expects mono at 48 kHz; a fixture with other sound needs these as
        // columns of ProbeRow.
        EXPECT_EQ(audio->sampleRate, 48000);
        EXPECT_EQ(audio->channels, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AssetProbe,
    testing::Values(
        ProbeRow {"portrait.mp4", true, true, {180, 320}, {180, 320}, ColorTransfer::unspecified, 2},
        ProbeRow {"landscape.mp4", true, true, {320, 180}, {320, 180}, ColorTransfer::unspecified, 2},
        ProbeRow {"rotated.mp4", true, false, {1920, 1080}, {1080, 1920}, ColorTransfer::unspecified, 1},
        ProbeRow {"silent.mp4", true, false, {320, 180}, {320, 180}, ColorTransfer::unspecified, 2},
        ProbeRow {"hlg.mp4", true, false, {320, 180}, {320, 180}, ColorTransfer::hlg, 1},
        ProbeRow {"pq.mp4", true, false, {320, 180}, {320, 180}, ColorTransfer::pq, 1},
        ProbeRow {"sdr-hevc.mp4", true, false, {320, 180}, {320, 180}, ColorTransfer::bt709, 1},
        ProbeRow {"tone.m4a", false, true, {}, {}, ColorTransfer::unspecified, 2},
        ProbeRow {"tone.wav", false, true, {}, {}, ColorTransfer::unspecified, 2},
        ProbeRow {"tone.mp3", false, true, {}, {}, ColorTransfer::unspecified, 2},
        ProbeRow {"tone.caf", false, true, {}, {}, ColorTransfer::unspecified, 2},
        ProbeRow {"sound-only.mov", false, true, {}, {}, ColorTransfer::unspecified, 2}));

TEST(Asset, aPhoneRecordingTurnsItsStoredPictureClockwise)
{
    const auto asset = Asset::open(fixtures::media(QStringLiteral("rotated.mp4")));
    ASSERT_TRUE(asset.ok());
    const QTransform transform = asset.value()->firstTrack(TrackType::video)->preferredTransform;
    // The stored top-left corner ends up top-right, the top-right one bottom-right.
    EXPECT_EQ(transform.map(QPointF(0, 0)), QPointF(1080, 0));
    // A clockwise quarter turn sends (x, y) to (1080 - y, x), so (1920, 0) lands on (1080, 1920).
    // Without the shift by 1080 both corners would end up at x = 0, outside the picture.
    EXPECT_EQ(transform.map(QPointF(1920, 0)), QPointF(1080, 1920));
    EXPECT_TRUE(asset.value()->firstTrack(TrackType::video)->preferredTransform.isRotating());
}

TEST(Asset, refusesFilesItCannotReadWithASentenceNamingTheFile)
{
    for (const char *file : {"truncated.mp4", "empty.mp4", "garbage.mp4", "notes.mov", "missing.mp4"}) {
        const auto asset = Asset::open(fixtures::media(QString::fromLatin1(file)));
        if (asset.ok()) {
            // A file FFmpeg takes for something else must at least hold nothing playable.
            EXPECT_TRUE(asset.value()->tracks().isEmpty()) << file;
            continue;
        }
        const QString &message = asset.error().message;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Could not "))
                    || message.endsWith(QStringLiteral(" is not a supported video, image, or audio file.")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(file))) << file;
    }
}

// A pipe or a folder in a file's place is refused at once: opening a pipe would wait for a writer,
// holding the thread and, after it, quitting.
TEST(Asset, aPipeOrFolderInTheFilesPlaceIsRefusedAtOnce)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("fifo.mp4"));
    // Nothing opens the pipe for writing, so a plain blocking open would hang the test instead of
    // failing it. Mode 0600 lets the owner read it, which keeps a permission error from standing
    // in for the refusal.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString photoPipe = folder.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(photoPipe).constData(), 0600), 0);
    // A folder with a video's name, so the name alone cannot give it away.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("clip.mp4")));

    const auto opened = Asset::open(pipe);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().message, QStringLiteral("Could not open fifo.mp4: it is not a regular file."));
    const auto folderOpened = Asset::open(folder.filePath(QStringLiteral("clip.mp4")));
    ASSERT_FALSE(folderOpened.ok());
    EXPECT_EQ(folderOpened.error().message, QStringLiteral("Could not open clip.mp4: Is a directory."));
    // Still images go through their own function, so it needs its own check against a pipe.
    EXPECT_FALSE(decodeImage(photoPipe, 256));
}
