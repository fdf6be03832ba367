// The exporter on real media: files that ffprobe accepts with the asked codecs, sizes, rates,
// lengths and streams; the range; the mix; cancel and the destination's failures.
#include "render/export/Exporter.h"
#include "ExportMaking.h"
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/PermissionsBind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/file.h>
#include <sys/resource.h>

using namespace exportmaking;

namespace {

// Returns the first stream of the given type. Without one the result is an empty object whose
// fields read as empty text or 0, so a missing stream shows up as failed comparisons in the
// caller.
QJsonObject streamOf(const QJsonObject &probed, const QString &type)
{
    for (const QJsonValue &stream : probed.value(QStringLiteral("streams")).toArray())
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return stream.toObject();
    return {};
}

double durationOf(const QJsonObject &probed)
{
    return probed.value(QStringLiteral("format"))
        .toObject()
        .value(QStringLiteral("duration"))
        .toString()
        .toDouble();
}

// The frame size is repeated as 180 and 320 in the checks of the exported movie, so the two have
// to change together.
CompositionBuilder::Output output(int rate = 30, bool hdr = false)
{
    return {QSizeF(180, 320), rate, hdr, false};
}

// Starts an export and waits for its task, so that a test gets the result as from a plain call.
// With the defaults it exports the whole timeline with its picture and reports no progress.
Result<void> exportNow(Exporter &exporter, const BuiltComposition &built, const QString &path,
                       std::optional<Exporter::Range> range = {}, bool audioOnly = false,
                       Exporter::Progress progress = {})
{
    return fixtures::await(exporter.exportTo(built, path, range, audioOnly, std::move(progress)));
}

QStringList leftovers(const QString &folder)
{
    // The exporter's part files begin with a dot, so without QDir::Hidden one left behind would go
    // unseen. Folders are not listed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

struct MovieCase
{
    const char *name;
    int rate;
    bool hdr;
    // Seconds on the timeline; empty means the whole of it.
    std::optional<Exporter::Range> range;
    const char *codec;
    // The expected length in seconds, compared with a tolerance of 0.05.
    double duration;
};

// GoogleTest finds this overload through the argument's namespace and shows the row's name in its
// output; otherwise it would print the bytes of the struct.
void PrintTo(const MovieCase &row, std::ostream *out)
{
    *out << row.name;
}

class ExportedMovie : public ::testing::TestWithParam<MovieCase>
{
};

TEST_P(ExportedMovie, isAnMpeg4MovieWithTheAskedPictureAndSound)
{
    const MovieCase &c = GetParam();
    Timeline made;
    made.assets->setFiller(loadedmedia::filler());
    const QUuid movie = made.add(c.hdr ? loadedmedia::load(fixtures::media(QStringLiteral("hlg.mp4")))
                                       : loadedmedia::longMovie());
    const QUuid sound = made.add(loadedmedia::longSound());
    // The picture lasts one second and the sound three. The export must follow the longer of them,
    // so the whole timeline is 3.0 seconds, and the range from 1.0 to 2.5 lies entirely after the
    // last clip of the video track.
    made.project.tracks = {make::track(TrackKind::video, {make::clip(movie, 0, 1)}),
                           make::track(TrackKind::audio, {make::clip(sound, 0, 3)})};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.mp4"));
    Exporter exporter;
    const Result<void> exported = exportNow(exporter, made.build(output(c.rate, c.hdr)), path, c.range);
    ASSERT_TRUE(exported.ok()) << qPrintable(exported.error().message);

    const QJsonObject probed = probe(path);
    const QJsonObject video = streamOf(probed, QStringLiteral("video"));
    const QJsonObject audio = streamOf(probed, QStringLiteral("audio"));
    EXPECT_EQ(video.value(QStringLiteral("codec_name")).toString(), QString::fromLatin1(c.codec));
    EXPECT_EQ(video.value(QStringLiteral("width")).toInt(), 180);
    EXPECT_EQ(video.value(QStringLiteral("height")).toInt(), 320);
    // ffprobe gives the rate as a fraction, so 30 frames a second is "30/1".
    EXPECT_EQ(video.value(QStringLiteral("avg_frame_rate")).toString(), QStringLiteral("%1/1").arg(c.rate));
    EXPECT_EQ(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
    EXPECT_EQ(audio.value(QStringLiteral("sample_rate")).toString(), QStringLiteral("48000"));
    EXPECT_NEAR(durationOf(probed), c.duration, 0.05);
    const QString transfer = video.value(QStringLiteral("color_transfer")).toString();
    if (c.hdr) {
        EXPECT_EQ(video.value(QStringLiteral("profile")).toString(), QStringLiteral("Main 10"));
        // Apple's players expect HEVC in an MP4 file to carry the tag hvc1; the other common tag,
        // hev1, is not accepted by them.
        EXPECT_EQ(video.value(QStringLiteral("codec_tag_string")).toString(), QStringLiteral("hvc1"));
        // This is ffprobe's name for the HLG transfer curve.
        EXPECT_EQ(transfer, QStringLiteral("arib-std-b67"));
        EXPECT_EQ(video.value(QStringLiteral("color_primaries")).toString(), QStringLiteral("bt2020"));
    } else {
        EXPECT_EQ(video.value(QStringLiteral("pix_fmt")).toString(), QStringLiteral("yuv420p"));
        EXPECT_EQ(transfer, QStringLiteral("bt709"));
    }
    // The index comes before the media data, so playback can start before the whole file arrives.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_LT(bytes.indexOf("moov"), bytes.indexOf("mdat"));
    // The finished movie must be the only file: a part still lying beside it would be listed too.
    EXPECT_EQ(leftovers(folder.path()), QStringList {QStringLiteral("out.mp4")});
}

// A range is cut to the timeline, which runs from 0 to 3. From -4 to 1 the part from 0 to 1
// remains, and from 2 to 90 the part from 2 to 3, so both rows expect 1.0 second.
INSTANTIATE_TEST_SUITE_P(
    Exporter, ExportedMovie,
    ::testing::Values(
        MovieCase {"sdrWhole", 30, false, std::nullopt, "h264", 3.0},
        MovieCase {"sixtyFramesARange", 60, false, Exporter::Range {1.0, 2.5}, "h264", 1.5},
        MovieCase {"negativeStartFromZero", 30, false, Exporter::Range {-4.0, 1.0}, "h264", 1.0},
        MovieCase {"rangePastTheEndStopsAtIt", 30, false, Exporter::Range {2.0, 90.0}, "h264", 1.0},
        MovieCase {"hdrIsHevcMain10Hlg", 30, true, std::nullopt, "hevc", 3.0}));

TEST(ExporterTest, anAudioOnlyExportIsAnM4aOfTheSoundAlone)
{
    Timeline made = movieTimeline(2);
    made.project.tracks.append(
        make::track(TrackKind::audio, {make::clip(made.add(loadedmedia::longSound()), 0, 2)}));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sound.m4a"));
    Exporter exporter;
    // The final true asks for sound only. The range from 0.5 to 1.5 gives the length of 1.0
    // checked below.
    const Result<void> exported
        = exportNow(exporter, made.build(output()), path, Exporter::Range {0.5, 1.5}, true);
    ASSERT_TRUE(exported.ok()) << qPrintable(exported.error().message);
    const QJsonObject probed = probe(path);
    EXPECT_EQ(probed.value(QStringLiteral("streams")).toArray().size(), 1);
    EXPECT_EQ(streamOf(probed, QStringLiteral("audio")).value(QStringLiteral("codec_name")).toString(),
              QStringLiteral("aac"));
    // A brand in an MP4 file has four characters, so the space after M4A belongs to it.
    EXPECT_EQ(probed.value(QStringLiteral("format"))
                  .toObject()
                  .value(QStringLiteral("tags"))
                  .toObject()
                  .value(QStringLiteral("major_brand")),
              QStringLiteral("M4A "));
    EXPECT_NEAR(durationOf(probed), 1.0, 0.05);
    // soundLevel gives 0 for silence and -1 for a file it cannot open, so this bound catches both.
    EXPECT_GT(soundLevel(path, 0.2, 0.8), 0.04);
}

// Parts of killed exports are removed by the next export into their folder; a part an export
// is writing (locked, or made a moment ago) and other programs' files stay.
TEST(ExporterTest, anExportRemovesThePartsKilledExportsLeftInItsFolder)
{
    QTemporaryDir folder;
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // The names to be removed start with a dot, carry ".vistrel-" and six characters after the
    // file name, and end in ".part". Of the last four rows, one lacks the "vistrel-" mark, one the
    // leading dot, one has a further suffix, and one has neither mark nor dot. They are an hour
    // old, so it is their names that keep them.
    const struct
    {
        const char *name;
        bool old;
        bool removed;
    } files[] = {
        {".take.mp4.vistrel-a1B2c3.part", true, true},
        {".sound.m4a.vistrel-Zz9yY8.part", true, true},
        {".running.mp4.vistrel-run123.part", true, false},
        {".new.mp4.vistrel-new123.part", false, false},
        {".take.mp4.a1B2c3.part", true, false},
        {"take.mp4.vistrel-a1B2c3.part", true, false},
        {".take.mp4.vistrel-a1B2c3.part.bak", true, false},
        {"reel.mp4.part", true, false},
    };
    for (const auto &file : files) {
        QFile made(folder.filePath(QString::fromLatin1(file.name)));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("part");
        // The data has to reach the file before its time is set; a buffered write that came later
        // would set the modification time to the present again.
        ASSERT_TRUE(made.flush());
        if (file.old)
            ASSERT_TRUE(made.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
    // This file has a matching name and is an hour old, so the lock alone protects it. It stays
    // open until the test ends because closing it releases the lock. A flock lock belongs to the
    // open file, so a second open conflicts with it even within this process.
    QFile running(folder.filePath(QStringLiteral(".running.mp4.vistrel-run123.part")));
    ASSERT_TRUE(running.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(running.handle(), LOCK_EX | LOCK_NB), 0);

    Timeline made = movieTimeline(1);
    Exporter exporter;
    const Result<void> exported
        = exportNow(exporter, made.build(output()), folder.filePath(QStringLiteral("clip.mp4")));
    ASSERT_TRUE(exported.ok()) << qPrintable(exported.error().message);

    QStringList kept {QStringLiteral("clip.mp4")};
    for (const auto &file : files)
        if (!file.removed)
            kept.append(QString::fromLatin1(file.name));
    // Both lists are sorted the same way, so the comparison does not depend on the order in which
    // the folder is listed.
    kept.sort();
    QStringList left = leftovers(folder.path());
    left.sort();
    EXPECT_EQ(left, kept);
}

// One export is measured at two places, with and without the voice, and the levels are compared as
// a ratio. The loudness of the music file itself then drops out of the result.
TEST(ExporterTest, theMusicPlaysAtAQuarterWhileAVoiceClipPlays)
{
    Timeline made = movieTimeline(8);
    const QUuid music = made.add(loadedmedia::longSound());
    const QUuid voice
        = made.add(loadedmedia::load(fixtures::media(QStringLiteral("tone.wav")), MediaKind::audio));
    Track ducked = make::track(TrackKind::audio, {make::clip(music, 0, 8)});
    ducked.ducks = true;
    made.project.tracks.append(ducked);
    // The voice is the same tone at a tiny volume, so what is heard is the music's level.
    Clip quiet = make::clip(voice, 3, 2);
    quiet.volume = 0.001f;
    made.project.tracks.append(make::track(TrackKind::audio, {quiet}));
    // Mutes the movie's track, so that its sound does not add to the level being measured.
    made.project.tracks[0].isMuted = true;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ducked.m4a"));
    Exporter exporter;
    ASSERT_TRUE(exportNow(exporter, made.build(output()), path, {}, true).ok());
    // The voice plays from 3 to 5. Both stretches stay half a second away from its edges, so a
    // gradual change of level there would not be measured.
    const double outside = soundLevel(path, 0.5, 2.5);
    const double under = soundLevel(path, 3.5, 4.5);
    // This is the divisor below, so it is asserted first: with silence here the ratio would mean
    // nothing.
    ASSERT_GT(outside, 0.04);
    // An outside level of 0.08 must come with about 0.02 under the voice. The tolerance accepts
    // ratios from 0.22 to 0.28.
    EXPECT_NEAR(under / outside, 0.25, 0.03);
}

TEST(ExporterTest, progressRisesToTheEndAndStopsWithTheExport)
{
    Timeline made = movieTimeline(6);
    QTemporaryDir folder;
    QList<double> reports;
    // The token is moved into the callback, so the test keeps no reference of its own. The weak
    // pointer expires when the last copy of the callback is destroyed, and that shows whether the
    // exporter has let go of it.
    auto token = std::make_shared<int>();
    const std::weak_ptr<int> held = token;
    Exporter exporter;
    const Result<void> exported
        = exportNow(exporter, made.build(output()), folder.filePath(QStringLiteral("p.mp4")), {}, false,
                    [&reports, token = std::move(token)](double fraction) { reports.append(fraction); });
    ASSERT_TRUE(exported.ok());
    EXPECT_FALSE(exporter.isExporting());
    const qsizetype atEnd = reports.size();
    // Nothing holds the callback any more, so no report can follow whatever the loop runs next.
    EXPECT_TRUE(held.expired());
    // Delivers whatever is still queued in the event loop; a late report would raise the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.size(), atEnd);
    // Equal neighbours are allowed: the progress may stand still but must not go back.
    for (qsizetype i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i], reports[i - 1]);
    for (double fraction : reports) {
        EXPECT_GE(fraction, 0.0);
        EXPECT_LE(fraction, 1.0);
    }
}

struct CancelCase
{
    const char *name;
    bool atOnce; // before the event loop runs at all; else at the first progress, with the export under way
};

void PrintTo(const CancelCase &row, std::ostream *out)
{
    *out << row.name;
}

class CancelledExport : public ::testing::TestWithParam<CancelCase>
{
};

TEST_P(CancelledExport, endsWithTheCancelErrorAndKeepsTheOldFile)
{
    // The timeline is much longer than in most other tests, which leaves work to cancel when the
    // first progress report arrives.
    Timeline made = movieTimeline(30);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.mp4"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
    }
    Exporter exporter;
    Exporter::Progress cancelUnderWay;
    // Cancels from inside the exporter's own callback, and again if another report follows, so
    // cancel has to cope with being called in the middle of the work and more than once.
    if (!GetParam().atOnce)
        cancelUnderWay = [&](double) { exporter.cancel(); };
    // exportNow does not serve here: it waits for the task straight away and would leave no moment
    // between the start and the first turn of the event loop in which to cancel.
    QCoro::Task<Result<void>> task = exporter.exportTo(made.build(output()), path, {}, false, cancelUnderWay);
    if (GetParam().atOnce)
        exporter.cancel();
    const Result<void> exported = fixtures::await(std::move(task));
    ASSERT_FALSE(exported.ok());
    // A cancel arrives as an error like other failures; isCancelled is what tells the two apart.
    EXPECT_TRUE(Exporter::isCancelled(exported.error()));
    EXPECT_FALSE(exporter.isExporting());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old file keeps its content, so a destination must not be replaced before the new export
    // is complete.
    EXPECT_EQ(old.readAll(), QByteArray("earlier export"));
    EXPECT_EQ(leftovers(folder.path()), QStringList {QStringLiteral("out.mp4")});
    // Nothing is being exported any more, and a cancel must be accepted in that state too.
    exporter.cancel();
}

INSTANTIATE_TEST_SUITE_P(Exporter, CancelledExport,
                         ::testing::Values(CancelCase {"atOnce", true}, CancelCase {"underWay", false}));

struct RefusedCase
{
    const char *name;
    std::optional<Exporter::Range> range;
    bool audioOnly;
    // When false, the timeline is replaced by a clip of silent.mp4.
    bool withSound;
    const char *message;
};

void PrintTo(const RefusedCase &row, std::ostream *out)
{
    *out << row.name;
}

class RefusedExport : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedExport, saysWhyAndWritesNothing)
{
    const RefusedCase &c = GetParam();
    Timeline made = movieTimeline(2);
    if (!c.withSound) {
        const QUuid silent = made.add(loadedmedia::load(fixtures::media(QStringLiteral("silent.mp4"))));
        // Assigning the whole list drops the first movie's track, so no clip with sound remains;
        // that movie stays only as an unused asset.
        made.project.tracks = {make::track(TrackKind::video, {make::clip(silent, 0, 1.5)})};
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.mp4"));
    Exporter exporter;
    const Result<void> exported = exportNow(exporter, made.build(output()), path, c.range, c.audioOnly);
    ASSERT_FALSE(exported.ok());
    EXPECT_EQ(exported.error().message, QString::fromLatin1(c.message));
    // Hidden files are listed too, so a refused export may not even leave a part behind.
    EXPECT_TRUE(leftovers(folder.path()).isEmpty());
}

// The timeline runs from 0 to 2. The ranges 5 to 9 and -3 to -1 do not touch it, 1 to 1 has no
// length, and 1.5 to 0.5 runs backwards. A range that overlaps the timeline in part is cut and
// exported instead, as the movie cases show.
INSTANTIATE_TEST_SUITE_P(Exporter, RefusedExport,
                         ::testing::Values(RefusedCase {"rangeAfterTheEnd", Exporter::Range {5, 9}, false,
                                                        true, "Nothing to export in the chosen range."},
                                           RefusedCase {"rangeBeforeZero", Exporter::Range {-3, -1}, false,
                                                        true, "Nothing to export in the chosen range."},
                                           RefusedCase {"emptyRange", Exporter::Range {1, 1}, false, true,
                                                        "Nothing to export in the chosen range."},
                                           RefusedCase {"reversedRange", Exporter::Range {1.5, 0.5}, false,
                                                        true, "Nothing to export in the chosen range."},
                                           RefusedCase {"soundOfASilentTimeline", std::nullopt, true, false,
                                                        "Could not create an export session."}));

TEST(ExporterTest, aSoundOnlyTimelineCannotBeExportedAsAMovie)
{
    Timeline made;
    made.project.tracks
        = {make::track(TrackKind::audio, {make::clip(made.add(loadedmedia::longSound()), 0, 2)})};
    BuiltComposition built = made.build(output());
    // Emptied by hand, so that the composition has no picture to render whatever the builder put
    // there.
    built.videoComposition.instructions.clear();
    QTemporaryDir folder;
    Exporter exporter;
    const Result<void> exported = exportNow(exporter, built, folder.filePath(QStringLiteral("out.mp4")));
    ASSERT_FALSE(exported.ok());
    EXPECT_EQ(exported.error().message, QStringLiteral("Could not create an export session."));
    EXPECT_TRUE(leftovers(folder.path()).isEmpty());
}

TEST(ExporterTest, aMissingOrReadOnlyFolderFailsClearly)
{
    Timeline made = movieTimeline(1);
    QTemporaryDir folder;
    const QString locked = folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    // The folder can be entered and listed, but no file can be created in it.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Made before the exporter, whose threads then start bound.
    const fixtures::PermissionsBind bound;
    Exporter exporter;
    for (const QString &dir : {folder.filePath(QStringLiteral("missing")), locked}) {
        const Result<void> exported
            = exportNow(exporter, made.build(output()), dir + QStringLiteral("/out.mp4"));
        ASSERT_FALSE(exported.ok());
        // Only the beginning is compared, with the folder's path in it. The reason after the colon
        // is left open, since a missing folder and a read-only one fail in different ways.
        EXPECT_TRUE(exported.error().message.startsWith(
            QStringLiteral("Could not write to the folder “%1”: ").arg(dir)))
            << qPrintable(exported.error().message);
    }
    // Gives the owner write permission back before the temporary folder is removed.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

namespace {

// Its presence marks the child process, and its value is the folder the child exports into.
const char *const kFullDiskFolder = "VISTREL_TEST_FULL_DISK_FOLDER";

// The export in a process whose files may not grow past 64 KB, as on a full disk: run by the test
// below in a child process of this program, which ignores the signal so that writes fail instead.
TEST(ExporterFullDisk, childExport)
{
    // The limit set below applies to the whole process, so in an ordinary run it would also reach
    // the tests that come after this one.
    if (!qEnvironmentVariableIsSet(kFullDiskFolder))
        GTEST_SKIP() << "runs only as the child of the full-disk test";
    Timeline made = movieTimeline(20);
    // Built before the limit is set, so that the export alone runs under it.
    const BuiltComposition built = made.build(output());
    // The default action of SIGXFSZ ends the process. Once it is ignored, a write past the limit
    // returns the error EFBIG, which the exporter can report; this has to be in place before the
    // export writes.
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft and the hard limit are both 64 * 1024 = 65536 bytes. An ordinary process cannot
    // raise its hard limit again, so the limit lasts until this process ends.
    const rlimit limit {64 * 1024, 64 * 1024};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    Exporter exporter;
    const QString path = QDir(qEnvironmentVariable(kFullDiskFolder)).filePath(QStringLiteral("out.mp4"));
    const Result<void> exported = exportNow(exporter, built, path);
    ASSERT_FALSE(exported.ok());
    EXPECT_TRUE(exported.error().message.startsWith(QStringLiteral("Could not write")))
        << qPrintable(exported.error().message);
}

TEST(ExporterFullDisk, aFullDiskFailsTheExportAndKeepsTheOldFile)
{
    // The child inherits the variable, so this guard keeps it from starting a child of its own
    // should its filter ever include this test.
    if (qEnvironmentVariableIsSet(kFullDiskFolder))
        GTEST_SKIP();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.mp4"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
    }
    QProcess child;
    // Starts from the current environment because setProcessEnvironment replaces the child's
    // environment as a whole; with the one variable alone, settings such as PATH would be lost.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFullDiskFolder), folder.path());
    child.setProcessEnvironment(environment);
    // The child's output goes to this program's own, so a failed expectation in the child can be
    // read in the same log.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ExporterFullDisk.childExport")});
    ASSERT_TRUE(child.waitForFinished(300000));
    // A child killed by a signal is reported as a crash, and its exit code means something only
    // after a normal exit.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    // GoogleTest exits with 0 when no test failed, so this is how the child's own checks count
    // here.
    EXPECT_EQ(child.exitCode(), 0);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The child exported to this same path, so the old content shows that the failed export did
    // not replace it.
    EXPECT_EQ(old.readAll(), QByteArray("earlier export"));
    // The part that could not be finished has to be removed as well, which matters most when space
    // has run out.
    EXPECT_EQ(leftovers(folder.path()), QStringList {QStringLiteral("out.mp4")});
}

} // namespace
