// The sound sinks: the null sink takes sound at its real rate on the clock it is given, keeps late
// sound off the clock's time and hears volume changes at once; a device sink, from the sound
// devices' module, plays through a real sound server (Debian's pulseaudio with a null sink,
// started here) and, when the server goes away, carries on as a null sink from where the device
// had got to.
#include "fixtures/ScopedVariable.h"
#include "platform/sound/NullSoundSink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

std::vector<float> constant(qsizetype frames, float value)
{
    return std::vector<float>(size_t(frames) * SoundQueue::channels, value);
}

// A program without a sound server plays on the null sink for hours: it takes the sound and keeps none.
TEST(NullSoundSink, keepsNothingUnlessAsked)
{
    double now = 0;
    NullSoundSink sink([&] { return now; });
    sink.queue().write(constant(4800, 0.5f).data(), 4800);
    sink.start();
    now += 60;
    EXPECT_EQ(sink.playedSeconds(), 60);
    EXPECT_TRUE(sink.received().isEmpty());
    EXPECT_EQ(sink.queue().queuedFrames(), 0);
}

TEST(NullSoundSink, takesSoundOnItsClockSilenceWhereNoneCameAndDropsLateSound)
{
    double now = 10;
    NullSoundSink sink([&] { return now; });
    sink.keepReceived();
    sink.queue().write(constant(4800, 0.5f).data(), 4800);
    now += 1;
    EXPECT_EQ(sink.playedSeconds(), 0) << "nothing is taken before the start";
    sink.start();
    now += 0.05;
    EXPECT_DOUBLE_EQ(sink.playedSeconds(), 0.05);
    sink.queue().setVolume(0.5f);
    now += 0.1;
    sink.suspend();
    now += 3;
    EXPECT_DOUBLE_EQ(sink.playedSeconds(), 0.15) << "the clock stands still while suspended";
    const QList<float> &received = sink.received();
    ASSERT_EQ(received.size(), 7200 * 2);
    EXPECT_EQ(received.at(2399 * 2), 0.5f);
    EXPECT_EQ(received.at(2400 * 2), 0.25f) << "the volume reaches the next frame";
    EXPECT_EQ(received.at(4800 * 2), 0.0f) << "silence where no sound came";
    EXPECT_EQ(sink.queue().underruns(), 1);

    // 0.15 s were played and 0.1 s written: of the next 0.1 s written, the first half is late.
    sink.queue().write(constant(4800, 1.0f).data(), 4800);
    EXPECT_EQ(sink.queue().queuedFrames(), 2400);
    sink.start();
    now += 0.05;
    EXPECT_EQ(sink.received().last(), 0.5f) << "the late part was dropped, so this plays on time";
    sink.queue().flush();
    now += 0.01;
    EXPECT_EQ(sink.received().last(), 0.0f);
    EXPECT_EQ(sink.queue().underruns(), 1) << "silence after a flush is no underrun";
}

// A pulseaudio server of its own with one null sink, on a socket in a temporary folder.
// PULSE_SERVER points at it while it lives, and is restored however the test ends.
struct SoundServer
{
    QTemporaryDir folder;
    QProcess process;
    std::optional<fixtures::ScopedVariable> address;

    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return false;
        const QString socket = folder.filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        process.setProcessEnvironment(environment);
        process.start(
            program,
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--disable-shm=yes"), QStringLiteral("--load=module-null-sink sink_name=vistrel"),
             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        if (!process.waitForStarted() || !QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000))
            return false;
        address.emplace("PULSE_SERVER", ("unix:" + socket).toUtf8());
        return true;
    }
};

TEST(DeviceSoundSink, playsThroughASoundServerAndCarriesOnWhenItGoes)
{
    SoundServer server;
    if (!server.start())
        GTEST_SKIP() << "no pulseaudio to start";
    QElapsedTimer steady;
    steady.start();
    std::unique_ptr<SoundSink> sink = SoundSink::open([&] { return steady.nsecsElapsed() / 1e9; });
    ASSERT_TRUE(sink->isDevice()) << "the server's null sink is the default output";
    sink->start();
    for (int i = 0; i < 50; ++i)
        sink->queue().write(constant(4800, 0.1f).data(), 4800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sink->playedSeconds() > 0.3; }, 20000));
    EXPECT_LT(sink->queue().queuedFrames(), 50 * 4800) << "the device took sound from the queue";

    server.process.kill();
    server.process.waitForFinished();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sink->isDevice(); }, 20000));
    const double when = sink->playedSeconds();
    EXPECT_GT(when, 0.3) << "the clock does not go back";
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink->playedSeconds() > when + 0.1; }, 20000)) << "and goes on";
}

} // namespace
