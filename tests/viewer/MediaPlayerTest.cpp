// The player's edges that need no editor: a day-long composition, one without sound, a load of
// nothing while playing, the controller destroyed with work in flight, a take's clock held for its
// first frame, the scrub player's times, files and hiding, and the composition checks that
// VISTREL_DEBUG_COMPOSITOR logs.
#include "fixtures/MediaFixtures.h"
#include "viewer/CompositionValidator.h"
#include "viewer/PlayerController.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kWait = 20000;

// A build of `duration` seconds with no tracks: silence and nothing to show.
BuiltComposition emptyBuild(double duration)
{
    BuiltComposition built;
    built.duration = duration;
    return built;
}

LoadedAsset loaded(const QString &name)
{
    LoadedAsset asset;
    asset.media.id = QUuid::createUuid();
    Result<std::shared_ptr<const av::Asset>> opened = av::Asset::open(fixtures::media(name));
    EXPECT_TRUE(opened.ok());
    if (opened) {
        asset.avAsset = opened.value();
        asset.media.duration = asset.avAsset->duration().seconds();
    }
    return asset;
}

TEST(MediaPlayer, aDayLongCompositionWithoutSoundPlaysToItsEnd)
{
    PlayerController player;
    int ends = 0;
    player.onReachedEnd = [&] { ++ends; };
    player.load(emptyBuild(24 * 3600), 24 * 3600 - 0.2);
    player.play();
    EXPECT_EQ(player.rate(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends == 1; }, kWait));
    EXPECT_EQ(player.currentTime(), 24 * 3600);
    EXPECT_EQ(player.rate(), 0);
}

TEST(MediaPlayer, aLoadOfNothingWhilePlayingStopsAndReportsIt)
{
    PlayerController player;
    QList<bool> playing;
    player.onPlayingChanged = [&](bool running) { playing << running; };
    player.load(emptyBuild(30), 2);
    player.play();
    player.load(std::nullopt);
    EXPECT_EQ(playing, (QList<bool> {true, false}));
    EXPECT_EQ(player.currentTime(), 0);
    EXPECT_FALSE(player.isPlaying());
}

// The threads of this process; idle pool threads that expire meanwhile only lower the count.
qsizetype threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Most players never play (every editor state has one), so none holds a sound device or a feeding
// thread before its first play.
TEST(MediaPlayer, opensItsSoundOnlyWhenItFirstPlays)
{
    const qsizetype before = threadCount();
    PlayerController player;
    player.setMuted(true);
    EXPECT_LE(threadCount(), before);
    player.load(emptyBuild(30), 1);
    player.play();
    EXPECT_EQ(player.rate(), 1);
    EXPECT_EQ(player.mediaPlayer().sound().queue().volume(), 0) << "the mute set before the sink is kept";
}

TEST(MediaPlayer, aLoadDuringASeekKeepsTheNewestTargetAndDropsTheOldCompletion)
{
    PlayerController player;
    player.load(emptyBuild(10), 0);
    player.seek(3);
    player.seek(4);
    player.load(emptyBuild(8));
    EXPECT_EQ(player.currentTime(), 4);
    player.seek(6);
    EXPECT_EQ(player.currentTime(), 6) << "the new item's seek is in flight at once";
    // The three completions come back through the event loop; the two stale ones change nothing.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(player.currentTime(), 6);
    player.seek(7);
    EXPECT_EQ(player.currentTime(), 7);
}

// Nothing to decode here: the seeks and the silence being fed are in flight when the controller
// goes, and the sanitizers are what check that nothing outlives it.
TEST(MediaPlayer, theControllerGoesWithSeeksAndSilenceInFlight)
{
    for (int round = 0; round < 3; ++round) {
        auto player = std::make_unique<PlayerController>();
        player->load(emptyBuild(10), 1);
        player->play();
        for (int i = 0; i < 50; ++i)
            player->seek(i * 0.1);
        player->tick();
        QCoreApplication::processEvents();
        player.reset();
    }
}

// The whole of a movie on one video track, shown at its own size.
PlayerItem movieItem(const LoadedAsset &movie)
{
    PlayerItem item;
    const int32_t trackID = item.composition.addTrack(av::TrackType::video);
    const av::MediaTime length = movie.avAsset->duration();
    const av::AssetTrack video = *movie.avAsset->firstTrack(av::TrackType::video);
    item.composition.track(trackID)->insertTimeRange({av::MediaTime(0, 1), length}, movie.avAsset, video,
                                                     av::MediaTime(0, 1));
    item.videoComposition.renderSize = video.naturalSize;
    item.videoComposition.frameDuration = av::MediaTime(1, 10);
    av::CompositorInstruction::Layer layer;
    layer.trackID = trackID;
    item.videoComposition.instructions
        = {av::CompositorInstruction({av::MediaTime(0, 1), length}, {layer}, {})};
    item.duration = length.seconds();
    return item;
}

// Every rebuild replaces the item while the compositors it replaced are still ending: each seek
// completes once, only the newest as finished, and the picture is the newest item's at its time.
TEST(MediaPlayer, aRunOfRebuildsCompletesEverySeekOnceAndShowsTheNewest)
{
    MediaPlayer player({});
    const LoadedAsset numbered = loaded(QStringLiteral("numbered.mp4"));
    QList<QList<bool>> completions(12);
    for (int i = 0; i < completions.size(); ++i) {
        player.replaceItem(movieItem(numbered), 0);
        player.seek(i * 0.2, [&completions, i](bool finished) { completions[i] << finished; });
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::ranges::none_of(completions, [](const QList<bool> &c) { return c.isEmpty(); }); },
        kWait));
    QCoreApplication::processEvents();
    for (int i = 0; i < completions.size(); ++i)
        EXPECT_EQ(completions[i], QList<bool> {i == completions.size() - 1}) << i;
    ASSERT_TRUE(player.shownFrame());
    EXPECT_DOUBLE_EQ(player.shownFrame()->time, 2.2);
    const QImage picture = player.shownFrame()->frame.image();
    EXPECT_NEAR(qGray(picture.pixel(picture.width() / 2, picture.height() / 2)), 7 * 22 * 255.0 / 219, 3);
}

// Composing can fall behind the sound clock while playing; once paused, the picture is the frame of
// the paused moment, not the last one composing managed to show.
TEST(MediaPlayer, pausingShowsTheFrameOfThePausedMomentEvenWhenPlaybackTrailed)
{
    double now = 0;
    MediaPlayer player([&now] { return now; });
    player.replaceItem(movieItem(loaded(QStringLiteral("numbered.mp4"))), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.shownFrame().has_value(); }, kWait));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isStarting(); }, kWait));
    now += 1.25;
    ASSERT_DOUBLE_EQ(player.currentTime(), 1.25);
    player.pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.shownFrame() && player.shownFrame()->time > 1; }, kWait));
    EXPECT_DOUBLE_EQ(player.shownFrame()->time, 1.25);
    const QImage picture = player.shownFrame()->frame.image();
    EXPECT_NEAR(qGray(picture.pixel(picture.width() / 2, picture.height() / 2)), 7 * 12 * 255.0 / 219, 3);
}

// However long the frame at a take's start and the few after it take to decode (here the clock
// moves on 1.5 s meanwhile), the take shows that frame first and its clock runs from there once
// they are composed: none of its start is lost or shown late.
TEST(MediaPlayer, aTakeHoldsItsClockUntilItsFirstFramesAreComposed)
{
    const LoadedAsset numbered = loaded(QStringLiteral("numbered.mp4"));
    struct Road
    {
        const char *name;
        std::function<void(MediaPlayer &, double)> start;
    };
    const QList<Road> roads {
        {"play after a seek",
         [](MediaPlayer &p, double at) {
             p.seek(at);
             p.play();
         }},
        {"seek while playing",
         [](MediaPlayer &p, double at) {
             p.play();
             p.seek(at);
         }},
        {"rebuild while playing",
         [&numbered](MediaPlayer &p, double at) {
             p.play();
             p.replaceItem(movieItem(numbered), at);
         }},
    };
    for (const Road &road : roads) {
        double now = 0;
        MediaPlayer player([&now] { return now; });
        player.replaceItem(movieItem(numbered), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.shownFrame().has_value(); }, kWait)) << road.name;
        road.start(player, 2.2);
        now += 1.5;
        EXPECT_DOUBLE_EQ(player.currentTime(), 2.2) << road.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.shownFrame()->time > 2; }, kWait)) << road.name;
        EXPECT_DOUBLE_EQ(player.shownFrame()->time, 2.2) << road.name;
        const QImage picture = player.shownFrame()->frame.image();
        EXPECT_NEAR(qGray(picture.pixel(picture.width() / 2, picture.height() / 2)), 7 * 22 * 255.0 / 219, 3)
            << road.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isStarting(); }, kWait)) << road.name;
        EXPECT_DOUBLE_EQ(player.currentTime(), 2.2) << road.name;
        now += 0.25;
        EXPECT_DOUBLE_EQ(player.currentTime(), 2.45) << road.name << ": the clock runs from the first frame";
        EXPECT_EQ(player.rate(), 1) << road.name;
    }
}

// A playing player shows each frame when its moment comes, on its own: waiting for the display
// tick would show it up to a tick late.
TEST(MediaPlayer, aPlayingPlayerShowsEachFrameAtItsMomentWithoutADisplayTick)
{
    double now = 0;
    MediaPlayer player([&now] { return now; });
    player.replaceItem(movieItem(loaded(QStringLiteral("numbered.mp4"))), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.shownFrame().has_value(); }, kWait));
    QList<double> shown;
    QObject::connect(&player, &MediaPlayer::frameShown, [&shown](double time) { shown << time; });
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isStarting(); }, kWait));
    for (int frame = 1; frame <= 4; ++frame) {
        now = frame * 0.1 + 0.01;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !shown.isEmpty() && shown.last() > frame * 0.1 - 0.05; }, kWait))
            << "frame " << frame;
    }
    ASSERT_EQ(shown.size(), 4);
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_NEAR(shown[i], (i + 1) * 0.1, 1e-6);
    EXPECT_EQ(player.droppedFrames(), 0);
}

TEST(ScrubPlayer, timesStayInsideTheFileAndHidingWinsOverACompletingSeek)
{
    PlayerController player;
    QList<bool> visible;
    player.onScrubOverlayVisible = [&](bool shown) { visible << shown; };
    const LoadedAsset numbered = loaded(QStringLiteral("numbered.mp4"));
    // numbered.mp4 has 30 frames at 10 fps, frame n with the video level 16 + 7 n: 7 n × 255 / 219
    // in full range.
    struct Case
    {
        double time;
        int frame;
    };
    for (const Case &c : {Case {-2, 0}, Case {1.55, 15}, Case {99, 29}}) {
        visible.clear();
        player.showScrubFrame(numbered, c.time);
        ASSERT_TRUE(QTest::qWaitFor([&] { return visible == QList<bool> {true}; }, kWait)) << c.time;
        const QImage &picture = player.scrubPlayer().picture();
        ASSERT_FALSE(picture.isNull());
        EXPECT_NEAR(qGray(picture.pixel(picture.width() / 2, picture.height() / 2)),
                    7 * c.frame * 255.0 / 219, 3)
            << c.time;
    }

    visible.clear();
    player.showScrubFrame(numbered, 0.5);
    player.hideScrubFrame();
    const LoadedAsset rotated = loaded(QStringLiteral("rotated.mp4"));
    player.showScrubFrame(rotated, 0.2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible.size() == 2; }, kWait));
    EXPECT_EQ(visible, (QList<bool> {false, true})) << "the first file's completion shows nothing";
    EXPECT_EQ(player.scrubPlayer().picture().size(), QSize(1080, 1920)) << "upright";

    visible.clear();
    const QImage before = player.scrubPlayer().picture();
    player.showScrubFrame(rotated, 0.4);
    player.hideScrubFrame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.scrubPlayer().picture() != before; }, kWait));
    EXPECT_EQ(visible, QList<bool> {false}) << "hidden during its seek, the scrub picture stays hidden";
}

TEST(CompositionValidator, findsWhatTheMediaFrameworkWouldAndDescribesTheLoad)
{
    PlayerItem item;
    item.composition.addTrack(av::TrackType::video);
    item.composition.addTrack(av::TrackType::audio);
    item.videoComposition.renderSize = QSizeF(1080, 0);
    const auto span = [](double start, double length) {
        return av::MediaTimeRange {av::MediaTime::fromSeconds(start), av::MediaTime::fromSeconds(length)};
    };
    const auto layerOf = [](int32_t trackID) {
        av::CompositorInstruction::Layer layer;
        layer.trackID = trackID;
        return layer;
    };
    item.videoComposition.instructions = {
        av::CompositorInstruction(span(0, 2), {layerOf(1)}, {}),
        av::CompositorInstruction(span(3, 0), {}, {}),
        av::CompositorInstruction(span(3, 2), {layerOf(7)}, {}),
    };
    EXPECT_EQ(CompositionValidator::findings(item, 5),
              (QStringList {QStringLiteral("Composition invalid: key renderSize"),
                            QStringLiteral("Composition invalid: empty time range 3.000-3.000"),
                            QStringLiteral("Composition invalid: instruction time range 3.000-5.000"),
                            QStringLiteral("Composition invalid: track 7 in instruction 3.000-5.000")}));
    EXPECT_EQ(CompositionValidator::loadLine(item, 5.9, false),
              QStringLiteral("Player load: 5 s, 3 instructions, composition 1:videx0 2:sounx0, valid=0"));
    EXPECT_TRUE(CompositionValidator::findings(PlayerItem {}, 0)
                    .contains(QStringLiteral("Composition invalid: empty time range 0.000-0.000")));
}

} // namespace
