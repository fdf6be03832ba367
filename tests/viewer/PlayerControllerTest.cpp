/*
 * Checks how the player controller keeps its playhead through seeks, loads and runs, and what it
 * reports on the way. Most tests replace the clock with a number they advance themselves and call
 * tick() by hand, so the results do not depend on the machine's speed. The playhead follows the
 * clock as soon as it is read, while reaching the end is reported only from a tick. The last test
 * alone uses the real display timer and needs the event loop to run.
 */
#include "viewer/PlayerController.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

// A player on a hand-driven clock, recording what it reports.
struct ClockedPlayer : testing::Test
{
    // Declared before the player, whose clock reads it, so that it is initialised first. Starting
    // at 100 keeps a raw clock reading apart from the time passed since play.
    double now = 100;
    PlayerController player {nullptr, [this] { return now; }};
    QList<bool> playing;
    int reachedEnd = 0;

    ClockedPlayer()
    {
        player.onPlayingChanged = [this](bool running) { playing << running; };
        player.onReachedEnd = [this] { ++reachedEnd; };
    }

    // Loads a build without tracks, so only its duration matters. Without `seekTo` the player
    // keeps its playhead, limited to the new duration.
    void loadSeconds(double duration, std::optional<double> seekTo = std::nullopt)
    {
        BuiltComposition built;
        built.duration = duration;
        player.load(built, seekTo);
    }
};

TEST_F(ClockedPlayer, SeeksClampToTheLoadedDuration)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double duration;
        double target;
        double playhead;
    };
    // A duration of 0 sets no upper limit, so 12 stays 12, but negative targets still become 0.
    // Infinity and NaN are ignored, not clamped, which leaves the 7 set just before.
    for (const Case &c : {Case {30, -3, 0}, Case {30, 45, 30}, Case {30, 12.5, 12.5}, Case {0, 12, 12},
                          Case {0, -1, 0}, Case {30, inf, 7}, Case {30, std::nan(""), 7}}) {
        loadSeconds(c.duration);
        player.seek(7);
        player.seek(c.target);
        EXPECT_EQ(player.currentTime(), c.playhead) << "duration " << c.duration << ", seek " << c.target;
    }
}

TEST_F(ClockedPlayer, AnUnloadedFreeRunGrowsWithoutLimitUntilStopped)
{
    player.seek(2);
    player.play();
    EXPECT_EQ(playing, QList<bool> {true});
    // The run began at 2, so 50 seconds later the playhead is at 52.
    now += 50;
    player.tick();
    EXPECT_EQ(player.currentTime(), 52);
    player.play(true, false);
    now += 1;
    EXPECT_EQ(player.currentTime(), 53) << "a second play does not restart the clock";
    player.stopFreeRun();
    now += 5;
    EXPECT_EQ(player.currentTime(), 53);
    EXPECT_EQ(playing, (QList<bool> {true, false}));
    EXPECT_FALSE(player.freeRunStart());
}

TEST_F(ClockedPlayer, ABoundedFreeRunStopsAtTheEndAndReportsItOnTheSameTick)
{
    loadSeconds(10, 9);
    player.play();
    now += 0.5;
    player.tick();
    EXPECT_EQ(reachedEnd, 0);
    // The clock would now give 9 + 3.5 = 12.5. The read is limited to 10 before any tick has
    // noticed the end, and a further tick must not report the end again.
    now += 3;
    EXPECT_EQ(player.currentTime(), 10) << "the clock never reads past the end";
    player.tick();
    EXPECT_EQ(reachedEnd, 1);
    EXPECT_EQ(playing, (QList<bool> {true, false}));
    EXPECT_EQ(player.currentTime(), 10);
    player.tick();
    EXPECT_EQ(reachedEnd, 1);
}

TEST_F(ClockedPlayer, PlayAtTheEndStartsOverButJustBeforeItPlaysOn)
{
    struct Case
    {
        double at;
        double startsFrom;
    };
    // A start 4 ms before the end counts as the end and goes back to 0, while 10 ms before it
    // plays on from there.
    for (const Case &c : {Case {29.996, 0}, Case {29.99, 29.99}, Case {30, 0}}) {
        player.stopFreeRun();
        loadSeconds(30, c.at);
        player.play();
        EXPECT_NEAR(player.currentTime(), c.startsFrom, 1e-9) << c.at;
    }
}

// Play asked for while a seek to the end is still in flight (as `seek end --play` does) starts over
// from 0 and goes on playing, as play at the end does.
TEST_F(ClockedPlayer, PlayRightAfterASeekToTheEndStartsOver)
{
    // The end exactly, a time within the tolerance before it, and one past it that is clamped to
    // 30. No events are processed between seek and play, so the seek cannot have completed yet.
    for (const double end : {30.0, 29.998, 45.0}) {
        player.pause();
        loadSeconds(30, 4);
        player.seek(end);
        player.play();
        EXPECT_TRUE(player.isPlaying()) << end;
        EXPECT_NEAR(player.currentTime(), 0, 1e-9) << end;
        EXPECT_EQ(reachedEnd, 0) << end;
    }
}

TEST_F(ClockedPlayer, AnUnboundedFreeRunRunsPastTheEnd)
{
    loadSeconds(10, 9);
    // The second argument lifts the limit at the end: the playhead reaches 9 + 5 = 14 and no end
    // is reported.
    player.play(true, true);
    now += 5;
    player.tick();
    EXPECT_EQ(player.currentTime(), 14);
    EXPECT_EQ(reachedEnd, 0);
    player.stopFreeRun(12);
    EXPECT_FALSE(player.freeRunStart());
    EXPECT_EQ(player.currentTime(), 9)
        << "with the free run over, the loaded item's own time is the playhead";
}

TEST_F(ClockedPlayer, LoadKeepsThePlayheadOrMovesItAndEndsAFreeRun)
{
    loadSeconds(30, 8);
    EXPECT_EQ(player.currentTime(), 8);
    loadSeconds(20);
    EXPECT_EQ(player.currentTime(), 8);
    loadSeconds(5);
    EXPECT_EQ(player.currentTime(), 5) << "a shorter build clamps the kept time";
    loadSeconds(30, -2);
    EXPECT_EQ(player.currentTime(), 0);
    loadSeconds(30, std::nan(""));
    EXPECT_EQ(player.currentTime(), 0) << "a seek time that is not a number counts as none";

    // With nothing loaded the seek to 3 is still remembered, and the next load takes it over. The
    // run then adds 2, and the load that ends it keeps the 5 it had reached.
    player.load(std::nullopt);
    player.seek(3);
    loadSeconds(30);
    player.play(true);
    now += 2;
    loadSeconds(30);
    EXPECT_EQ(player.currentTime(), 5);
    EXPECT_FALSE(player.freeRunStart()) << "a load ends the free run and does not play";
    EXPECT_EQ(playing, (QList<bool> {true, false}));
}

TEST_F(ClockedPlayer, AnUnboundedFreeRunGoesOnThroughALoadButNotASeekTarget)
{
    // Starting at the end of the item, the run is at 12 when the same length is loaded again. That
    // load neither clamps it to 10 nor restarts it, so one second later it reads 13. Only the load
    // with a target ends the run.
    loadSeconds(10, 10);
    player.play(true, true);
    now += 2;
    loadSeconds(10);
    now += 1;
    EXPECT_EQ(player.currentTime(), 13);
    EXPECT_EQ(playing, QList<bool> {true}) << "the run past the end never stopped";
    loadSeconds(10, 4);
    EXPECT_FALSE(player.freeRunStart());
    EXPECT_EQ(player.currentTime(), 4);
}

TEST_F(ClockedPlayer, LoadingNothingReturnsToZero)
{
    loadSeconds(30, 12);
    // The target of 5 is ignored, since there is no item to seek in.
    player.load(std::nullopt, 5);
    EXPECT_EQ(player.currentTime(), 0);
    EXPECT_EQ(player.duration(), 0);
}

TEST_F(ClockedPlayer, TickObserversAreCalledEveryFrameUntilRemoved)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    int firstCalls = 0;
    int secondCalls = 0;
    player.tickObservers.insert(first, [&] { ++firstCalls; });
    // Removes itself in the middle of a tick, so tick() has to cope with its observers changing
    // while it calls them.
    player.tickObservers.insert(second, [&] {
        ++secondCalls;
        player.tickObservers.remove(second);
    });
    player.tick();
    player.tick();
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 1) << "an observer may remove itself while being called";
}

// Ten ticks on their own clock: between 10 and 80 a second, the rate a 16 ms timer keeps on a
// loaded machine.
TEST(PlayerController, TheDisplayTimerTicksAboutSixtyTimesASecond)
{
    PlayerController player;
    QList<qint64> ticks;
    QElapsedTimer clock;
    clock.start();
    player.tickObservers.insert(QUuid::createUuid(), [&] { ticks.append(clock.elapsed()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 10; }, 60000));
    // Measured from the first tick, so the time the timer takes to start does not count. Nine
    // intervals of 16 ms are 144 ms; the bounds are 112 and 900 ms.
    const qint64 nineIntervals = ticks[9] - ticks[0];
    EXPECT_GE(nineIntervals, 9 * 1000 / 80);
    EXPECT_LE(nineIntervals, 9 * 1000 / 10);
}

} // namespace
