/*
 * Plays a generated tone or a WAV file as if it were a microphone. open() loads all the frames up
 * front, and start() launches a thread whose run() loop waits for each buffer's due time, cuts the
 * buffer with nextBuffer() and hands it to the callback. stop() wakes that wait through the
 * condition variable and joins the thread.
 */
#include "platform/sound/TestSoundInput.h"

#include "platform/sound/WavFile.h"

#include <QFileInfo>

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

constexpr int kToneRate = 48000;
constexpr double kToneFrequency = 440;

// One second of the tone: 440 whole periods, so it repeats without a seam.
QByteArray toneSecond()
{
    // Left uninitialized because the loop below writes every sample.
    QByteArray bytes(kToneRate * qsizetype(sizeof(float)), Qt::Uninitialized);
    auto *samples = reinterpret_cast<float *>(bytes.data());
    for (int i = 0; i < kToneRate; ++i)
        samples[i] = float(0.5 * std::sin(2 * std::numbers::pi * kToneFrequency * i / kToneRate));
    return bytes;
}

} // namespace

std::unique_ptr<TestSoundInput> TestSoundInput::open(const QString &source)
{
    if (source == QLatin1String("tone")) {
        const SoundInputFormat format {kToneRate, 1, SoundInputFormat::Sample::f32};
        return std::unique_ptr<TestSoundInput>(new TestSoundInput(format, toneSecond(), true));
    }
    std::optional<WavFile> wav = WavFile::read(source);
    if (!wav)
        return nullptr;
    return std::unique_ptr<TestSoundInput>(new TestSoundInput(wav->format, wav->frames, false));
}

QString TestSoundInput::nameOf(const QString &source)
{
    if (source == QLatin1String("tone"))
        return QStringLiteral("Test input: 440 Hz tone");
    return QStringLiteral("Test input: ") + QFileInfo(source).fileName();
}

TestSoundInput::TestSoundInput(SoundInputFormat format, QByteArray frames, bool endless)
    : m_format(format)
    , m_frames(std::move(frames))
    , m_endless(endless)
{
}

TestSoundInput::~TestSoundInput()
{
    stop();
}

Result<void> TestSoundInput::start(OnBuffer onBuffer, OnEnded onEnded)
{
    // A std::thread that is still joinable must not be assigned over, so an earlier run is joined
    // first, even one that ended by itself.
    stop();
    m_stopping = false;
    m_thread = std::thread(
        [this, onBuffer = std::move(onBuffer), onEnded = std::move(onEnded)] { run(onBuffer, onEnded); });
    return {};
}

// Joins the thread that runs the callbacks, so it must not be called from inside one.
void TestSoundInput::stop()
{
    if (!m_thread.joinable())
        return;
    {
        // Set under the mutex so that the change cannot fall between the waiter's check and its
        // sleep, which would lose the wake-up.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

// Returns a full buffer, a shorter one at the end of a file, then an empty one, which run() takes
// as the end. The emptiness test in the loop keeps an endless input without frames from spinning.
QByteArray TestSoundInput::nextBuffer()
{
    const qsizetype wanted = qsizetype(framesPerBuffer) * m_format.bytesPerFrame();
    QByteArray out;
    while (out.size() < wanted && !m_frames.isEmpty()) {
        if (m_position >= m_frames.size()) {
            if (!m_endless)
                break;
            m_position = 0;
        }
        // The tone holds 192000 bytes. With 4096-byte buffers the 47th finds 3584 left, takes
        // them, and the next pass takes 512 from the start.
        const qsizetype take = std::min(wanted - out.size(), m_frames.size() - m_position);
        out.append(m_frames.constData() + m_position, take);
        m_position += take;
    }
    return out;
}

void TestSoundInput::run(OnBuffer onBuffer, OnEnded onEnded)
{
    using Clock = std::chrono::steady_clock;
    // 1024 frames at 48000 Hz give about 21.3 ms.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(framesPerBuffer) / m_format.sampleRate));
    Clock::time_point due = Clock::now() + period;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // Returns true only when stopping; a timeout means the next buffer is due. A stop ends
            // the run without calling onEnded.
            if (m_wake.wait_until(lock, due, [this] { return m_stopping; }))
                return;
        }
        // Counted from the last due time, not from now, so time spent in the callback does not add
        // up to drift.
        due += period;
        SoundInputBuffer buffer;
        buffer.raw = nextBuffer();
        if (buffer.raw.isEmpty()) {
            onEnded();
            return;
        }
        buffer.channels = m_format.channels;
        // Taken from the bytes really delivered, as a file's last buffer may be short.
        buffer.frames = int(buffer.raw.size() / m_format.bytesPerFrame());
        buffer.samples = m_format.toFloat(buffer.raw);
        onBuffer(buffer);
    }
}
