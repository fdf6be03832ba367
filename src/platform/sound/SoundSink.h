#pragma once

// Where the player's sound is heard, and the player's master clock: the seconds of sound the sink
// has played. Two kinds: a sound device through Qt Multimedia (DeviceSoundSink, in the module of
// SoundDevices.h), and, where there
// is none (a server, CI), the null sink, which takes the sound at its real rate on a monotonic
// clock, so the clock, mute and mix behave the same. When a device goes away while it plays, its
// sink carries on as a null sink from where the device had got to; the clock never jumps back.
//
// Threads: made, started, suspended and read for the clock on the main thread; the queue takes
// sound from any thread (the player's sound worker).
// Failure: a device that will not start gives a null sink; nothing here reports an error.

#include "platform/sound/SoundQueue.h"

#include <functional>
#include <memory>

class SoundSink
{
public:
    // Monotonic seconds.
    using Clock = std::function<double()>;

    virtual ~SoundSink() = default;

    // Starts or resumes taking sound from the queue.
    virtual void start() = 0;
    // Stops taking sound; the clock stands still until the next start.
    virtual void suspend() = 0;
    // Seconds of sound played since the sink was made, silence included.
    virtual double playedSeconds() = 0;
    // Whether a sound device plays the sound now.
    virtual bool isDevice() const = 0;

    SoundQueue &queue() { return m_queue; }

    // A device sink on the default output when there is one and it starts, else a null sink on
    // `clock`.
    static std::unique_ptr<SoundSink> open(Clock clock);

protected:
    SoundQueue m_queue;
};
