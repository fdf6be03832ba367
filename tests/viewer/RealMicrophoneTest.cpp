/*
 * Records from a real PulseAudio server through VoiceoverRecorder, using two processes. The parent
 * test starts a private server in a temporary home, then runs this same test binary again,
 * filtered to the child test and with PULSE_SERVER pointing at the server's socket. The child does
 * the recording, and its exit code carries the result back. kServerVariable tells the roles apart:
 * the child test skips without it, the parent test skips with it.
 */
#include "viewer/VoiceoverRecorder.h"

#include "fixtures/ScopedVariable.h"
#include "platform/sound/SoundInputs.h"
#include "platform/sound/TestSoundInput.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr const char *kServerVariable = "VISTREL_TEST_PULSE_SERVER";

// Runs in a child whose Qt Multimedia meets a PulseAudio server with a sine source and a null
// sink: the source is listed and records through QAudioSource, the sink's monitor is not listed.
TEST(RealMicrophone, childRecordsTheSineSource)
{
    if (!qEnvironmentVariableIsSet(kServerVariable))
        GTEST_SKIP() << "runs only as the child of the PulseAudio test";
    // The child inherits its parent's environment, so a test input named there has to be out of
    // the way before the inputs are listed.
    const fixtures::ScopedVariable noTestInput(TestSoundInput::variable, std::nullopt);
    const QList<SoundInputInfo> inputs = SoundInputs::list();
    ASSERT_EQ(inputs.size(), 1);
    EXPECT_EQ(inputs.first().uid, QStringLiteral("sine"));

    VoiceoverRecorder recorder;
    QList<float> bins;
    float loudest = 0;
    recorder.onLevel = [&](float peak, const QList<float> &completed) {
        loudest = std::max(loudest, peak);
        bins << completed;
    };
    const Result<QString> started = recorder.start(QStringLiteral("sine"));
    ASSERT_TRUE(started.ok()) << qPrintable(started.error().message);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bins.size() >= 10; }, 20000));
    const std::optional<VoiceoverRecorder::Take> take = recorder.stop();
    ASSERT_TRUE(take);
    EXPECT_FALSE(take->problem);
    EXPECT_GT(loudest, 0.1f);
    // Ten bins of 960 frames at two bytes a frame come to 19200 bytes; the header and later sound
    // put the file above that.
    EXPECT_GT(QFileInfo(take->file).size(), 10 * 960 * 2);
}

TEST(RealMicrophone, recordsThroughQAudioSourceFromAPulseAudioSineSource)
{
    if (qEnvironmentVariableIsSet(kServerVariable))
        GTEST_SKIP();
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulseaudio.isEmpty())
        GTEST_SKIP() << "Debian's pulseaudio is not installed, so no real sound server can be started";
    QTemporaryDir home;
    const QString socket = home.filePath(QStringLiteral("native"));
    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    server.setProcessEnvironment(environment);
    // With -n the server loads no default script, so the modules named here are the only ones. It
    // stays in the foreground for QProcess to control, and does not quit while no client is
    // connected.
    server.start(pulseaudio,
                 {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-L",
                  "module-native-protocol-unix socket=" + socket, "-L",
                  "module-sine-source source_name=sine rate=48000", "-L", "module-null-sink"});
    // A started process is not yet a reachable server: the socket file has to appear before the
    // child can connect.
    if (!server.waitForStarted() || !QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 20000)) {
        server.kill();
        server.waitForFinished();
        GTEST_SKIP() << "pulseaudio did not start here: " << server.readAllStandardError().toStdString();
    }
    QProcess child;
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    childEnvironment.insert(QString::fromLatin1(kServerVariable), QStringLiteral("1"));
    childEnvironment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
    child.setProcessEnvironment(childEnvironment);
    // Only standard output is passed through; standard error stays with QProcess, because the
    // check for the libpulse assertion reads it below.
    child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RealMicrophone.childRecordsTheSineSource")});
    const bool finished = child.waitForFinished(300000);
    // Stopped before the assertion, so the server is shut down in order even when the child ran
    // out of time.
    server.terminate();
    server.waitForFinished();
    ASSERT_TRUE(finished);
    const QByteArray errors = child.readAllStandardError();
    // Qt 6.4's PulseAudio source now and then reads a stream it has not got (libpulse's own
    // assertion, in Qt's code, not ours): that run says nothing about the capture layer.
    if (child.exitStatus() == QProcess::CrashExit && errors.contains("pa_stream_readable_size"))
        GTEST_SKIP() << "Qt's PulseAudio backend aborted: " << errors.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << errors.toStdString();
}

} // namespace
