#pragma once

// The frames of a playing item, asked of the compositor ahead of the clock into a small bounded
// queue. Frame k covers [k × frame duration, (k + 1) × frame duration). On each display tick the
// frame whose interval holds the clock is shown once it is composed; a frame whose interval has
// passed is dropped and counted, composed or not: playback never waits for a frame.
//
// Threads: main thread; the compositor composes on its own threads and the futures are only
// polled, never waited on.

#include "platform/av/pictures/OutputFrame.h"
#include "platform/av/time/MediaTime.h"

#include <QFuture>

#include <deque>
#include <functional>
#include <optional>

class FramesAhead
{
public:
    using Request = std::function<QFuture<Result<av::OutputFrame>>(const av::MediaTime &)>;

    struct Ready
    {
        av::MediaTime time;
        Result<av::OutputFrame> frame;
    };

    // How many frames are asked for ahead of the clock.
    static constexpr int depth = 6;

    // Forgets every frame asked for; the next frame asked for is the one after the frame at `time`.
    void restart(double time);
    // The clock reads `time`: drops the frames that are late, returns the frame to show now if it
    // was composed since the last call, and asks `request` for frames up to `duration`.
    std::optional<Ready> advance(double time, double duration, const av::MediaTime &frameDuration,
                                 const Request &request);
    // Whether the first `count` frames asked for (all of them, when fewer are) are composed.
    bool readyAhead(int count) const;
    qint64 dropped() const { return m_dropped; }
    // When the frame after the one whose interval holds `time` is due.
    double nextMoment(double time) const { return double(frameAt(time) + 1) * m_frameSeconds; }

private:
    // The frame whose interval holds `time`.
    qint64 frameAt(double time) const;

    struct Pending
    {
        qint64 index = 0;
        QFuture<Result<av::OutputFrame>> frame;
    };

    std::deque<Pending> m_pending;
    qint64 m_next = 0;
    qint64 m_dropped = 0;
    double m_frameSeconds = 1.0 / 30;
};
