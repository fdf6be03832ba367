/*
 * Records from an audio device on a thread of its own. DeviceSoundInput stays with the caller and
 * runs the thread; DeviceCapture lives on that thread, owns the QAudioSource and calls the
 * callbacks there. The two meet only in blocking queued calls: begin() when starting, end() when
 * stopping. The thread's event loop must therefore be running for both.
 */
#include "DeviceSoundInput.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>

#include <optional>

namespace {

std::optional<SoundInputFormat::Sample> sampleOf(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8:
        return SoundInputFormat::Sample::u8;
    case QAudioFormat::Int16:
        return SoundInputFormat::Sample::s16;
    case QAudioFormat::Int32:
        return SoundInputFormat::Sample::s32;
    case QAudioFormat::Float:
        return SoundInputFormat::Sample::f32;
    default:
        return std::nullopt;
    }
}

} // namespace

// Lives on the capture thread: owns the source and cuts what it reads into whole buffers.
class DeviceCapture : public QObject
{
public:
    DeviceCapture(QAudioDevice device, SoundInputFormat format, SoundInput::OnBuffer onBuffer,
                  SoundInput::OnEnded onEnded)
        : m_device(std::move(device))
        , m_format(format)
        , m_onBuffer(std::move(onBuffer))
        , m_onEnded(std::move(onEnded))
    {
    }

    // Runs on the capture thread, so that the source is created on the thread that serves it.
    bool begin()
    {
        m_source = std::make_unique<QAudioSource>(m_device, m_device.preferredFormat());
        QIODevice *io = m_source->start();
        // The caller learns of a failed start from the return value; onEnded is not used for it,
        // as the signal is connected later.
        if (!io || m_source->error() != QAudio::NoError)
            return false;
        connect(io, &QIODevice::readyRead, this, [this, io] { take(io->readAll()); });
        connect(m_source.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
            // A stop without an error is no loss of the device, and m_ended keeps onEnded to a
            // single call.
            if (state == QAudio::StoppedState && m_source->error() != QAudio::NoError && !m_ended) {
                m_ended = true;
                m_onEnded();
            }
        });
        return true;
    }

    void end()
    {
        // Set before the source goes, so a state change during its teardown is not reported as a
        // lost device.
        m_ended = true;
        m_source.reset();
    }

private:
    // Cuts whatever size the device delivers into equal buffers and keeps the rest for the next
    // call. With 4096-byte buffers, 10000 pending bytes give two and leave 1808.
    void take(const QByteArray &bytes)
    {
        m_pending.append(bytes);
        const qsizetype whole = qsizetype(SoundInput::framesPerBuffer) * m_format.bytesPerFrame();
        qsizetype at = 0;
        for (; m_pending.size() - at >= whole; at += whole) {
            SoundInputBuffer buffer;
            buffer.frames = SoundInput::framesPerBuffer;
            buffer.channels = m_format.channels;
            buffer.raw = m_pending.mid(at, whole);
            buffer.samples = m_format.toFloat(buffer.raw);
            m_onBuffer(buffer);
        }
        // Removed once after the loop, so the remaining bytes are not moved for each buffer.
        m_pending.remove(0, at);
    }

    QAudioDevice m_device;
    SoundInputFormat m_format;
    SoundInput::OnBuffer m_onBuffer;
    SoundInput::OnEnded m_onEnded;
    std::unique_ptr<QAudioSource> m_source;
    QByteArray m_pending;
    bool m_ended = false;
};

std::unique_ptr<DeviceSoundInput> DeviceSoundInput::open(const QAudioDevice &device)
{
    const QAudioFormat preferred = device.preferredFormat();
    const std::optional<SoundInputFormat::Sample> sample = sampleOf(preferred.sampleFormat());
    // The fallback sample type only fills the struct; a device with no matching type is refused
    // just below.
    const SoundInputFormat format {preferred.sampleRate(), preferred.channelCount(),
                                   sample.value_or(SoundInputFormat::Sample::f32)};
    if (!sample || !format.isUsable())
        return nullptr;
    return std::unique_ptr<DeviceSoundInput>(new DeviceSoundInput(device, format));
}

DeviceSoundInput::DeviceSoundInput(const QAudioDevice &device, SoundInputFormat format)
    : m_device(device)
    , m_format(format)
{
}

DeviceSoundInput::~DeviceSoundInput()
{
    stop();
}

Result<void> DeviceSoundInput::start(OnBuffer onBuffer, OnEnded onEnded)
{
    stop();
    // Started before the blocking call below, which would otherwise wait forever for an event
    // loop.
    m_thread.start();
    m_capture = new DeviceCapture(m_device, m_format, std::move(onBuffer), std::move(onEnded));
    // Works only because the capture was made without a parent; Qt does not move an object that
    // has one.
    m_capture->moveToThread(&m_thread);
    bool started = false;
    // Blocking keeps `started` alive until the lambda has written it.
    QMetaObject::invokeMethod(
        m_capture, [this, &started] { started = m_capture->begin(); }, Qt::BlockingQueuedConnection);
    if (started)
        return {};
    // Also undoes a failed start: it ends the capture, the thread and the object.
    stop();
    return Error {QStringLiteral("The microphone “%1” could not be started.").arg(m_device.description())};
}

// Does nothing when not started. Must not be called from onBuffer or onEnded: they run on the
// capture thread, and a blocking call to one's own thread deadlocks.
void DeviceSoundInput::stop()
{
    if (!m_capture)
        return;
    // The source must be destroyed on its own thread, and before quit() ends the loop that would
    // run this call.
    QMetaObject::invokeMethod(
        m_capture, [capture = m_capture] { capture->end(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // The thread has finished, so nothing of the capture runs any more.
    delete m_capture;
    m_capture = nullptr;
}
