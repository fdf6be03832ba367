// The frames a playing item asks for ahead of the clock: a restart at a frame's start, however the
// time was reached, asks first for the frame after it, and a clock that stops in each frame in turn
// shows every frame without dropping one.
#include "viewer/FramesAhead.h"

#include <QFuture>
#include <QPromise>

#include <memory>

#include <gtest/gtest.h>

namespace {

const av::MediaTime kFrame(1, 30);

struct Asked
{
    QList<qint64> frames;

    FramesAhead::Request request()
    {
        return [this](const av::MediaTime &at) {
            frames << at.value() * 30 / at.timescale();
            return QtFuture::makeReadyFuture(Result<av::OutputFrame>(av::OutputFrame {}));
        };
    }
};

TEST(FramesAhead, aRestartOnAFramesStartAsksForTheFrameAfterIt)
{
    struct Case
    {
        const char *how;
        double time;
        qint64 frame;
    };
    const Case cases[] = {
        {"a cut two frames back", 80 * (1.0 / 30) - 2 * (1.0 / 30), 78},
        {"ten steps of a frame",
         [] {
             double t = 0;
             for (int i = 0; i < 10; ++i)
                 t += 1.0 / 30;
             return t;
         }(),
         10},
        {"tenths", 0.1 + 0.2, 9},
        {"inside a frame", 2.61, 78},
    };
    for (const Case &c : cases) {
        FramesAhead frames;
        Asked asked;
        frames.restart(c.time);
        frames.advance(c.time, 10, kFrame, asked.request());
        ASSERT_FALSE(asked.frames.isEmpty()) << c.how;
        EXPECT_EQ(asked.frames.first(), c.frame + 1) << c.how;
        EXPECT_EQ(frames.dropped(), 0) << c.how;
    }
}

TEST(FramesAhead, aClockThatStopsInEveryFrameShowsThemAll)
{
    FramesAhead frames;
    Asked asked;
    const double start = 80 * (1.0 / 30) - 2 * (1.0 / 30);
    frames.restart(start);
    QList<qint64> shown;
    for (int step = 0; step <= 12; ++step) {
        const double time = start + step * (1.0 / 30);
        for (int tick = 0; tick < 2; ++tick) {
            if (const std::optional<FramesAhead::Ready> ready
                = frames.advance(time, 10, kFrame, asked.request()))
                shown << ready->time.value() * 30 / ready->time.timescale();
        }
    }
    QList<qint64> expected;
    for (qint64 frame = 79; frame <= 90; ++frame)
        expected << frame;
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(frames.dropped(), 0);
}

} // namespace

// A take's clock waits for the first frames asked for: ready once each of them is composed,
// whatever comes after, and once all are when fewer were asked for (near the end).
TEST(FramesAhead, theFramesAheadAreReadyOnceTheFirstOnesAreComposed)
{
    struct Case
    {
        const char *how;
        double duration;
        QList<int> unfinished; // positions among the frames asked for
        bool ready;
    };
    const Case cases[] = {
        {"all composed", 10, {}, true},
        {"the first not yet", 10, {0}, false},
        {"the third not yet", 10, {2}, false},
        {"only one past those waited for", 10, {3, 5}, true},
        {"two asked near the end, both composed", 2.7 + 2.5 / 30, {}, true},
        {"two asked near the end, the last not yet", 2.7 + 2.5 / 30, {1}, false},
    };
    for (const Case &c : cases) {
        FramesAhead frames;
        QList<std::shared_ptr<QPromise<Result<av::OutputFrame>>>> promises;
        int asked = 0;
        const FramesAhead::Request request = [&](const av::MediaTime &) {
            auto promise = std::make_shared<QPromise<Result<av::OutputFrame>>>();
            promises << promise;
            QFuture<Result<av::OutputFrame>> future = promise->future();
            promise->start();
            if (!c.unfinished.contains(asked++)) {
                promise->addResult(Result<av::OutputFrame>(av::OutputFrame {}));
                promise->finish();
            }
            return future;
        };
        frames.restart(2.7);
        frames.advance(2.7, c.duration, kFrame, request);
        EXPECT_EQ(frames.readyAhead(3), c.ready) << c.how;
        for (const auto &promise : promises)
            promise->finish();
    }
}
