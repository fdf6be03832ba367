/*
 * Checks the path from sound buffers to the level display: peaks are binned in fixed steps of
 * time, the monitor smooths them into one level, and the inputs are listed and looked up. The
 * binner and the smoothing are fed made-up buffers and peaks, so their results are exact. The
 * listening and listing tests choose test inputs through an environment variable, which has to be
 * set before the monitor starts or the list is read.
 */
#include "viewer/AudioInputs.h"
#include "viewer/InputMonitor.h"
#include "viewer/InputPeakBinner.h"

#include "fixtures/MediaFixtures.h"
#include "fixtures/ScopedVariable.h"
#include "platform/sound/TestSoundInput.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Samples are interleaved, so channel c of frame f is at f * channels + c.
SoundInputBuffer constantBuffer(int frames, int channels, float value)
{
    SoundInputBuffer buffer;
    buffer.frames = frames;
    buffer.channels = channels;
    buffer.samples.assign(size_t(frames * channels), value);
    return buffer;
}

TEST(InputPeakBinner, binsTwentyMillisecondsCarriedAcrossBuffers)
{
    struct Row
    {
        double rate;
        int framesPerBin;
        QList<qsizetype> binsPerBuffer;
    };
    // At 44100 a bin is 882 frames and each buffer leaves 142 over. Seven buffers make 7168
    // frames, enough for 8 bins where six made only 6, so the seventh yields two. Rates too low
    // for a whole frame per bin, zero included, use one frame.
    const Row rows[] = {
        {48000, 960, {1, 1, 1, 1}},
        {44100, 882, {1, 1, 1, 1, 1, 1, 2, 1}},
        {40, 1, {1024}},
        {0, 1, {1024}},
    };
    for (const Row &row : rows) {
        InputPeakBinner binner(row.rate);
        EXPECT_EQ(binner.framesPerBin(), row.framesPerBin) << row.rate;
        QList<qsizetype> counts;
        for (qsizetype i = 0; i < row.binsPerBuffer.size(); ++i)
            counts << binner.add(constantBuffer(1024, 2, 0.25f)).bins.size();
        EXPECT_EQ(counts, row.binsPerBuffer) << row.rate;
    }
}

TEST(InputPeakBinner, aBinHoldsItsLoudestFrameOverEveryChannelAtMostOne)
{
    InputPeakBinner binner(48000);
    SoundInputBuffer buffer = constantBuffer(1024, 2, 0.1f);
    // Frame 959 is the last of the first bin, and frame 1000 falls in the second, which this
    // buffer leaves unfinished. The buffer's peak already counts it; its bin comes with the next
    // buffer, although that one is silent.
    buffer.samples[2 * 959 + 1] = -0.8f;
    buffer.samples[2 * 1000] = 3.0f;
    const InputPeakBinner::Levels first = binner.add(buffer);
    EXPECT_EQ(first.peak, 1.0f);
    EXPECT_EQ(first.bins, QList<float>({0.8f}));
    const InputPeakBinner::Levels second = binner.add(constantBuffer(1024, 2, 0.0f));
    EXPECT_EQ(second.peak, 0.0f);
    EXPECT_EQ(second.bins, QList<float>({1.0f}));
    EXPECT_EQ(peakOf(constantBuffer(0, 1, 0)), 0.0f);
}

TEST(InputMonitor, levelRisesAtOnceAndFallsByAPortionPerBuffer)
{
    InputMonitor monitor;
    QList<float> levels;
    for (float peak : {0.5f, 1.0f, 0.0f, 0.0f, 0.2f})
        monitor.push(peak), levels << monitor.level();
    const float third = 0.85f;
    const float fourth = third * 0.85f;
    // A lower peak is blended as 0.15 of the peak plus 0.85 of the old level: 1.0 falls to 0.85,
    // then 0.7225, and a peak of 0.2 gives about 0.644.
    EXPECT_EQ(levels, QList<float>({0.5f, 1.0f, third, fourth, 0.2f * 0.15f + fourth * 0.85f}));
    monitor.push(monitor.level());
    EXPECT_EQ(monitor.level(), levels.last() * 0.15f + levels.last() * 0.85f);
}

TEST(InputMonitor, listensToOneInputUntilStopped)
{
    const fixtures::ScopedVariable input(TestSoundInput::variable, "tone");
    InputMonitor monitor;
    monitor.start(QString());
    ASSERT_TRUE(monitor.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.level() > 0.4f; }, 20000));
    monitor.start(QStringLiteral("not connected"));
    EXPECT_TRUE(monitor.isRunning());
    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
    EXPECT_EQ(monitor.level(), 0.0f);
    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
    // Gives anything still queued from the input a chance to arrive; it must not raise the level
    // after the stop.
    QCoreApplication::processEvents();
    EXPECT_EQ(monitor.level(), 0.0f);
}

TEST(AudioInputs, listTheTestInputsByNameAndFindThemByUid)
{
    const QString file = fixtures::media(QStringLiteral("mic-tone-48k.wav"));
    const fixtures::ScopedVariable input(TestSoundInput::variable, ("tone;" + file).toUtf8());
    const QList<AudioInputDevice> devices = AudioInputs::list();
    // Asserted, not expected, because the lines below index the list.
    ASSERT_GE(devices.size(), 2);
    EXPECT_EQ(devices[0].name, QStringLiteral("Test input: 440 Hz tone"));
    EXPECT_EQ(devices[1].name, QStringLiteral("Test input: mic-tone-48k.wav"));
    EXPECT_EQ(devices[0].id, 1u);
    EXPECT_EQ(devices[1].id, 2u);
    EXPECT_EQ(AudioInputs::device(devices[1].uid), devices[1]);
    EXPECT_EQ(AudioInputs::defaultDevice(), devices[0]);
    EXPECT_FALSE(AudioInputs::device(QStringLiteral("gone")));
}

} // namespace
