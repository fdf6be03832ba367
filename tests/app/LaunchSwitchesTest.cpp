// The launch switches: which variables count as set, the path lists, and the scenarios they start,
// each run by an editor state created with the variables in its environment.
#include "app/LaunchEnvironment.h"
#include "app/Session.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/AppState.h"
#include "editor/state/ImportState.h"
#include "fixtures/MediaFixtures.h"
#include "media/Preview.h"
#include "media/StyleStores.h"
#include "platform/UndoManager.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "styles/StyleStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

using Variables = QList<std::pair<QByteArray, QByteArray>>;

// UTF-8 bytes, because the result is joined into values for qputenv.
QByteArray mediaPath(const char *name)
{
    return fixtures::media(QString::fromLatin1(name)).toUtf8();
}

// An editor state created with `variables` in the process environment, which lose them again
// right after: the state reads them once, at creation.
class LaunchTest : public testing::Test
{
protected:
    // The environment belongs to the whole process, so the variables are removed before the test
    // goes on and cannot leak into a later launch. The returned reference lasts until the next
    // call, which replaces the session that owns the state.
    AppState &launch(const Variables &variables)
    {
        for (const auto &[name, value] : variables)
            qputenv(name.constData(), value);
        m_session = std::make_unique<Session>();
        m_state = &m_session->state();
        for (const auto &[name, value] : variables)
            qunsetenv(name.constData());
        return *m_state;
    }

    // Waits for the imports as the scenarios wait for them. Started after theirs, this wait's
    // timers fire after theirs: when it ends, every scenario has passed its first wait, and no
    // import runs.
    void settle() { QCoro::waitFor(Launch::waitForImports(m_state)); }

    // Runs the loop until the newest undo step has this name.
    void waitForStep(const QString &name)
    {
        // A timeout is recorded as a failure with the step's name, but the test goes on, so later
        // expectations still report what the stack really held.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return m_state->undoManager().canUndo() && m_state->undoManager().undoActionName() == name;
            },
            30000))
            << name.toStdString();
    }

    // The names of the steps on the undo stack, newest first; the project is left as it was.
    QStringList steps()
    {
        // Names are collected by undoing to the bottom, then everything is redone. That restores
        // the project only if nothing was waiting to be redone at the start, since the second loop
        // runs until the redo stack is empty.
        UndoManager &undo = m_state->undoManager();
        QStringList names;
        while (undo.canUndo()) {
            names << undo.undoActionName();
            m_state->undo();
        }
        while (undo.canRedo())
            m_state->redo();
        return names;
    }

    // The first track of that name wins. When there is none, the failure is recorded and an empty
    // track returned, static so that the reference stays valid, and the caller's comparisons go on
    // without a crash.
    const Track &trackNamed(const QString &name) const
    {
        for (const Track &track : m_state->project().tracks) {
            if (track.name == name)
                return track;
        }
        ADD_FAILURE() << "no track " << name.toStdString();
        static const Track none;
        return none;
    }

    // An ID that the project does not know gives a default asset, so a clip without one yields
    // that asset's name instead of failing the lookup.
    QString assetName(const Clip &clip) const
    {
        return m_state->project().assets.value(clip.assetID).displayName;
    }

    std::unique_ptr<Session> m_session;
    // Points into m_session, which owns the state; null until launch has run.
    AppState *m_state = nullptr;
};

struct DispatchCase
{
    const char *name;
    Variables variables;
    // importsInFlight right after the state was created.
    qint64 countedAtLaunch;
    // Newest first, as steps() lists them, so the first entry is the last step to arrive and the
    // one the test waits for.
    QStringList steps;
    // The display names of the clips on "Video 1", in order.
    QStringList videoClips;
};

void PrintTo(const DispatchCase &row, std::ostream *out)
{
    *out << row.name;
}

class LaunchDispatch
    : public LaunchTest
    , public testing::WithParamInterface<DispatchCase>
{
};

TEST_P(LaunchDispatch, startsTheWorkOfEachSwitchThatCountsAsSet)
{
    AppState &state = launch(GetParam().variables);
    // Read before the event loop has run, so this is what the switches announced at creation and
    // not what is left of it.
    EXPECT_EQ(importState(state).importsInFlight(), GetParam().countedAtLaunch);
    settle();
    // The end of the imports is not the end of every scenario: the placeholder step may land
    // afterwards. A row that expects no step has no name to wait for.
    if (!GetParam().steps.isEmpty())
        waitForStep(GetParam().steps.first());
    EXPECT_EQ(importState(state).importsInFlight(), 0);
    QStringList clips;
    // A slot goes by its placeholder name and a filled clip by its asset's, so one list can
    // describe both kinds.
    for (const Clip &clip : trackNamed(QStringLiteral("Video 1")).clips)
        clips << (clip.placeholderName ? *clip.placeholderName : assetName(clip));
    EXPECT_EQ(clips, GetParam().videoClips);
    EXPECT_EQ(steps(), GetParam().steps);
}

// The step that a landed file adds to the undo stack. Its count in a row is therefore the number
// of files that arrived, which can be lower than the number counted at launch.
const QString importMedia = QStringLiteral("Import Media");

// Empty pieces of a path list are dropped, but spaces are kept: ",portrait,,landscape," splits
// into five pieces and counts two imports. A path that names no file is still counted, so the row
// with two missing files starts at 3, adds one step and must come back to 0. An empty value does
// nothing for the path lists and the export, yet is enough for the placeholder. The replace
// scenario needs both of its variables, so either one alone leaves the project untouched.
INSTANTIATE_TEST_SUITE_P(
    Variables, LaunchDispatch,
    testing::Values(
        DispatchCase {
            "twoPathsWithStrayCommas",
            {{"VISTREL_AUTOLOAD", "," + mediaPath("portrait.mp4") + ",," + mediaPath("landscape.mp4") + ","}},
            2,
            {importMedia, importMedia},
            {"portrait", "landscape"}},
        DispatchCase {"onlyCommas", {{"VISTREL_AUTOLOAD", ",,,"}}, 0, {}, {}},
        DispatchCase {"emptyAutoload", {{"VISTREL_AUTOLOAD", ""}}, 0, {}, {}},
        // " /…/portrait.mp4" is a relative path that names no file.
        DispatchCase {"aSpaceAfterACommaStays",
                      {{"VISTREL_AUTOLOAD", mediaPath("portrait.mp4") + ", " + mediaPath("landscape.mp4")}},
                      2,
                      {importMedia},
                      {"portrait"}},
        DispatchCase {
            "missingFilesStillEndTheirImports",
            {{"VISTREL_AUTOLOAD", "/nonexistent/a.mp4," + mediaPath("silent.mp4") + ",missing.mov"}},
            3,
            {importMedia},
            {"silent"}},
        DispatchCase {"emptyBRoll", {{"VISTREL_AUTOLOAD_BROLL", ""}}, 0, {}, {}},
        // A started export would end this process once the imports were done.
        DispatchCase {"emptyAutoexport", {{"VISTREL_AUTOEXPORT", ""}}, 0, {}, {}},
        DispatchCase {"placeholderWithAnEmptyValue",
                      {{"VISTREL_DEBUG_PLACEHOLDER", ""}},
                      0,
                      {QStringLiteral("Add Placeholder")},
                      {"Placeholder"}},
        DispatchCase {
            "replaceWithoutItsReport", {{"VISTREL_DEBUG_REPLACE", mediaPath("portrait.mp4")}}, 0, {}, {}},
        DispatchCase {
            "reportWithoutReplace", {{"VISTREL_DEBUG_REPLACE_OUT", "/tmp/vistrel-report.txt"}}, 0, {}, {}}));

TEST_F(LaunchTest, bRollWaitsForTheAutoloadAndStartsAtOneSecondOnAFreeOverlay)
{
    AppState &state
        = launch({{"VISTREL_AUTOLOAD", mediaPath("portrait.mp4") + "," + mediaPath("landscape.mp4")},
                  {"VISTREL_AUTOLOAD_BROLL", mediaPath("silent.mp4") + "," + mediaPath("tone.wav")},
                  {"VISTREL_DEBUG", ""}});
    // Two for the files of the autoload and one for the whole B-roll scenario, although its list
    // names two files. It is counted from the start, so the count cannot reach 0 between the two
    // scenarios.
    EXPECT_EQ(importState(state).importsInFlight(), 3);
    settle();

    const Track &overlay = state.project().tracks.first();
    EXPECT_EQ(overlay.name, QStringLiteral("Overlay"));
    EXPECT_EQ(overlay.kind, TrackKind::video);
    EXPECT_FALSE(overlay.isMagnetic);
    // The list also named tone.wav. The sound goes elsewhere, as its own "Add Audio" step below
    // shows, and the overlay holds the movie alone.
    ASSERT_EQ(overlay.clips.size(), 1);
    EXPECT_EQ(assetName(overlay.clips.first()), QStringLiteral("silent"));
    EXPECT_DOUBLE_EQ(overlay.clips.first().timelineStart, 1.0);
    EXPECT_EQ(trackNamed(QStringLiteral("Video 1")).clips.size(), 2);
    // VISTREL_DEBUG is set to an empty value here and that is enough to show the panel; the next
    // test leaves it out and finds the panel hidden.
    EXPECT_TRUE(state.showTrackPanel());
    // The Overlay came after both files of the autoload had landed.
    EXPECT_EQ(steps(),
              (QStringList {QStringLiteral("Add Audio"), importMedia, QStringLiteral("Rename Track"),
                            QStringLiteral("Add Video Track"), importMedia, importMedia}));
}

// The variable is not empty, so the scenario runs and counts itself once, but the list holds no
// path. The track is added and named all the same. Two steps make one new track, so three tracks
// mean that the project started with two.
TEST_F(LaunchTest, bRollOfASingleCommaStillSetsUpTheOverlay)
{
    AppState &state = launch({{"VISTREL_AUTOLOAD_BROLL", ","}});
    EXPECT_EQ(importState(state).importsInFlight(), 1);
    settle();
    EXPECT_EQ(importState(state).importsInFlight(), 0);
    ASSERT_EQ(state.project().tracks.size(), 3);
    const Track &overlay = state.project().tracks.first();
    EXPECT_EQ(overlay.name, QStringLiteral("Overlay"));
    EXPECT_FALSE(overlay.isMagnetic);
    EXPECT_TRUE(overlay.clips.isEmpty());
    EXPECT_FALSE(state.showTrackPanel());
    EXPECT_EQ(steps(), (QStringList {QStringLiteral("Rename Track"), QStringLiteral("Add Video Track")}));
}

TEST_F(LaunchTest, placeholderLandsPastTheVideoWithThePlayheadInside)
{
    AppState &state
        = launch({{"VISTREL_AUTOLOAD", mediaPath("portrait.mp4")}, {"VISTREL_DEBUG_PLACEHOLDER", ""}});
    settle();
    // Settling covers the import; the slot is added after it, as the order of the steps at the end
    // confirms.
    waitForStep(QStringLiteral("Add Placeholder"));
    const std::optional<Clip> slot = state.selectedClip();
    ASSERT_TRUE(slot.has_value());
    EXPECT_TRUE(slot->isPlaceholder());
    // Half a second into the slot, so that the playhead is inside it and not on its edge.
    EXPECT_DOUBLE_EQ(preview(state).currentTime(), slot->timelineStart + 0.5);
    EXPECT_EQ(steps(), (QStringList {QStringLiteral("Add Placeholder"), importMedia}));
}

TEST_F(LaunchTest, textIsWrittenMovedAndScaledAsStepsOfTheirOwn)
{
    AppState &state = launch({{"VISTREL_DEBUG_TEXT", "1"}});
    settle();
    // The style change is the last of the four steps, so once it is on the stack the text has also
    // been added, written and moved.
    waitForStep(QStringLiteral("Text Style"));
    const std::optional<Clip> text = state.selectedClip();
    ASSERT_TRUE(text.has_value() && text->text.has_value());
    EXPECT_DOUBLE_EQ(text->timelineStart, 0.5);
    EXPECT_EQ(text->text->text, QStringLiteral("Big idea,\nsmall budget"));
    EXPECT_DOUBLE_EQ(text->text->x, 0.5);
    EXPECT_DOUBLE_EQ(text->text->y, 0.32);
    // Compared with the store's own default, scaled, so a change to the default style does not
    // break the test.
    EXPECT_EQ(text->text->style, textStyles(state).defaultStyle().scaled(1.2));
    // The text starts at 0.5, which puts the playhead half a second into it.
    EXPECT_DOUBLE_EQ(preview(state).currentTime(), 1.0);
    EXPECT_EQ(steps(),
              (QStringList {QStringLiteral("Text Style"), QStringLiteral("Move Text"),
                            QStringLiteral("Edit Text"), QStringLiteral("Add Text")}));
}

// Keeps its variable set for the whole test instead of passing it to launch, which would remove it
// as soon as the state exists. The subtitles are generated later, once the import has landed.
class MockTranscriptTest : public LaunchTest
{
protected:
    void SetUp() override { qputenv("VISTREL_MOCK_TRANSCRIPT", "1"); }
    // The environment outlives the test, so without this the later tests of the process would run
    // with the mock as well.
    void TearDown() override { qunsetenv("VISTREL_MOCK_TRANSCRIPT"); }
};

TEST_F(MockTranscriptTest, subtitlesOfTheFirstTrackWithSoundWithTheThirdBarSelected)
{
    AppState &state
        = launch({{"VISTREL_AUTOLOAD", mediaPath("portrait.mp4")}, {"VISTREL_DEBUG_SUBTITLES", ""}});
    settle();
    // The selection of a bar stands for the end of the scenario. On a timeout the state's error
    // message is printed, which tells a failed transcription from a slow one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.selectedCaption().has_value(); }, 30000))
        << state.errorMessage().value_or(QString()).toStdString();
    const QList<Track> subtitles = state.project().subtitleTracks();
    ASSERT_EQ(subtitles.size(), 1);
    // Guards the at(2) below, which must not be called on a shorter list.
    ASSERT_GT(subtitles.first().subtitles->bars.size(), 2);
    EXPECT_EQ(state.selectedCaption(), subtitles.first().subtitles->bars.at(2).id);
    EXPECT_EQ(state.activeTrack(), subtitles.first().id);
    EXPECT_EQ(steps(), (QStringList {QStringLiteral("Generate Subtitles"), importMedia}));
}

// The replace scenario with a scripted dialog service put in before the scenario begins, so that
// the questions the auto-answer lets through can be read back.
class ReplaceScenarioTest : public LaunchTest
{
protected:
    // The scenario goes on when the event loop runs, and nothing between launch and the return
    // runs it, so the scripted service is in place before the first question. Callers have the
    // same chance to connect or lock something first.
    AppState &launchReplace(const QByteArray &file)
    {
        AppState &state
            = launch({{"VISTREL_DEBUG_REPLACE", file}, {"VISTREL_DEBUG_REPLACE_OUT", reportPath().toUtf8()}});
        auto scripted = std::make_unique<ScriptedDialogService>();
        // Taken before the move: the state owns the service from then on and this pointer only
        // looks at it.
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
        return state;
    }

    QString reportPath() const { return folder.filePath(QStringLiteral("report.txt")); }

    // Gives the report's text, waiting up to a minute for the file. A timeout is recorded and
    // gives an empty text, so the caller's comparison fails too.
    QString waitForReport()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(reportPath()); }, 60000));
        QFile report(reportPath());
        EXPECT_TRUE(report.open(QIODevice::ReadOnly));
        return QString::fromUtf8(report.readAll());
    }

    QTemporaryDir folder;
    // Owned by the editor state and null until launchReplace has run.
    ScriptedDialogService *dialogs = nullptr;
};

TEST_F(ReplaceScenarioTest, aFailedImportLeavesTheSlotInTheReport)
{
    launchReplace("/nonexistent/clip.mp4");
    // The report has a line with name, start and end for the clip, then the total. The slot alone
    // gives 0 to 10.
    EXPECT_EQ(waitForReport(), QStringLiteral("Hook 0.0-10.0\nduration 10.0\n"));
    EXPECT_TRUE(dialogs->asked().isEmpty());
}

TEST_F(ReplaceScenarioTest, aShorterMovieFillsTheRestNoSoonerThanTwoSecondsAfterTheSlot)
{
    AppState &state = launchReplace(mediaPath("four-seconds.mp4"));
    QElapsedTimer clock;
    std::optional<qint64> slotShown, slotFilled;
    // Connected before the loop has run, so the slot's arrival is seen as well. The optionals keep
    // the first time of each event, because the signal fires again with later changes.
    QObject::connect(&state.project, &ObservedSignals::changed, [&] {
        for (const Clip &clip : state.project().allClips()) {
            if (clip.placeholderName == QStringLiteral("Hook") && clip.timelineStart == 0 && !slotShown)
                slotShown = clock.elapsed();
            if (!clip.isPlaceholder() && !slotFilled)
                slotFilled = clock.elapsed();
        }
    });
    clock.start();

    // The four-second movie takes 0 to 4 of the ten-second slot and a shorter slot keeps the rest,
    // 4 to 10, so the total stays at 10.
    EXPECT_EQ(waitForReport(), QStringLiteral("four-seconds 0.0-4.0\nHook 4.0-10.0\nduration 10.0\n"));
    ASSERT_TRUE(slotShown && slotFilled);
    EXPECT_GE(*slotFilled - *slotShown, 2000);
    // The question was answered in the user's place, not passed on.
    EXPECT_TRUE(dialogs->asked().isEmpty());
    // Filling the slot and adding the rest is a single step, so one undo brings the whole slot
    // back.
    EXPECT_EQ(steps(),
              (QStringList {QStringLiteral("Replace Placeholder"), QStringLiteral("Add Placeholder")}));
}

// The slot is added by the rules of a person's add: on a locked track it is refused, the refusal
// becomes the alert and the scenario ends with no slot, no import and no report.
TEST_F(ReplaceScenarioTest, aLockedTrackRefusesTheSlotAndEndsTheScenario)
{
    AppState &state = launchReplace(mediaPath("four-seconds.mp4"));
    // Done before the event loop runs, so the track is already locked when the scenario tries to
    // add its slot.
    EXPECT_TRUE(setLocked(state, state.project().tracks.first().id, true));
    // The report ends the wait too: if the slot were wrongly accepted, the test would fail at the
    // next check instead of after a minute.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state.errorMessage().has_value() || QFile::exists(reportPath()); }, 60000));
    EXPECT_EQ(
        state.errorMessage(),
        QStringLiteral("Video 1 is locked. Unlock it from its header, panel or context menu to edit it."));
    // Gives an import started by mistake the time to end, so that the checks below would see its
    // traces.
    settle();
    EXPECT_FALSE(QFile::exists(reportPath()));
    EXPECT_TRUE(state.project().allClips().isEmpty());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Lock Video 1")});
}

TEST_F(ReplaceScenarioTest, theAutoAnswerDoesNotOutliveTheScenariosImport)
{
    AppState &state = launchReplace("/nonexistent/clip.mp4");
    // The report marks the end of the scenario; the questions after it are outside the
    // auto-answer's time.
    waitForReport();
    // A later question of the same shape, and the unsaved-changes question, reach the user's
    // service and get its answers.
    AlertRequest lengthQuestion;
    lengthQuestion.title = QStringLiteral("“Other” is shorter than the slot “Hook”.");
    lengthQuestion.buttons
        = {QStringLiteral("Use 0:02.00"), QStringLiteral("Fill the Rest"), QStringLiteral("Cancel")};
    lengthQuestion.cancelButton = 2;
    AlertRequest saveQuestion;
    saveQuestion.buttons = {QStringLiteral("Save"), QStringLiteral("Don’t Save"), QStringLiteral("Cancel")};
    saveQuestion.cancelButton = 2;
    QElapsedTimer clock;
    clock.start();
    // No answer is scripted, and both questions come back with their cancel button, 2. An
    // auto-answer still at work would have picked "Fill the Rest", which is 1.
    EXPECT_EQ(QCoro::waitFor(state.dialogs().alert(lengthQuestion)), 2);
    EXPECT_EQ(QCoro::waitFor(state.dialogs().alert(saveQuestion)), 2);
    // The time limit shows that no delay of the scenario is left in the way either.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(dialogs->asked().size(), 2);
    // The very object that was put in must be back, with no wrapper left in front of it.
    EXPECT_EQ(&state.dialogs(), dialogs);
}

} // namespace
