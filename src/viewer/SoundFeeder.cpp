/*
 * Runs a thread that turns the latest order into queued sound. The caller's side leaves an order,
 * a mix or a raised generation under m_lock and wakes run(), which takes them out, unlocks, builds
 * the reader and calls feed() to fill the queue. The Reading needs no lock because only the thread
 * uses it. A newer start() or stop() shows as a changed generation, checked in run() and again
 * before a block is written.
 */
#include "SoundFeeder.h"

#include "platform/av/reading/MixedAudioReader.h"

#include <chrono>
#include <vector>

struct SoundFeeder::Order
{
    av::Composition composition;
    std::optional<av::AudioMix> mix;
    double from = 0;
    double until = 0;
};

// What the thread reads now: the reader of the latest order and that order's generation.
struct SoundFeeder::Reading
{
    std::unique_ptr<av::MixedAudioReader> reader;
    quint64 generation = 0;
    std::vector<float> interleaved;
};

// The thread starts in the initialiser list, so m_thread has to stay the last member: run() uses
// the others at once.
SoundFeeder::SoundFeeder(SoundQueue &queue)
    : m_queue(queue)
    , m_thread([this] { run(); })
{
}

SoundFeeder::~SoundFeeder()
{
    {
        const std::lock_guard hold(m_lock);
        // Set under the lock, so the thread cannot test the flag, miss the wake-up and then sleep.
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void SoundFeeder::start(const av::Composition &composition, const std::optional<av::AudioMix> &mix,
                        double from, double until)
{
    {
        const std::lock_guard hold(m_lock);
        m_order = std::make_unique<Order>(Order {composition, mix, from, until});
        // The order carries its own mix, so an older swap still waiting must not be laid over it.
        m_mix.reset();
        ++m_generation;
        m_queue.flush();
    }
    m_wake.notify_all();
}

void SoundFeeder::stop()
{
    {
        const std::lock_guard hold(m_lock);
        m_order.reset();
        m_mix.reset();
        ++m_generation;
        m_queue.flush();
    }
    m_wake.notify_all();
}

void SoundFeeder::setMix(const std::optional<av::AudioMix> &mix)
{
    {
        const std::lock_guard hold(m_lock);
        // An order not yet taken gets the mix itself; otherwise the mix waits for the running
        // reader. Nothing is flushed, so blocks already queued keep their old levels.
        if (m_order)
            m_order->mix = mix;
        else
            m_mix = mix;
    }
    m_wake.notify_all();
}

void SoundFeeder::run()
{
    Reading reading;
    std::unique_lock hold(m_lock);
    while (!m_quit) {
        // The sink drains on its own clock, so a reader that is ahead looks again every few ms.
        const auto wanted = [&] { return m_quit || m_order || m_mix || m_generation != reading.generation; };
        if (reading.reader)
            m_wake.wait_for(hold, std::chrono::milliseconds(4), wanted);
        else
            m_wake.wait(hold, wanted);
        if (m_quit)
            return;
        if (m_generation != reading.generation) {
            reading.reader.reset();
            reading.generation = m_generation;
        }
        std::unique_ptr<Order> order = std::move(m_order);
        // The outer optional says whether a swap is waiting, the inner one whether there is a mix
        // at all.
        std::optional<std::optional<av::AudioMix>> mix = std::exchange(m_mix, std::nullopt);
        hold.unlock();
        if (order) {
            const av::MediaTime from = av::MediaTime::compositionTime(order->from);
            // An end before the start becomes an empty range, not a negative one.
            const av::MediaTime until = av::MediaTime::compositionTime(std::max(order->until, order->from));
            reading.reader = std::make_unique<av::MixedAudioReader>(std::move(order->composition), order->mix,
                                                                    av::MediaTimeRange {from, until - from});
        }
        if (mix && reading.reader)
            reading.reader->setMix(*mix);
        feed(reading);
        hold.lock();
    }
}

// Reads blocks until the queue holds enough; written only while no newer order came in.
void SoundFeeder::feed(Reading &reading)
{
    while (reading.reader && m_queue.queuedFrames() < aheadFrames) {
        Result<av::Frame> block = reading.reader->next(blockFrames);
        if (!block) {
            reading.reader.reset();
            if (onFailed)
                onFailed(block.error().message);
            return;
        }
        if (!block.value()) {
            reading.reader.reset();
            const std::lock_guard hold(m_lock);
            // The end is marked only for the current order; otherwise it would close the queue
            // just flushed for a newer one.
            if (m_generation == reading.generation && !m_order)
                m_queue.finish();
            return;
        }
        const AVFrame &frame = *block.value();
        reading.interleaved.resize(size_t(frame.nb_samples) * SoundQueue::channels);
        const auto *left = reinterpret_cast<const float *>(frame.data[0]);
        const auto *right = reinterpret_cast<const float *>(frame.data[1]);
        // The two float planes are woven into left-right pairs: sample 3 goes to places 6 and 7.
        for (int i = 0; i < frame.nb_samples; ++i) {
            reading.interleaved[2 * size_t(i)] = left[i];
            reading.interleaved[2 * size_t(i) + 1] = right[i];
        }
        const std::lock_guard hold(m_lock);
        // start() and stop() raise the generation and flush under this same lock, so a block that
        // passes here is still current; an outdated one is dropped.
        if (m_generation != reading.generation || m_order)
            return;
        m_queue.write(reading.interleaved.data(), frame.nb_samples);
        // A mix swapped meanwhile is taken from the next block on, not after the queue is full
        // again: a drained sink would otherwise hear the old levels for twice the queue's length.
        if (m_mix)
            return;
    }
}
