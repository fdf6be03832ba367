/*
 * Plays the queue through a QAudioSink that pulls from a QueueReader. open() starts the device
 * once to prove that it works and leaves it suspended for start(). After a device error,
 * deviceStopped() puts a NullSoundSink on the same queue and clock, and from then on start(),
 * suspend() and playedSeconds() go to that fallback. While there is no fallback, m_sink is set.
 */
#include "DeviceSoundSink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QLoggingCategory>
#include <QMediaDevices>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcSound, "vistrel.sound")

// What the device reads: the queue, silence where it runs dry.
class QueueReader : public QIODevice
{
public:
    explicit QueueReader(SoundQueue &queue)
        : m_queue(queue)
    {
    }
    bool isSequential() const override { return true; }
    // Claims there is something to read even when the queue is empty, since readData() can fill in
    // silence.
    qint64 bytesAvailable() const override { return 4096 + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        const qint64 frameBytes = SoundQueue::channels * qint64(sizeof(float));
        // Only whole frames are given: a request for 4100 bytes, at 8 a frame, gets 512 frames, or
        // 4096 bytes.
        const qint64 frames = size / frameBytes;
        m_queue.take(reinterpret_cast<float *>(data), frames);
        return frames * frameBytes;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    SoundQueue &m_queue;
};

QAudioFormat format()
{
    QAudioFormat made;
    made.setSampleRate(SoundQueue::sampleRate);
    made.setChannelCount(SoundQueue::channels);
    made.setChannelConfig(QAudioFormat::ChannelConfigStereo);
    made.setSampleFormat(QAudioFormat::Float);
    return made;
}

} // namespace

std::unique_ptr<DeviceSoundSink> DeviceSoundSink::open(Clock clock)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // The queue's format is fixed and nothing here converts it, so a device that does not take it
    // is passed over.
    if (device.isNull() || !device.isFormatSupported(format()))
        return nullptr;
    std::unique_ptr<DeviceSoundSink> sink(new DeviceSoundSink(std::move(clock)));
    sink->m_sink = std::make_unique<QAudioSink>(device, format());
    // About 100 ms in the device, so a swapped mix or a mute is heard at once.
    sink->m_sink->setBufferSize(SoundQueue::sampleRate / 10 * SoundQueue::channels
                                * qsizetype(sizeof(float)));
    // Reads from the sink's own queue. m_pull is declared before m_sink, so it is destroyed after
    // the device that reads from it.
    sink->m_pull = std::make_unique<QueueReader>(sink->m_queue);
    sink->m_pull->open(QIODevice::ReadOnly);
    sink->m_sink->start(sink->m_pull.get());
    if (sink->m_sink->error() != QAudio::NoError)
        return nullptr;
    sink->m_sink->suspend();
    // Connected after the trial start, whose failure open() reports by returning nothing. An
    // underrun is no reason to give up the device. The null check matters once deviceStopped() has
    // released m_sink.
    QObject::connect(sink->m_sink.get(), &QAudioSink::stateChanged, sink.get(), [raw = sink.get()] {
        if (raw->m_sink && raw->m_sink->error() != QAudio::NoError
            && raw->m_sink->error() != QAudio::UnderrunError)
            raw->deviceStopped();
    });
    return sink;
}

DeviceSoundSink::DeviceSoundSink(Clock clock)
    : m_clock(std::move(clock))
{
}

DeviceSoundSink::~DeviceSoundSink()
{
    if (m_sink)
        m_sink->stop();
}

void DeviceSoundSink::start()
{
    // Remembered so that a fallback made later knows whether to run.
    m_running = true;
    if (m_fallback)
        m_fallback->start();
    else
        m_sink->resume();
}

void DeviceSoundSink::suspend()
{
    m_running = false;
    if (m_fallback)
        m_fallback->suspend();
    else
        m_sink->suspend();
}

double DeviceSoundSink::playedSeconds()
{
    if (m_fallback)
        return m_fallback->playedSeconds();
    // The largest value seen is kept, so the clock holds still if the device reports less than
    // before.
    m_played = std::max(m_played, double(m_sink->processedUSecs()) / 1e6);
    return m_played;
}

// The null sink takes over from the device's position and state; the device is let go later, not
// inside its own signal.
void DeviceSoundSink::deviceStopped()
{
    qCWarning(lcSound, "Sound device stopped (error %d); playing on without sound", int(m_sink->error()));
    // A stopped device may report nothing processed: the position last read stands.
    m_fallback = std::make_unique<NullSoundSink>(
        m_clock, std::max(m_played, double(m_sink->processedUSecs()) / 1e6), &m_queue);
    // release() leaves m_sink null, which the signal handler and the destructor test for.
    m_sink.release()->deleteLater();
    // A sink suspended when the device failed stays suspended until the next start().
    if (m_running)
        m_fallback->start();
}
