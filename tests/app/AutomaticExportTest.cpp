// The unattended export end to end: the built executable started with VISTREL_AUTOEXPORT and the
// import switches, its printed timeline, the file it writes and the status it ends with. Each
// export takes seconds, so each run shows several things at once.
#include "fixtures/EditorProcess.h"
#include "fixtures/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int exportTimeoutMs = 240000;

struct Probe
{
    QString frameRate;
    QString codec;
    QString transfer;
    double duration = 0;
};

// What ffprobe reads of the video stream and the container; nothing when it refuses the file.
std::optional<Probe> probe(const QString &file)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                   QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                   QStringLiteral("stream=r_frame_rate,codec_name,color_transfer:format=duration"),
                   QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), file});
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return std::nullopt;
    Probe result;
    for (const QString &line : QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("r_frame_rate=")))
            result.frameRate = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("codec_name=")))
            result.codec = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("color_transfer=")))
            result.transfer = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("duration=")))
            result.duration = line.section(QLatin1Char('='), 1).toDouble();
    }
    return result;
}

QStringList linesOf(const QByteArray &output)
{
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "videoTrackIDs [<UUID>: <n>, ...]" with `count` entries of upper-case ids.
::testing::AssertionResult mapsTracks(const QString &line, int count)
{
    static const QRegularExpression entry(
        QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}: \\d+"));
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries.append(entry.pattern());
    const QRegularExpression whole(QStringLiteral("^videoTrackIDs \\[") + entries.join(QStringLiteral(", "))
                                   + QStringLiteral("\\]$"));
    if (whole.match(line).hasMatch())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << line.toStdString();
}

TEST(AutomaticExport, withoutMediaPrintsTheEmptyTimelineWritesNothingAndEndsWithTwo)
{
    EditorProcess editor({{QStringLiteral("VISTREL_AUTOEXPORT"), QStringLiteral("o.mp4")},
                          {QStringLiteral("VISTREL_DEBUG"), QStringLiteral("1")}});
    ASSERT_TRUE(editor.start());
    const EditorProcess::Outcome outcome = editor.finish(60000);
    ASSERT_TRUE(outcome.finished) << outcome.standardError.toStdString();
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(
        outcome.standardOutput,
        QByteArray("track Video 1 video []\ntrack Audio 1 audio []\nvideoTrackIDs [:]\ninstructions -1\n"));
    EXPECT_FALSE(QFileInfo::exists(editor.path(QStringLiteral("o.mp4"))));
}

// The 10-second clip is cut at 1.5 s, the mock transcript adds a subtitles track on top, and the
// MP4 runs at the requested 60 frames a second with the whole timeline.
TEST(AutomaticExport, cutsTheClipAddsSubtitlesAndExportsAtTheRequestedRate)
{
    EditorProcess editor(
        {{QStringLiteral("VISTREL_AUTOEXPORT"), QStringLiteral("out/o.mp4")},
         {QStringLiteral("VISTREL_AUTOLOAD"), fixtures::media(QStringLiteral("ten-seconds.mp4"))},
         {QStringLiteral("VISTREL_AUTOEXPORT_FPS"), QStringLiteral("60")},
         {QStringLiteral("VISTREL_MOCK_TRANSCRIPT"), QString()},
         {QStringLiteral("VISTREL_DEBUG"), QString()}});
    ASSERT_TRUE(QDir().mkpath(editor.path(QStringLiteral("out"))));
    ASSERT_TRUE(editor.start());
    const EditorProcess::Outcome outcome = editor.finish(exportTimeoutMs);
    ASSERT_TRUE(outcome.finished) << outcome.standardError.toStdString();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();

    const QStringList lines = linesOf(outcome.standardOutput);
    ASSERT_EQ(lines.size(), 5) << outcome.standardOutput.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("track Subtitles subtitles "))) << lines[0].toStdString();
    EXPECT_EQ(lines[1],
              QStringLiteral("track Video 1 video [\"0.0-1.5 scale=1.0\", \"1.5-10.0 scale=1.0\"]"));
    EXPECT_EQ(lines[2], QStringLiteral("track Audio 1 audio []"));
    EXPECT_TRUE(mapsTracks(lines[3], 1));
    EXPECT_TRUE(lines[4].startsWith(QLatin1String("instructions "))) << lines[4].toStdString();
    EXPECT_GE(lines[4].section(QLatin1Char(' '), 1).toInt(), 1);

    const std::optional<Probe> exported = probe(editor.path(QStringLiteral("out/o.mp4")));
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->frameRate, QStringLiteral("60/1"));
    EXPECT_NEAR(exported->duration, 10.0, 0.1);
}

// With no window to show the import's refusals in, each refused file is named on standard error
// with the reason: one that is missing, one that is not media by its name, and one named like a
// movie that holds text. Nothing lands, so the run ends with 2 as before.
TEST(AutomaticExport, namesEveryRefusedFileAndWhyOnStandardError)
{
    EditorProcess editor({{QStringLiteral("VISTREL_AUTOEXPORT"), QStringLiteral("o.mp4")}});
    for (const QString &name : {QStringLiteral("notes.txt"), QStringLiteral("words.mp4")}) {
        QFile file(editor.path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a movie\n");
    }
    editor.setVariable(QStringLiteral("VISTREL_AUTOLOAD"),
                       QStringList {editor.path(QStringLiteral("missing.mp4")),
                                    editor.path(QStringLiteral("notes.txt")),
                                    editor.path(QStringLiteral("words.mp4"))}
                           .join(QLatin1Char(',')));
    ASSERT_TRUE(editor.start());
    const EditorProcess::Outcome outcome = editor.finish(exportTimeoutMs);
    ASSERT_TRUE(outcome.finished) << outcome.standardError.toStdString();
    EXPECT_EQ(outcome.exitCode, 2);
    const QStringList lines = linesOf(outcome.standardError);
    for (const QString &sentence :
         {QStringLiteral("Could not open missing.mp4: No such file or directory."),
          QStringLiteral("notes.txt is not a supported video, image, or audio file."),
          QStringLiteral("words.mp4 is not a supported video, image, or audio file. Invalid data found when "
                         "processing input.")})
        EXPECT_TRUE(lines.contains(sentence)) << sentence.toStdString() << "\n"
                                              << outcome.standardError.toStdString();
}

// Stray commas, a blank piece and a missing file among the paths do not keep the run from
// ending; a 2-second clip is cut at its middle, and a rate with a leading space means 30.
TEST(AutomaticExport, missingFilesInThePathListStillEndAndABadRateMeansThirty)
{
    const QString list = QStringLiteral(",missing.mp4, ,") + fixtures::media(QStringLiteral("portrait.mp4"))
        + QStringLiteral(",");
    EditorProcess editor({{QStringLiteral("VISTREL_AUTOEXPORT"), QStringLiteral("o.mp4")},
                          {QStringLiteral("VISTREL_AUTOLOAD"), list},
                          {QStringLiteral("VISTREL_AUTOEXPORT_FPS"), QStringLiteral(" 60")},
                          {QStringLiteral("VISTREL_AUTOEXPORT_SDR"), QString()},
                          {QStringLiteral("VISTREL_DEBUG"), QString()}});
    ASSERT_TRUE(editor.start());
    const EditorProcess::Outcome outcome = editor.finish(exportTimeoutMs);
    ASSERT_TRUE(outcome.finished) << outcome.standardError.toStdString();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    const QStringList lines = linesOf(outcome.standardOutput);
    ASSERT_EQ(lines.size(), 4) << outcome.standardOutput.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("track Video 1 video [\"0.0-1.0 scale=1.0\", \"1.0-2.0 scale=1.0\"]"));

    const std::optional<Probe> exported = probe(editor.path(QStringLiteral("o.mp4")));
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->frameRate, QStringLiteral("30/1"));
}

struct DynamicRangeCase
{
    bool sdrSwitch;
    QString frameRate;
    QString expectedRate;
    QString expectedCodec;
    QString expectedTransfer;
};

void PrintTo(const DynamicRangeCase &row, std::ostream *out)
{
    *out << (row.sdrSwitch ? "sdr " : "") << "fps \"" << row.frameRate.toStdString() << '"';
}

class AutomaticExportDynamicRange : public ::testing::TestWithParam<DynamicRangeCase>
{
};

// An HLG source is exported in HLG unless VISTREL_AUTOEXPORT_SDR is present, even empty. A rate of
// 0 becomes one frame a second; one beyond the 32-bit timescale falls back to 30.
TEST_P(AutomaticExportDynamicRange, followsTheSourceUnlessStandardRangeIsAskedFor)
{
    EditorProcess::Variables variables {
        {QStringLiteral("VISTREL_AUTOEXPORT"), QStringLiteral("o.mp4")},
        {QStringLiteral("VISTREL_AUTOLOAD"), fixtures::media(QStringLiteral("hlg.mp4"))},
        {QStringLiteral("VISTREL_AUTOEXPORT_FPS"), GetParam().frameRate}};
    if (GetParam().sdrSwitch)
        variables.insert(QStringLiteral("VISTREL_AUTOEXPORT_SDR"), QString());
    EditorProcess editor(variables);
    ASSERT_TRUE(editor.start());
    const EditorProcess::Outcome outcome = editor.finish(exportTimeoutMs);
    ASSERT_TRUE(outcome.finished) << outcome.standardError.toStdString();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();

    const std::optional<Probe> exported = probe(editor.path(QStringLiteral("o.mp4")));
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->frameRate, GetParam().expectedRate);
    EXPECT_EQ(exported->codec, GetParam().expectedCodec);
    EXPECT_EQ(exported->transfer, GetParam().expectedTransfer);
}

INSTANTIATE_TEST_SUITE_P(
    HlgSource, AutomaticExportDynamicRange,
    ::testing::Values(DynamicRangeCase {false, QStringLiteral("0"), QStringLiteral("1/1"),
                                        QStringLiteral("hevc"), QStringLiteral("arib-std-b67")},
                      DynamicRangeCase {true, QStringLiteral("99999999999"), QStringLiteral("30/1"),
                                        QStringLiteral("h264"), QStringLiteral("bt709")}));

// Nothing is printed without VISTREL_DEBUG, and the exporter makes no missing folder.
TEST(AutomaticExport, anOutputFolderThatDoesNotExistEndsWithOneSilently)
{
    EditorProcess editor(
        {{QStringLiteral("VISTREL_AUTOEXPORT"), QStringLiteral("absent/o.mp4")},
         {QStringLiteral("VISTREL_AUTOLOAD"), fixtures::media(QStringLiteral("portrait.mp4"))}});
    ASSERT_TRUE(editor.start());
    const EditorProcess::Outcome outcome = editor.finish(exportTimeoutMs);
    ASSERT_TRUE(outcome.finished) << outcome.standardError.toStdString();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.standardOutput.isEmpty()) << outcome.standardOutput.toStdString();
    EXPECT_FALSE(QFileInfo::exists(editor.path(QStringLiteral("absent"))));
}

// Exporting over the clip's own file would destroy the user's only copy: the run ends with 1 and
// leaves the file as it was, whether the path names it plainly or through "./" and a link.
TEST(AutomaticExport, aDestinationThatIsASourceEndsWithOneAndKeepsTheSource)
{
    for (const QString &destination : {QStringLiteral("v.mp4"), QStringLiteral("./link.mp4")}) {
        EditorProcess editor({{QStringLiteral("VISTREL_AUTOEXPORT"), destination}});
        const QString source = editor.path(QStringLiteral("v.mp4"));
        ASSERT_TRUE(QFile::copy(fixtures::media(QStringLiteral("portrait.mp4")), source));
        ASSERT_TRUE(QFile::link(source, editor.path(QStringLiteral("link.mp4"))));
        QFile original(source);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();
        editor.setVariable(QStringLiteral("VISTREL_AUTOLOAD"), source);
        ASSERT_TRUE(editor.start());
        const EditorProcess::Outcome outcome = editor.finish(exportTimeoutMs);
        ASSERT_TRUE(outcome.finished) << outcome.standardError.toStdString();
        EXPECT_EQ(outcome.exitCode, 1) << destination.toStdString();
        EXPECT_TRUE(outcome.standardOutput.isEmpty()) << outcome.standardOutput.toStdString();
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(original.readAll(), bytes) << destination.toStdString();
    }
}

// The B-roll lands on an "Overlay" track on top from 1.0 s; its first clip becomes the picture in
// picture while the main clip below is cut. The missing output folder keeps the run short.
TEST(AutomaticExport, theBRollOverlayIsFramedAsAPictureInPicture)
{
    EditorProcess editor(
        {{QStringLiteral("VISTREL_AUTOEXPORT"), QStringLiteral("absent/o.mp4")},
         {QStringLiteral("VISTREL_AUTOLOAD"), fixtures::media(QStringLiteral("ten-seconds.mp4"))},
         {QStringLiteral("VISTREL_AUTOLOAD_BROLL"), fixtures::media(QStringLiteral("portrait.mp4"))},
         {QStringLiteral("VISTREL_DEBUG"), QString()}});
    ASSERT_TRUE(editor.start());
    const EditorProcess::Outcome outcome = editor.finish(exportTimeoutMs);
    ASSERT_TRUE(outcome.finished) << outcome.standardError.toStdString();
    EXPECT_EQ(outcome.exitCode, 1);
    const QStringList lines = linesOf(outcome.standardOutput);
    ASSERT_EQ(lines.size(), 5) << outcome.standardOutput.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("track Overlay video [\"1.0-3.0 scale=0.5\"]"));
    EXPECT_EQ(lines[1],
              QStringLiteral("track Video 1 video [\"0.0-1.5 scale=1.0\", \"1.5-10.0 scale=1.0\"]"));
    EXPECT_EQ(lines[2], QStringLiteral("track Audio 1 audio []"));
    EXPECT_TRUE(mapsTracks(lines[3], 2));
}

} // namespace
