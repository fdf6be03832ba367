// The export commands: the preselected resolution, when a clip can be exported, the reduced
// project of a clip's sound, the proposed names, and an export that runs to a real file.
#include "export/ExportCommands.h"
#include "ExportingSession.h"
#include "editor/EditorMedia.h"
#include "export/ExportState.h"
#include "fixtures/EditorFixture.h"
#include "platform/dialogs/ScriptedDialogService.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ResolutionCase
{
    QSizeF size;
    ExportResolution expected;
};

// The shorter side decides whether it is the width or the height: 1080 x 1920 and 1920 x 1080 both
// give hd.
TEST(ExportResolutionChoice, followsTheShorterSideOfTheExportSize)
{
    // The sizes lie on both sides of each step. A shorter side of 1080 is still hd and 1082
    // already qhd; 1440 is still qhd and 1442 already uhd. A size between two steps goes to the
    // larger one.
    const ResolutionCase cases[] = {
        {{1080, 1920}, ExportResolution::hd},  {{1920, 1080}, ExportResolution::hd},
        {{1440, 2560}, ExportResolution::qhd}, {{1082, 1924}, ExportResolution::qhd},
        {{2160, 3840}, ExportResolution::uhd}, {{3840, 1442}, ExportResolution::uhd},
    };
    for (const ResolutionCase &c : cases)
        EXPECT_EQ(preselectedResolution(c.size), c.expected) << c.size.width() << "x" << c.size.height();
}

// Gives each test a session whose dialogs are answered by script and a temporary folder to export
// into. A test that exports sets the save panel's answer, confirms, and then waits for the export
// to end.
struct ExportCommandsTest : EditorTestOf<ExportingSession>
{
    // Not owned: the service belongs to the session state after SetUp, and this pointer stays
    // usable only as long as the state keeps that service.
    ScriptedDialogService *dialogs = nullptr;
    QTemporaryDir folder;

    void SetUp() override
    {
        // The raw pointer is taken before the move, because scripted is null afterwards.
        auto scripted = std::make_unique<ScriptedDialogService>();
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
    }

    // Half a second of a movie: the export runs whole, and its length is no part of what is checked.
    void commitHalfSecondMovie()
    {
        const MediaAsset movie = importFixture(state, QStringLiteral("portrait.mp4"));
        Project project;
        // The clip refers to its asset by id, so the asset has to be in the project's table under
        // that same id.
        project.assets.insert(movie.id, movie);
        project.tracks
            = {make::track(TrackKind::video, QStringLiteral("Video"), {make::clip(movie.id, 0, 0.5)})};
        state.commitEdit(project, QStringLiteral("Edit"));
    }

    // Runs the event loop until the export started by the last command has ended.
    void waitForExport()
    {
        // Waits at most 120000 ms. An empty exportProgress() counts as the end, which says nothing
        // about success, so callers check errorMessage or lastExport afterwards.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !exportState(state).exportProgress(); }, 120000));
    }

    // The latest dialog must have been a save panel: std::get throws when the variant holds
    // another kind of request.
    const SavePanelRequest &lastPanel() const { return std::get<SavePanelRequest>(dialogs->asked().last()); }
};

TEST_F(ExportCommandsTest, anEmptyTimelineHasNothingToExport)
{
    EXPECT_EQ(refusalOf(exportPanel(state)), QStringLiteral("Nothing to export yet."));
    EXPECT_FALSE(exportState(state).exportOptions());
}

TEST_F(ExportCommandsTest, placeholdersTextsAndNoSelectionGiveNoClipRequest)
{
    Clip plate = make::placeholder(0, 2, QStringLiteral("Intro"));
    Project project;
    project.tracks = {make::track(TrackKind::video, QStringLiteral("Video"), {plate})};
    commit(project);
    // Nothing has been selected at this point; the same question is asked again below with the
    // placeholder selected.
    EXPECT_FALSE(clipExportRequest(state));
    state.select(plate.id);
    // With no request to act on, the command ends quietly: it sets neither export options nor an
    // error message.
    exportSelectedClip(state);
    EXPECT_FALSE(clipExportRequest(state));
    EXPECT_FALSE(exportState(state).exportOptions());
    EXPECT_FALSE(state.errorMessage());
}

TEST_F(ExportCommandsTest, aWholeVideoOfAnUntitledProjectIsProposedAsVistrelExport)
{
    commitHalfSecondMovie();
    EXPECT_TRUE(exportPanel(state));
    ASSERT_TRUE(exportState(state).exportOptions());
    EXPECT_EQ(exportState(state).exportResolution(), ExportResolution::hd);
    EXPECT_EQ(exportState(state).exportOptions()->renderSize, QSizeF(1080, 1920));
    EXPECT_EQ(exportState(state).exportOptions()->frameRate, 30);

    const QString path = folder.filePath(QStringLiteral("whole.mp4"));
    // The answer has to be there before confirmExport asks for a path. Without one the panel
    // counts as cancelled, which the last test relies on.
    dialogs->answerSave(path);
    QCoro::waitFor(confirmExport(state));
    // The options are cleared by confirming, while the export itself may still be running. That is
    // why the file is checked only after waitForExport.
    EXPECT_FALSE(exportState(state).exportOptions());
    EXPECT_EQ(lastPanel().fileName, QStringLiteral("Vistrel Export.mp4"));
    EXPECT_TRUE(lastPanel().directory.isEmpty());
    waitForExport();
    EXPECT_FALSE(state.errorMessage()) << qPrintable(state.errorMessage().value_or(QString()));
    EXPECT_EQ(exportState(state).lastExport(), QUrl::fromLocalFile(path));
    EXPECT_TRUE(QFileInfo(path).size() > 0);
}

TEST_F(ExportCommandsTest, aSoundClipIsExportedAloneAtItsOwnLevelWhateverTheOtherTracksSay)
{
    const MediaAsset tone = importFixture(state, QStringLiteral("tone.m4a"));
    const MediaAsset movie = importFixture(state, QStringLiteral("portrait.mp4"));
    Clip voice = make::clip(tone.id, 0.5, 1.5);
    Track sound = make::track(TrackKind::audio, QStringLiteral("Sound"), {voice});
    // Each of these settings would silence or lower the sound in an export of the whole timeline:
    // the track is muted, set to a tenth of its level and ducking, and the video track is solo.
    // The clip's own export must ignore them.
    sound.isMuted = true;
    sound.volume = 0.1f;
    sound.ducks = true;
    Track video = make::track(TrackKind::video, QStringLiteral("Video"), {make::clip(movie.id, 0, 2)});
    video.isSolo = true;
    Project project;
    project.assets.insert(tone.id, tone);
    project.assets.insert(movie.id, movie);
    project.tracks = {video, sound};
    state.commitEdit(project, QStringLiteral("Edit"));
    state.select(voice.id);

    const std::optional<ExportClipRequest> request = clipExportRequest(state);
    ASSERT_TRUE(request);
    // The clip starts at 0.5 and lasts 1.5, so the request runs from 0.5 to 2.0 on the timeline.
    EXPECT_EQ(*request, (ExportClipRequest {voice.id, tone.displayName, 0.5, 2.0, true}));
    exportSelectedClip(state);
    ASSERT_TRUE(exportState(state).exportOptions());
    const QString path = folder.filePath(QStringLiteral("voice.m4a"));
    dialogs->answerSave(path);
    QCoro::waitFor(confirmExport(state));
    EXPECT_EQ(lastPanel().fileName, tone.displayName + QStringLiteral(".m4a"));
    EXPECT_FALSE(exportState(state).exportClip());
    waitForExport();
    // The streamed text is evaluated only when the assertion fails, that is, when there is a
    // message to dereference.
    ASSERT_FALSE(state.errorMessage()) << qPrintable(*state.errorMessage());

    // The tone is heard at full level: volumedetect's mean is far above silence.
    QProcess ffmpeg;
    // The null muxer discards the decoded sound, so no file is written. volumedetect logs its
    // figures to standard error, which is why that channel is read below.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-i", path, "-af", "volumedetect", "-f", "null", "-"});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    const QString report = QString::fromUtf8(ffmpeg.readAllStandardError());
    const qsizetype at = report.indexOf(QStringLiteral("mean_volume: "));
    ASSERT_GE(at, 0);
    // The 13 characters of "mean_volume: " are skipped and the text up to the next space is the
    // number, so "mean_volume: -18.1 dB" gives -18.1. The track's volume of 0.1 alone would lower
    // the sound by 20 dB.
    EXPECT_GT(report.mid(at + 13).section(QLatin1Char(' '), 0, 0).toDouble(), -30.0);
    EXPECT_FALSE(exportState(state).exportDone());
}

TEST_F(ExportCommandsTest, aCancelledPanelExportsNothing)
{
    commitHalfSecondMovie();
    EXPECT_TRUE(exportPanel(state));
    // No answer was scripted, so the panel returns as cancelled. The options are dropped all the
    // same, and no export starts.
    QCoro::waitFor(confirmExport(state));
    EXPECT_FALSE(exportState(state).exportOptions());
    EXPECT_FALSE(exportState(state).exportProgress());
    EXPECT_FALSE(exportState(state).lastExport());
}

} // namespace
