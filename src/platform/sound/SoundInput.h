#pragma once

// One open microphone, or the test input that stands in for one (SoundInputs.h says how each is
// chosen). A started input delivers its sound in buffers of 1024 frames on a capture thread of its
// own, at the pace the sound arrives, until it is stopped or the device goes away.
//
// Each buffer carries the frames twice: as the input encodes them (for a file that keeps the
// input's own sample format) and as interleaved floats (for levels), full scale at 1.
//
// Threads: start() and stop() on the thread that owns the input; the callbacks on the capture
// thread, never after stop() has returned. Failure: start() says why it could not start; a device
// that goes away during capture calls onEnded once and delivers nothing more.

#include "model/Result.h"

#include <QByteArray>

#include <functional>
#include <vector>

struct SoundInputFormat
{
    enum class Sample { u8, s16, s32, f32 };

    int sampleRate = 0;
    int channels = 0;
    Sample sample = Sample::f32;

    int bytesPerSample() const;
    int bytesPerFrame() const { return bytesPerSample() * channels; }
    bool isUsable() const { return sampleRate > 0 && channels > 0; }
    // The frames of `raw` as interleaved floats, full scale at 1.
    std::vector<float> toFloat(const QByteArray &raw) const;
};

struct SoundInputBuffer
{
    int frames = 0;
    int channels = 0;
    QByteArray raw;
    std::vector<float> samples;
};

class SoundInput
{
public:
    static constexpr int framesPerBuffer = 1024;
    using OnBuffer = std::function<void(const SoundInputBuffer &)>;
    using OnEnded = std::function<void()>;

    virtual ~SoundInput() = default;

    virtual SoundInputFormat format() const = 0;
    virtual Result<void> start(OnBuffer onBuffer, OnEnded onEnded) = 0;
    // Waits until no callback runs any more; stopping a stopped input does nothing.
    virtual void stop() = 0;
};
