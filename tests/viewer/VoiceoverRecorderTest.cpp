/*
 * Runs VoiceoverRecorder from start to stop on test inputs, which are sound fixtures or a tone
 * chosen through an environment variable, and checks the file, the levels and the errors that come
 * out. Recording ties the variable, the recorder and the reported levels together. Levels arrive
 * through onLevel while qWaitFor runs the event loop, so a test that needs them waits on bins or
 * problem() before it calls stop(). A problem during a take does not discard it: stop() still
 * returns the file, with the problem attached. The full-disk case runs in a child process, since
 * its file size limit holds for the whole process.
 */
#include "viewer/VoiceoverRecorder.h"

#include "fixtures/MediaFixtures.h"
#include "fixtures/ScopedVariable.h"
#include "platform/sound/SoundInputs.h"
#include "platform/sound/TestSoundInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// The first sound stream of a file as ffprobe sees it; empty when it cannot read the file.
QJsonObject probeStream(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-print_format", "json", "-show_streams", "-count_packets", path});
    ffprobe.waitForFinished(60000);
    // Empty or broken output parses to a null document, whose streams read as an empty array. A
    // failed ffprobe run therefore ends in an empty object, and the callers' comparisons fail on
    // its zero values.
    const QJsonArray streams = QJsonDocument::fromJson(ffprobe.readAllStandardOutput())["streams"].toArray();
    return streams.isEmpty() ? QJsonObject() : streams.first().toObject();
}

// A recorder whose test input is `source`, gathering the levels it reports.
struct Recording
{
    // Declared before the recorder: members are built in order and destroyed in reverse, so the
    // variable is set before the recorder exists and outlives it.
    fixtures::ScopedVariable input;
    VoiceoverRecorder recorder;
    QList<float> peaks;
    QList<float> bins;

    explicit Recording(const QString &source)
        : input(TestSoundInput::variable, source.toUtf8())
    {
        // The callback holds this, so a Recording must stay where it was built. Each call adds one
        // peak but may add no bin or several, so the two lists can differ in length.
        recorder.onLevel = [this](float peak, const QList<float> &completed) {
            peaks << peak;
            bins << completed;
        };
    }
};

// One input file and what its take must look like. The level is a single number because each
// fixture holds one loudness throughout: 0 for silence, 1 for full scale, expected in every peak
// and every bin.
struct TakeCase
{
    const char *fixture;
    int sampleRate;
    int channels;
    const char *codec;
    float level;
};

class RecorderTakes : public testing::TestWithParam<TakeCase>
{
};

// One second of input, so the 50th bin completes with the file's last frame.
TEST_P(RecorderTakes, keepTheInputsFormatAndLength)
{
    const TakeCase row = GetParam();
    Recording recording(fixtures::media(QString::fromLatin1(row.fixture)));
    const Result<QString> started = recording.recorder.start(QString());
    ASSERT_TRUE(started.ok()) << qPrintable(started.error().message);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recording.bins.size() >= 50; }, 20000));
    const std::optional<VoiceoverRecorder::Take> take = recording.recorder.stop();
    ASSERT_TRUE(take);
    EXPECT_EQ(take->file, *started);
    EXPECT_EQ(QFileInfo(take->file).absolutePath(), VoiceoverRecorder::recordingsDirectory());
    // The first stop handed the take over, so a second one has nothing to return.
    EXPECT_FALSE(recording.recorder.stop());

    const QJsonObject stream = probeStream(take->file);
    EXPECT_EQ(stream["codec_name"].toString(), QLatin1String(row.codec));
    // ffprobe writes the sample rate as a JSON string but the channel count as a number, hence the
    // different conversions.
    EXPECT_EQ(stream["sample_rate"].toString().toInt(), row.sampleRate);
    EXPECT_EQ(stream["channels"].toInt(), row.channels);
    // For PCM one tick of the stream's time base is one frame, so a second of sound lasts as many
    // ticks as the sample rate, 44100 or 48000 here.
    EXPECT_EQ(stream["duration_ts"].toInteger(), row.sampleRate);
    // The wait above also accepts more than 50 bins; this pins the exact number, so nothing may be
    // reported past the file's last frame.
    EXPECT_EQ(recording.bins.size(), 50);
    EXPECT_EQ(recording.bins, QList<float>(recording.bins.size(), row.level));
    EXPECT_EQ(recording.peaks, QList<float>(recording.peaks.size(), row.level));
}

// The rows differ in rate, channel count, sample format and level, so a property that was fixed
// instead of taken from the input would fail one of them.
INSTANTIATE_TEST_SUITE_P(Inputs, RecorderTakes,
                         testing::Values(TakeCase {"mic-silence-44k.wav", 44100, 1, "pcm_s16le", 0.0f},
                                         TakeCase {"mic-clipping-48k.wav", 48000, 2, "pcm_f32le", 1.0f}));

TEST(VoiceoverRecorder, namesTakesByTheirUtcTimeAndKeepsTwoOfOneSecondApart)
{
    // The offset of 3600 seconds puts this time one hour ahead of UTC, so 10:26:53 is named
    // 09-26-53.
    const QDateTime time(QDate(2025, 3, 14), QTime(10, 26, 53), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(VoiceoverRecorder::fileNameAt(time), QStringLiteral("Voiceover 2025-03-14T09-26-53Z.caf"));

    Recording first(QStringLiteral("tone"));
    VoiceoverRecorder second;
    // Two starts in a row normally fall within one second, where the time alone would give both
    // takes the same name. The second recorder reads the same test input, as the variable stays
    // set while first lives.
    const Result<QString> one = first.recorder.start(QString());
    const Result<QString> two = second.start(QString());
    ASSERT_TRUE(one.ok() && two.ok());
    EXPECT_NE(*one, *two);
    EXPECT_TRUE(first.recorder.stop() && second.stop());
}

TEST(VoiceoverRecorder, recordsTheDefaultInputForAnInputThatIsNotConnected)
{
    for (const QString &uid :
         {QStringLiteral("alsa_input.usb-Gone-00.mono"), QStringLiteral("\x01\xff garbage")}) {
        Recording recording(QStringLiteral("tone"));
        ASSERT_TRUE(recording.recorder.start(uid).ok());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recording.bins.isEmpty(); }, 20000));
        // A peak above 0.4 shows that the tone was recorded and not silence.
        EXPECT_GT(recording.peaks.first(), 0.4f);
        EXPECT_TRUE(recording.recorder.stop());
    }
}

TEST(VoiceoverRecorder, withoutAnyInputCreatesNothing)
{
    const fixtures::ScopedVariable noTestInput(TestSoundInput::variable, std::nullopt);
    // With a real input present the start would succeed and the error could not be reached.
    if (!SoundInputs::list().isEmpty())
        GTEST_SKIP() << "this machine has a real microphone";
    const QDir folder(VoiceoverRecorder::recordingsDirectory());
    const QStringList before = folder.entryList(QDir::Files);
    VoiceoverRecorder recorder;
    const Result<QString> started = recorder.start(QString());
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().message, QStringLiteral("No microphone input is available."));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(folder.entryList(QDir::Files), before);
}

TEST(VoiceoverRecorder, aRecordingsFolderThatCannotBeMadeFailsTheStart)
{
    const QString folder = VoiceoverRecorder::recordingsDirectory();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // A plain file now stands at the folder's path, so the directory cannot be created. Takes of
    // earlier tests were deleted with the folder, so no test may count on them.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Recording recording(QStringLiteral("tone"));
    const Result<QString> started = recording.recorder.start(QString());
    // Removed before the first assertion on the result, so that a failure here does not leave the
    // file blocking the folder for later tests.
    QFile::remove(folder);
    ASSERT_FALSE(started.ok());
    EXPECT_TRUE(started.error().message.startsWith(QStringLiteral("Could not write Voiceover ")))
        << qPrintable(started.error().message);
    EXPECT_FALSE(recording.recorder.isRecording());
}

TEST(VoiceoverRecorder, aMicrophoneThatGoesAwayEndsTheTakeWithWhatWasRecorded)
{
    // The fixture ends after one second, and running out of input counts as the microphone going
    // away. All 48000 frames must still be in the file.
    Recording recording(fixtures::media(QStringLiteral("mic-tone-48k.wav")));
    ASSERT_TRUE(recording.recorder.start(QString()).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recording.recorder.problem().has_value(); }, 20000));
    const std::optional<VoiceoverRecorder::Take> take = recording.recorder.stop();
    ASSERT_TRUE(take && take->problem);
    EXPECT_TRUE(
        take->problem->message.startsWith(QStringLiteral("The microphone stopped during the recording")));
    EXPECT_TRUE(take->problem->message.contains(QFileInfo(take->file).fileName()));
    EXPECT_EQ(probeStream(take->file)["duration_ts"].toInteger(), 48000);
}

constexpr const char *kFullDiskChild = "VISTREL_RECORDER_FULL_DISK";

// Runs in a child whose files may not grow past 64 KiB: the writes fail, the take goes on, and
// Stop hands back the file with the first failure.
TEST(VoiceoverRecorderFullDisk, childRecording)
{
    if (!qEnvironmentVariableIsSet(kFullDiskChild))
        GTEST_SKIP() << "runs only as the child of the full-disk test";
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it turns
    // into a failed write that the recorder can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit {64 * 1024, 64 * 1024};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    Recording recording(QStringLiteral("tone"));
    ASSERT_TRUE(recording.recorder.start(QString()).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recording.recorder.problem().has_value(); }, 20000));
    // More than five further bins after the failure prove that levels keep coming although the
    // file no longer grows.
    const qsizetype binsAtFailure = recording.bins.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recording.bins.size() > binsAtFailure + 5; }, 20000));
    const std::optional<VoiceoverRecorder::Take> take = recording.recorder.stop();
    ASSERT_TRUE(take && take->problem);
    EXPECT_TRUE(take->problem->message.startsWith(QStringLiteral("Could not write ")
                                                  + QFileInfo(take->file).fileName()))
        << qPrintable(take->problem->message);
    EXPECT_GT(QFileInfo(take->file).size(), 0);
    EXPECT_LE(QFileInfo(take->file).size(), limit.rlim_cur);
}

TEST(VoiceoverRecorderFullDisk, aFullDiskKeepsTheFirstWriteErrorForStop)
{
    if (qEnvironmentVariableIsSet(kFullDiskChild))
        GTEST_SKIP();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFullDiskChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=VoiceoverRecorderFullDisk.childRecording")});
    ASSERT_TRUE(child.waitForFinished(300000));
    // The exit code means something only after a normal exit, so a crash of the child is checked
    // for separately.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

} // namespace
