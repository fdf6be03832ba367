#pragma once

// The sound sink without a device: while started it takes the queued sound at 48 kHz on a
// monotonic clock, as a device would, and keeps what it took (volume applied) for whoever wants
// to hear it once asked to (tests read it; a program without a sound server has no use for it and
// keeps nothing). Taking happens when the clock is read, in whole frames up to the clock's time.
//
// Threads: main thread, but for the queue (see SoundSink.h).

#include "platform/sound/SoundSink.h"

#include <QList>

class NullSoundSink : public SoundSink
{
public:
    // `startAt`: seconds already played, and `from`: the queue to take from instead of its own, for
    // a sink that takes over from a device.
    explicit NullSoundSink(Clock clock, double startAt = 0, SoundQueue *from = nullptr);

    void start() override;
    void suspend() override;
    double playedSeconds() override;
    bool isDevice() const override { return false; }

    // From now on keeps what it takes, for `received()`.
    void keepReceived() { m_keeping = true; }
    // Interleaved stereo frames taken since `keepReceived()`: the newest of them, at least `keptFrames`.
    const QList<float> &received();
    qint64 receivedFrames() const { return m_played; }

    static constexpr qsizetype keptFrames = 70 * SoundQueue::sampleRate;

private:
    void catchUp();
    void take(qsizetype count);

    Clock m_clock;
    SoundQueue &m_from;
    qint64 m_played = 0;
    double m_startedAt = 0;
    qint64 m_playedAtStart = 0;
    bool m_running = false;
    bool m_keeping = false;
    QList<float> m_received;
};
