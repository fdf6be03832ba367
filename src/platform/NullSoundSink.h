#pragma once

// The sound sink without a device: while started it takes the queued sound at 48 kHz on a
// monotonic clock, as a device would, and keeps what it took (volume applied) for whoever wants
// to hear it: tests and the benchmark read it. Taking happens when the clock is read, in whole
// frames up to the clock's time.
//
// Threads: main thread, but for the queue (see SoundSink.h).

#include "SoundSink.h"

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

    // Interleaved stereo frames taken so far: the newest of them, at least `keptFrames`.
    const QList<float> &received();
    qint64 receivedFrames() const { return m_played; }

    static constexpr qsizetype keptFrames = 70 * SoundQueue::sampleRate;

private:
    void catchUp();

    Clock m_clock;
    SoundQueue &m_from;
    qint64 m_played = 0;
    double m_startedAt = 0;
    qint64 m_playedAtStart = 0;
    bool m_running = false;
    QList<float> m_received;
};
