#pragma once

// The sound sink on a sound device: a QAudioSink on the default output (48 kHz stereo float) pulls
// from the queue; the clock is what the device reports as processed. Run dry, the pull gives
// silence rather than nothing, so the device and the clock keep going.
//
// When the device stops with an error (the sound server went away) the sink becomes a null sink
// that starts where the device had got to, and stays one.
//
// Threads: main thread (the QAudioSink lives there and pulls there), but for the queue.

#include "platform/sound/NullSoundSink.h"

#include <QObject>

#include <memory>

class QAudioSink;
class QIODevice;

class DeviceSoundSink
    : public QObject
    , public SoundSink
{
public:
    // Nothing when there is no output device or it will not start.
    static std::unique_ptr<DeviceSoundSink> open(Clock clock);
    ~DeviceSoundSink() override;

    void start() override;
    void suspend() override;
    double playedSeconds() override;
    bool isDevice() const override { return !m_fallback; }

private:
    DeviceSoundSink(Clock clock);
    void deviceStopped();

    Clock m_clock;
    std::unique_ptr<QIODevice> m_pull;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<NullSoundSink> m_fallback;
    bool m_running = false;
    double m_played = 0;
};
