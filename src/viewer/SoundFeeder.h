#pragma once

// The player's sound worker: reads the item's mixed sound (MixedAudioReader) from a composition
// time on and keeps about 100 ms of it queued ahead of the sink, in 10 ms blocks, so a swapped mix
// or a mute is heard within that much. The sink's clock paces it; it never runs further ahead.
//
// Threads: the operations are called on one thread (the main thread); reading and decoding run on
// the feeder's own thread. start and stop drop what is queued; a block read for an earlier order
// is never written after a newer one (the order's generation is checked under the lock that the
// queue is written under). The destructor stops the thread and waits for it.
// Failure: a source that cannot be read ends the reading and is reported through onFailed, on the
// feeder's thread; the sink then plays silence.

#include "platform/av/composition/AudioMix.h"
#include "platform/av/composition/Composition.h"
#include "platform/sound/SoundQueue.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class SoundFeeder
{
public:
    explicit SoundFeeder(SoundQueue &queue);
    ~SoundFeeder();
    SoundFeeder(const SoundFeeder &) = delete;
    SoundFeeder &operator=(const SoundFeeder &) = delete;

    // Reads `composition` with `mix` from `from` to `until` (seconds) into the queue, which is
    // emptied first.
    void start(const av::Composition &composition, const std::optional<av::AudioMix> &mix, double from,
               double until);
    // Stops reading and empties the queue.
    void stop();
    // The blocks read from now on take their volumes from `mix`.
    void setMix(const std::optional<av::AudioMix> &mix);

    // Called on the feeder's thread with the error's sentence.
    std::function<void(const QString &)> onFailed;

    static constexpr int blockFrames = SoundQueue::sampleRate / 100;
    static constexpr int aheadFrames = SoundQueue::sampleRate / 10;

private:
    struct Order;
    struct Reading;
    void run();
    void feed(Reading &reading);

    SoundQueue &m_queue;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::unique_ptr<Order> m_order;
    std::optional<std::optional<av::AudioMix>> m_mix;
    quint64 m_generation = 0;
    bool m_quit = false;
    std::thread m_thread;
};
