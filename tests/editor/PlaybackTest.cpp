// The preview player on fixture media through the editor state: frames in order on the sound's
// clock, the mix heard at its levels, exact seeks, live mix edits heard at once, and sources that
// go away after the load.
#include "EditorMedia.h"
#include "editor/commands/TrackCommands.h"
#include "fixtures/DecodedSound.h"
#include "fixtures/EditorFixture.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "platform/sound/NullSoundSink.h"
#include "render/media/AssetStore.h"
#include "viewer/PlayerController.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

constexpr int kWait = 20000;

// The player's warnings, kept while a test listens.
QStringList *heard = nullptr;

void listen(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (heard && type == QtWarningMsg)
        heard->append(message);
}

struct PlaybackTest : EditorTest
{
    PlayerController &player() { return preview(state).player; }
    MediaPlayer &media() { return player().mediaPlayer(); }

    // The null sink, or nothing when a sound device plays (then there is nothing to read).
    NullSoundSink *sink() { return dynamic_cast<NullSoundSink *>(&media().sound()); }

    // Opened once the black filler is ready: its arrival rebuilds a project that holds clips, and
    // that load would replace the item under a test's seeks.
    QUuid openClip(const MediaAsset &movie, double length, TrackKind kind = TrackKind::video)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return assets(state).filler().has_value(); }, kWait));
        Project project;
        project.assets.insert(movie.id, movie);
        project.tracks = {make::track(kind, QStringLiteral("Track"), {make::clip(movie.id, 0, length)})};
        open(project, true);
        if (sink())
            sink()->keepReceived();
        return project.tracks.first().id;
    }

    // Waits until the playhead reaches `time` while playing.
    bool playUntil(double time)
    {
        return QTest::qWaitFor([&] { return player().currentTime() >= time || !player().isPlaying(); }, kWait)
            && player().currentTime() >= time;
    }

    // The highest magnitude of the interleaved frames received from `from` on: gaps of silence
    // (a starved sink on a loaded machine) do not lower it.
    double loudness(qsizetype from, qsizetype to)
    {
        const QList<float> &received = sink()->received();
        double peak = 0;
        for (qsizetype i = from * 2; i < to * 2 && i < received.size(); ++i)
            peak = std::max(peak, double(std::abs(received[i])));
        return peak;
    }

    // Frames with sound among those received from `from` on.
    qsizetype soundingFrames(qsizetype from)
    {
        const QList<float> &received = sink()->received();
        qsizetype count = 0;
        for (qsizetype i = from * 2; i + 1 < received.size(); i += 2)
            count += received[i] != 0 || received[i + 1] != 0;
        return count;
    }

    // The root mean square of the frames with sound received from `from` on: the silence a starved
    // sink pads with does not lower it.
    double soundingLevel(qsizetype from)
    {
        const QList<float> &received = sink()->received();
        QList<float> sounding;
        for (qsizetype i = from * 2; i + 1 < received.size(); i += 2) {
            if (received[i] != 0 || received[i + 1] != 0)
                sounding << received[i] << received[i + 1];
        }
        return fixtures::rootMeanSquare(sounding);
    }

    // Waits while playing until `count` frames with sound arrived from `from` on: a starved sink on
    // a loaded machine pads with silence, so a stretch of playing time alone may hold no sound.
    bool hearFrom(qsizetype from, qsizetype count)
    {
        return QTest::qWaitFor([&] { return soundingFrames(from) >= count || !player().isPlaying(); }, kWait)
            && soundingFrames(from) >= count;
    }

    // Waits for the seek in flight to show its frame.
    void settle()
    {
        const double target = player().currentTime();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return media().shownFrame() && std::abs(media().shownFrame()->time - target) < 1.0 / 600; },
            kWait));
    }
};

TEST_F(PlaybackTest, playShowsFramesInOrderOnTheSoundsClockAndPausesAtTheEnd)
{
    openClip(importFixture(state, QStringLiteral("ten-seconds.mp4")), 1.5);
    media().setPictureSize(QSize(108, 192));
    ASSERT_NO_FATAL_FAILURE(settle());
    QList<double> shownAt;
    QObject::connect(&media(), &MediaPlayer::frameShown, [&](double time) { shownAt << time; });
    int ends = 0;
    player().onReachedEnd = [&] { ++ends; };
    player().play();
    EXPECT_TRUE(preview(state).isPlaying());
    EXPECT_EQ(player().rate(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, kWait));
    EXPECT_FALSE(preview(state).isPlaying());
    EXPECT_EQ(player().currentTime(), 1.5);
    ASSERT_GT(shownAt.size(), 3);
    EXPECT_TRUE(std::is_sorted(shownAt.begin(), shownAt.end()));
    if (sink()) {
        EXPECT_GT(sink()->receivedFrames(), 48000) << "the sink took the sound at its real rate";
        // This machine's decoder is the reference: the encoder that made the fixture moves the
        // tone's level from one FFmpeg build to the next.
        const double source = fixtures::rootMeanSquare(
            fixtures::ffmpegSound(fixtures::media(QStringLiteral("ten-seconds.mp4")), 1.5));
        ASSERT_GT(source, 0) << "ffmpeg decodes the fixture";
        EXPECT_NEAR(soundingLevel(0), source * M_SQRT1_2, source * 0.05)
            << "the mono sound at its own level, spread over two channels";
    }
}

TEST_F(PlaybackTest, muteAndLevelChangesAreHeardWithinOneShortBuffer)
{
    const QUuid track = openClip(importFixture(state, QStringLiteral("long.m4a")), 20, TrackKind::audio);
    if (!sink())
        GTEST_SKIP() << "a sound device plays";
    player().play();
    ASSERT_TRUE(hearFrom(0, 9600));
    const double loud = loudness(0, sink()->receivedFrames());
    EXPECT_GT(loud, 0.05);

    EXPECT_TRUE(setTrackVolume(state, track, 0.5, true));
    qsizetype changed = sink()->receivedFrames();
    ASSERT_TRUE(hearFrom(changed + 7200, 4800));
    EXPECT_NEAR(loudness(changed + 7200, sink()->receivedFrames()), loud / 2, loud * 0.1) << "a level drag";
    EXPECT_TRUE(setTrackVolume(state, track, 0.5, false));

    EXPECT_TRUE(setMuted(state, track, true));
    changed = sink()->receivedFrames();
    ASSERT_TRUE(playUntil(player().currentTime() + 0.3));
    EXPECT_EQ(loudness(changed + 7200, sink()->receivedFrames()), 0) << "muting the track";

    EXPECT_TRUE(setMuted(state, track, false));
    player().setMuted(true);
    changed = sink()->receivedFrames();
    const double clock = player().currentTime();
    ASSERT_TRUE(playUntil(clock + 0.3));
    EXPECT_EQ(loudness(changed, sink()->receivedFrames()), 0) << "the player's mute is heard at once";
    EXPECT_TRUE(player().isPlaying()) << "the clock runs on while muted";
}

TEST_F(PlaybackTest, seeksCoalesceAndABurstEndsOnItsLastTarget)
{
    openClip(importFixture(state, QStringLiteral("numbered.mp4")), 3);
    ASSERT_NO_FATAL_FAILURE(settle());
    QList<double> shown;
    QObject::connect(&media(), &MediaPlayer::frameShown, [&](double time) { shown << time; });
    player().seek(1);
    player().seek(2);
    player().seek(2.5);
    EXPECT_EQ(player().currentTime(), 2.5) << "the newest target shows at once";
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(shown, QList<double>({1, 2.5})) << "the first target shows, the middle one is never sought";

    shown.clear();
    for (int i = 0; i < 1000; ++i)
        preview(state).seek(i % 2 ? std::nan("") : i * 0.0029);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_NEAR(player().currentTime(), 998 * 0.0029, 1e-9);
    EXPECT_LE(shown.size(), 2);
}

TEST_F(PlaybackTest, aLoadWhilePlayingPlaysOnAndALoadOfNothingStops)
{
    const MediaAsset movie = importFixture(state, QStringLiteral("ten-seconds.mp4"));
    openClip(movie, 5);
    media().setPictureSize(QSize(108, 192));
    player().play();
    ASSERT_TRUE(playUntil(0.2));
    Project longer = state.project();
    longer.tracks[0].clips[0].sourceEnd = 6;
    state.commitEdit(longer, QStringLiteral("Edit"));
    EXPECT_TRUE(player().isPlaying());
    ASSERT_TRUE(playUntil(0.4));
    player().load(std::nullopt);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(preview(state).isPlaying());
    EXPECT_EQ(player().currentTime(), 0);
}

TEST_F(PlaybackTest, aControllerGoesWithSeeksFramesAndSoundInFlight)
{
    openClip(importFixture(state, QStringLiteral("ten-seconds.mp4")), 5);
    ASSERT_TRUE(preview(state).built());
    auto other = std::make_unique<PlayerController>();
    other->load(*preview(state).built(), 1);
    other->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->currentTime() > 1.1; }, kWait));
    for (int i = 0; i < 20; ++i)
        other->seek(i * 0.2);
    other->tick();
    other.reset();
}

TEST_F(PlaybackTest, aSourceDeletedOrTruncatedAfterTheLoadFailsTheItemWithoutAHang)
{
    QTemporaryDir folder;
    for (bool truncate : {false, true}) {
        const QString path = fixtures::mediaCopy(QStringLiteral("long.mp4"),
                                                 folder.filePath(truncate ? "cut.mp4" : "gone.mp4"));
        openClip(importFile(state, path), 20);
        media().setPictureSize(QSize(108, 192));
        ASSERT_NO_FATAL_FAILURE(settle());
        QStringList warnings;
        heard = &warnings;
        const QtMessageHandler previous = qInstallMessageHandler(listen);
        const auto failed
            = [&] { return warnings.filter(QStringLiteral("Player item failed: ")).size() == 1; };
        if (truncate)
            QFile(path).resize(QFile(path).size() / 3);
        else
            QFile::remove(path);
        preview(state).seek(12);
        player().play();
        const bool reported = QTest::qWaitFor(failed, kWait);
        qInstallMessageHandler(previous);
        heard = nullptr;
        EXPECT_TRUE(reported) << truncate << qPrintable(warnings.join(u'\n'));
        EXPECT_TRUE(player().isPlaying()) << "the editor keeps the item and the clock goes on";
        preview(state).seek(0);
    }
}

} // namespace
