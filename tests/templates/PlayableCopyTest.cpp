// The copies of a fetched reel, made at test time from fixture media with Debian's ffmpeg behind a
// recording wrapper: the playable copy of a VP9 reel and what is left alone, the analysis copy's
// size, failures of ffmpeg and of the final move, a stopped clone, and the reel's sound in M4A.
#include "ToolFolder.h"

#include "fixtures/Await.h"
#include "fixtures/Files.h"
#include "fixtures/MediaFixtures.h"
#include "templates/ReelDownloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tools::ToolFolder;

// What ffprobe reports of each stream of `file`: "codec" or "codec,width,height" lines.
QStringList probedStreams(const QString &file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0", file});
    // The limit of -1 waits until ffprobe has ended, so the output read next is complete. Its
    // complaints go to standard error and are not read here: a file it cannot open gives an empty
    // list, which fails a comparison instead of stopping the test. Empty lines are skipped, so the
    // final line break adds no stream.
    probe.waitForFinished(-1);
    return QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Gives a test its own tool folder, media folder and log. The helpers hide the coroutines: they
// wait for the downloader's task and hand back its plain answer, while the log and the recorded
// ffmpeg arguments show afterwards what was done on the way.
class ReelCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The real ffmpeg is named by its full path, so the wrapper does not depend on a search
        // that could find the wrapper itself. The quoted "$@" passes arguments with spaces on
        // unbroken. Tests that need a failing or hanging ffmpeg write another script under the
        // same name.
        tools.recordingScript(QStringLiteral("ffmpeg"), QStringLiteral("exec /usr/bin/ffmpeg \"$@\""));
    }

    QString copy(const QString &fixture, const QString &name) const
    {
        return fixtures::mediaCopy(fixture, folder.filePath(name));
    }
    // Blocks until the task has finished. A default stop token belongs to no stop source, so a
    // test that gives none cannot be cancelled.
    Result<QString> playable(const QString &file, std::stop_token stop = {})
    {
        return fixtures::await(ReelDownloader::ensurePlayable(file, logInto(), {}, stop));
    }
    QString proxy(const QString &file, int lines = 720, std::stop_token stop = {})
    {
        return fixtures::await(ReelDownloader::proxy(file, lines, logInto(), {}, stop));
    }
    // The callback holds a pointer to the fixture, so a task using it has to finish before the
    // test ends. Tests that run several cases and compare the log clear it between them, because
    // lines are appended.
    ReelDownloader::Log logInto()
    {
        return [this](const QString &line) { log.append(line); };
    }
    QStringList ffmpegArguments() const { return tools.recordedArguments(QStringLiteral("ffmpeg")); }

    ToolFolder tools;
    QTemporaryDir folder;
    QStringList log;
    // The threads the decoder and the encoder may each use: one fewer than the cores.
    const QString threads = QString::number(std::max(1, QThread::idealThreadCount() - 1));
};

TEST_F(ReelCopies, AVp9ReelBecomesH264AndAacUnderItsBaseName)
{
    const QString input = copy(QStringLiteral("vp9.webm"), QStringLiteral("reel.webm"));
    const Result<QString> result = playable(input);
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    EXPECT_EQ(*result, folder.filePath(QStringLiteral("reel.mp4")));
    EXPECT_EQ(probedStreams(*result), (QStringList {"h264,180,320", "aac"}));
    // The full listing proves two things at once: the WebM input is gone, and the working file
    // reel-h264.mp4, which ffmpeg is told to write below, has been moved to its final name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList {"reel.mp4"});
    EXPECT_EQ(log, QStringList {"Converting vp09 video to H.264"});
    // ffmpeg takes options for the file that follows them, which is why -threads stands twice:
    // before -i it limits the decoder, after it the encoder. The list is compared whole and in
    // order, so an added or moved option has to be changed here too.
    EXPECT_EQ(ffmpegArguments(),
              (QStringList {
                  "-v",       "error",     "-y",         "-threads",
                  threads,    "-i",        input,        "-threads",
                  threads,    "-c:v",      "libx264",    "-preset",
                  "veryfast", "-crf",      "20",         "-pix_fmt",
                  "yuv420p",  "-movflags", "+faststart", "-c:a",
                  "aac",      "-b:a",      "160k",       folder.filePath(QStringLiteral("reel-h264.mp4"))}));
}

TEST_F(ReelCopies, AnMp4NamedInputIsReplacedByItsConversion)
{
    const QString input = copy(QStringLiteral("vp9.webm"), QStringLiteral("reel.mp4"));
    const Result<QString> result = playable(input);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(*result, input);
    EXPECT_EQ(probedStreams(input).value(0), "h264,180,320");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList {"reel.mp4"});
}

// Covers the ways to need no conversion: H.264 already, a codec written in capitals
// (upper-avc1.mov reports AVC1, so case must not matter), no video track at all, and files whose
// codec cannot be read. The last two kinds count as success, with the input as the answer.
TEST_F(ReelCopies, PlayableSoundOnlyAndUnreadableFilesAreLeftAlone)
{
    for (const char *fixture : {"portrait.mp4", "upper-avc1.mov", "tone.m4a", "garbage.mp4", "empty.mp4"}) {
        const QString input = copy(QString::fromUtf8(fixture), QString::fromUtf8(fixture));
        const Result<QString> result = playable(input);
        ASSERT_TRUE(result.ok()) << fixture;
        EXPECT_EQ(*result, input) << fixture;
        EXPECT_TRUE(QFileInfo(input).isFile()) << fixture;
    }
    EXPECT_TRUE(ffmpegArguments().isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ReelCopies, TheCodecAndLengthAreProbed)
{
    const struct
    {
        const char *fixture;
        std::optional<QString> codec;
        std::optional<double> length;
    } cases[] = {
        {"vp9.webm", "vp09", 1.0},
        {"upper-avc1.mov", "AVC1", 1.0},
        {"portrait.mp4", "avc1", 2.0},
        {"tone.m4a", std::nullopt, 2.0},
        {"garbage.mp4", std::nullopt, std::nullopt},
        {"no-tracks.mp4", std::nullopt, 1.0},
    };
    for (const auto &row : cases) {
        const QString file = fixtures::media(QString::fromUtf8(row.fixture));
        EXPECT_EQ(fixtures::await(ReelDownloader::videoCodec(file)), row.codec) << row.fixture;
        const std::optional<double> length = fixtures::await(ReelDownloader::length(file));
        // Must stop the test on a mismatch, because the next step reads both optionals and checks
        // just one of them.
        ASSERT_EQ(length.has_value(), row.length.has_value()) << row.fixture;
        if (length)
            EXPECT_NEAR(*length, *row.length, 0.1) << row.fixture;
    }
}

TEST_F(ReelCopies, ConversionFailuresSayWhyAndKeepTheInput)
{
    const QString input = copy(QStringLiteral("vp9.webm"), QStringLiteral("reel.webm"));
    // What ffmpeg prints on standard error becomes the end of the sentence, trimmed: a blank line,
    // two spaces and "Unknown encoder libx264" leave just those words. The last row ends with code
    // 0 but writes no file, and that is a failure as well, so the exit code alone does not decide.
    const struct
    {
        QString ffmpegBody; // empty: no ffmpeg at all
        QString message;
    } cases[] = {
        {{},
         "The reel came as vp09 video, which this computer cannot play. Install ffmpeg (sudo apt install "
         "ffmpeg) so it can be converted."},
        {"exit 1", "ffmpeg could not convert the reel: "},
        {"printf '\\n  Unknown encoder libx264\\n\\n' >&2; exit 1",
         "ffmpeg could not convert the reel: Unknown encoder libx264"},
        {"exit 0", "ffmpeg could not convert the reel: "},
    };
    for (const auto &row : cases) {
        // Removed before each row, so that the first one, which has no body, runs without any
        // ffmpeg. The rows share one input; a failure that consumed it would also spoil the rows
        // after it.
        QFile::remove(tools.path() + QStringLiteral("/ffmpeg"));
        if (!row.ffmpegBody.isEmpty())
            tools.script(QStringLiteral("ffmpeg"), row.ffmpegBody);
        const Result<QString> result = playable(input);
        ASSERT_FALSE(result.ok()) << row.ffmpegBody.toStdString();
        EXPECT_EQ(result.error().message, row.message);
        EXPECT_TRUE(QFileInfo(input).isFile());
    }
}

TEST_F(ReelCopies, AFailedMoveLosesNeitherTheInputNorTheConversion)
{
    const QString input = copy(QStringLiteral("vp9.webm"), QStringLiteral("reel.webm"));
    // Writing a file inside reel.mp4 makes a folder of that name, and one that is not empty cannot
    // be replaced by a rename. The conversion itself succeeds, so the failure comes from the move
    // alone, and both videos must still be there afterwards.
    fixtures::writeAll(folder.filePath(QStringLiteral("reel.mp4/blocker")),
                       "a folder stands where the copy goes");
    const Result<QString> result = playable(input);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().message.contains(folder.filePath(QStringLiteral("reel.mp4"))));
    EXPECT_TRUE(QFileInfo(input).isFile());
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("reel-h264.mp4"))).isFile());
}

TEST_F(ReelCopies, TheAnalysisCopyIsAtMostTheAskedLines)
{
    const struct
    {
        const char *fixture;
        QString streams;
    } cases[] = {
        {"full-hd.mp4", "h264,1280,720"},
        {"sd-480.mp4", "h264,640,480"},
    };
    // The scale filter takes the smaller of the asked lines and the input's own: min(720, 480) =
    // 480 keeps the small movie at 640x480, while the larger one comes down to 720. The width of
    // -2 follows the height and stays even, as yuv420p video needs.
    for (const auto &row : cases) {
        log.clear();
        const QString input = copy(QString::fromUtf8(row.fixture), QString::fromUtf8(row.fixture));
        const QString result = proxy(input);
        EXPECT_EQ(result,
                  folder.filePath(QFileInfo(input).completeBaseName() + QStringLiteral("-analysis.mp4")));
        EXPECT_EQ(probedStreams(result), QStringList {row.streams});
        EXPECT_EQ(log, QStringList {"Making a small copy for the analysis"});
    }
    EXPECT_EQ(ffmpegArguments(),
              (QStringList {"-v",
                            "error",
                            "-y",
                            "-threads",
                            threads,
                            "-i",
                            folder.filePath(QStringLiteral("sd-480.mp4")),
                            "-vf",
                            "scale=-2:'min(720,ih)'",
                            "-threads",
                            threads,
                            "-c:v",
                            "libx264",
                            "-preset",
                            "veryfast",
                            "-crf",
                            "28",
                            "-pix_fmt",
                            "yuv420p",
                            "-movflags",
                            "+faststart",
                            "-c:a",
                            "aac",
                            "-b:a",
                            "96k",
                            folder.filePath(QStringLiteral("sd-480-analysis.mp4"))}));
}

// The analysis copy is a convenience, so this path has no error to give: the input stands in for
// it. An older copy must go even when the new one fails, or it could be mistaken for the current
// one. With no ffmpeg installed the input is answered before anything is logged.
TEST_F(ReelCopies, WithoutAGoodAnalysisCopyTheInputIsAnswered)
{
    const QString input = copy(QStringLiteral("portrait.mp4"), QStringLiteral("reel.mp4"));
    const QString old = folder.filePath(QStringLiteral("reel-analysis.mp4"));
    fixtures::writeAll(old, "an old copy");
    tools.script(QStringLiteral("ffmpeg"), QStringLiteral("exit 1"));
    EXPECT_EQ(proxy(input), input);
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_EQ(log, QStringList {"Making a small copy for the analysis"});

    log.clear();
    QFile::remove(tools.path() + QStringLiteral("/ffmpeg"));
    EXPECT_EQ(proxy(input), input);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ReelCopies, AStoppedCloneCancelsTheConversionButNotTheAnalysisCopy)
{
    const QString input = copy(QStringLiteral("vp9.webm"), QStringLiteral("reel.webm"));
    const QString pidFile = tools.path() + QStringLiteral("/ffmpeg.pid");
    // The shell writes its own process number and then turns into sleep through exec, which keeps
    // that number. The file therefore names the very process that has to be ended, not a parent of
    // it.
    tools.script(QStringLiteral("ffmpeg"), QStringLiteral("echo $$ > '%1'; exec sleep 1000").arg(pidFile));
    for (const bool conversion : {true, false}) {
        QFile::remove(pidFile);
        std::stop_source stop;
        std::optional<Result<QString>> result;
        // Both branches must have one type for a single callback to serve them. The proxy answers
        // a plain string, so the small coroutine wraps it in a Result; it takes the task as a
        // parameter, which lives in the coroutine's frame, and captures nothing from the temporary
        // lambda.
        QCoro::connect(
            conversion ? ReelDownloader::ensurePlayable(input, logInto(), {}, stop.get_token())
                       : [](QCoro::Task<QString> copy) -> QCoro::Task<Result<QString>> {
                co_return co_await std::move(copy);
            }(ReelDownloader::proxy(input, 720, logInto(), {}, stop.get_token())),
            QCoreApplication::instance(),
            [&](Result<QString> &&answer) { result.emplace(std::move(answer)); });
        // Waiting for the number makes sure that the stop meets a running ffmpeg and not a task
        // that has yet to start one. The file is removed at the top of the loop, so the second
        // round cannot read the first one's number.
        const qint64 ffmpeg = tools::waitForNumberIn(pidFile);
        stop.request_stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000));
        EXPECT_TRUE(tools::hasEnded(ffmpeg));
        // A stop is an error for the conversion, recognised by isCancelled, but the analysis copy
        // answers its input as it does after any failed ffmpeg. A caller that needs to know about
        // the stop has to check its own token after proxy.
        if (conversion)
            EXPECT_TRUE(!result->ok() && ReelDownloader::isCancelled(result->error()));
        else
            EXPECT_EQ(result->value(), input);
        EXPECT_TRUE(QFileInfo(input).isFile());
    }
}

TEST_F(ReelCopies, TheSoundGoesIntoAnM4AReplacingAnOldOne)
{
    const QString destination = folder.filePath(QStringLiteral("reference-audio.m4a"));
    fixtures::writeAll(destination, "an old file");
    const Result<void> extracted = fixtures::await(
        ReelDownloader::extractAudio(fixtures::media(QStringLiteral("ten-seconds.mp4")), destination));
    ASSERT_TRUE(extracted.ok()) << extracted.error().message.toStdString();
    // A single stream shows that the picture was left out, and that the text written to this path
    // beforehand has been replaced by real media.
    EXPECT_EQ(probedStreams(destination), QStringList {"aac"});
    const std::optional<double> length = fixtures::await(ReelDownloader::length(destination));
    ASSERT_TRUE(length.has_value());
    EXPECT_NEAR(*length, 10.0, 0.1);
}

// A failed extraction must not touch what stands at the destination. The same old file serves both
// rows, so the first failure has to preserve it for the second. The wording is fixed just for the
// reel without sound; the unreadable one merely has to fail.
TEST_F(ReelCopies, NoSoundOrAnUnreadableReelLeavesTheDestinationAlone)
{
    const QString destination = folder.filePath(QStringLiteral("reference-audio.m4a"));
    fixtures::writeAll(destination, "an old file");
    for (const char *fixture : {"silent.mp4", "garbage.mp4"}) {
        const Result<void> extracted = fixtures::await(
            ReelDownloader::extractAudio(fixtures::media(QString::fromUtf8(fixture)), destination));
        ASSERT_FALSE(extracted.ok()) << fixture;
        if (QByteArray(fixture) == "silent.mp4")
            EXPECT_EQ(extracted.error().message, "The reel has no sound.");
        EXPECT_EQ(fixtures::readAll(destination), "an old file") << fixture;
    }
}

} // namespace
