// The track panel for video and audio tracks over a real editor state: each control reaches its
// command with the step's name, sliders make one step per drag, the name field's rules, which
// rows show and which are enabled, and the panel surviving the edits made while it is used.
#include "TrackPanelFixture.h"

#include "editor/commands/TrackCommands.h"
#include "fixtures/ScopedVariable.h"
#include "inspectors/widgets/MediaTrackSections.h"
#include "inspectors/widgets/SubtitleTrackSections.h"
#include "inspectors/widgets/TranscriptionProgress.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "media/Preview.h"
#include "model/overlays/TextLengths.h"
#include "subtitles/SubtitleState.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>

namespace {

Project videoAndAudio()
{
    // The tests rely on this order: index 0 has the opacity and visibility controls, index 1 the
    // ducking. Each track has a clip, so both can offer to generate subtitles.
    return make::project({make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(0, 2)}),
                          make::track(TrackKind::audio, QStringLiteral("Audio 1"), {make::clip(0, 3)})});
}

// Reads how faded a widget is drawn from its opacity effect. A widget with no effect, or with one
// of another type, counts as fully opaque.
double dimming(QWidget *widget)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

TEST_F(TrackPanelTest, everySwitchIsOneNamedStepBothWays)
{
    struct Case
    {
        const char *toggle;
        qsizetype track;
        const char *on;
        const char *off;
    };
    // The first name belongs to the first flip and the second to the flip back, whichever way the
    // switch starts. Visible starts switched on, so its first step is the hiding.
    const Case cases[] = {
        {"Locked", 0, "Lock Video 1", "Unlock Video 1"},
        {"Magnetic", 0, "Make Video 1 Magnetic", "Make Video 1 Free"},
        {"Visible", 0, "Hide Video 1", "Show Video 1"},
        {"Muted", 1, "Mute Audio 1", "Unmute Audio 1"},
        {"Solo", 1, "Solo Audio 1", "Unsolo Audio 1"},
        {"Duck under other audio", 1, "Duck Audio 1", "Stop Ducking Audio 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toggle);
        // Opens a fresh project for each case, so the list of steps holds only that case's two
        // flips.
        openShowing(videoAndAudio(), c.track);
        const QString name = QString::fromUtf8(c.toggle);
        // The switches do not all start in the same position, so the checks compare with the state
        // found here and not with a fixed value.
        const bool before = toggle(name)->isChecked();
        flip(name);
        EXPECT_NE(toggle(name)->isChecked(), before);
        flip(name);
        EXPECT_EQ(toggle(name)->isChecked(), before);
        // The newest step is listed first, hence the flip back before the flip.
        EXPECT_EQ(steps(), QStringList({QString::fromUtf8(c.off), QString::fromUtf8(c.on)}));
    }
}

TEST_F(TrackPanelTest, theLockFollowsUndoAndRedoWithItsSymbol)
{
    openShowing(videoAndAudio());
    // The same row is kept through undo and redo, so it has to be updated in place and not
    // replaced.
    kit::SwitchRow *lock = toggle(QStringLiteral("Locked"));
    EXPECT_EQ(lock->symbol(), QStringLiteral("lock.open"));
    flip(QStringLiteral("Locked"));
    EXPECT_TRUE(trackAt(0).isLocked);
    EXPECT_EQ(lock->symbol(), QStringLiteral("lock.fill"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Lock Video 1"));
    state.undo();
    EXPECT_FALSE(lock->isChecked());
    EXPECT_EQ(lock->symbol(), QStringLiteral("lock.open"));
    state.redo();
    EXPECT_TRUE(lock->isChecked());
    EXPECT_EQ(lock->symbol(), QStringLiteral("lock.fill"));
    EXPECT_EQ(lock->caption(),
              QStringLiteral(
                  "Clips can't be moved, trimmed, split, deleted, leveled or re-framed until unlocked."));
}

TEST_F(TrackPanelTest, theLevelSnapsAndEachDragIsOneStep)
{
    const MediaAsset tone = loaded(QStringLiteral("tone.m4a"), MediaKind::audio);
    openShowing(
        make::project({make::track(TrackKind::audio, QStringLiteral("Music"), {make::clip(tone.id, 0, 1)})},
                      {tone}),
        0, true);
    LabeledSlider *level = panel.media()->level();
    // Remembers every child widget by its pointer. An equal list after the drags means that the
    // same widgets are still there in the same order.
    const QList<QWidget *> widgets = panel.findChildren<QWidget *>();
    struct Case
    {
        double to;
        float stored;
        const char *shows;
    };
    // 0.94 is stored as it is, while 0.97 is near enough to full level to snap to 1 and show 100%.
    // 1.5 and 0 are stored unchanged, so a level may go above 100%.
    for (const Case &c : {Case {0.94, 0.94f, "94%"}, Case {0.97, 1.0f, "100%"}, Case {1.5, 1.5f, "150%"},
                          Case {0, 0.0f, "0%"}}) {
        // Each drag passes through 0.5 first, so it has a value on the way that must not become a
        // step of its own.
        drag(level, {0.5, c.to});
        EXPECT_NEAR(trackAt(0).volume, c.stored, 1e-4) << c.to;
        // The tolerance above would accept 0.99995, so where 1 is expected the stored value is
        // compared exactly. For the other cases the condition holds at once.
        EXPECT_TRUE(c.stored != 1.0f || trackAt(0).volume == 1.0f) << "a snap stores exactly 1";
        EXPECT_EQ(level->display(), QString::fromUtf8(c.shows));
    }
    // Four drags of two values each give four steps, not eight.
    EXPECT_EQ(steps(), QStringList(4, QStringLiteral("Music Level")));
    EXPECT_FALSE(state.liveEditSnapshot());
    EXPECT_EQ(panel.findChildren<QWidget *>(), widgets) << "a live change made or destroyed widgets";

    // Sets the value without pressing the slider down, as a click on the groove does. With no
    // release to wait for, the change has to open and close its live edit by itself.
    level->slider()->setValue(level->stepOf(0.5));
    EXPECT_NEAR(trackAt(0).volume, 0.5f, 1e-4);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Music Level")) << "a click on the groove is a step";
    EXPECT_FALSE(state.liveEditSnapshot());
}

TEST_F(TrackPanelTest, anOpacityDragIsOneStepUndoneToTheOpacityBefore)
{
    openShowing(videoAndAudio());
    LabeledSlider *opacity = panel.media()->opacity();
    EXPECT_EQ(opacity->display(), QStringLiteral("100%"));
    // One gesture with three values. 0.125 is stored exactly and shown as 13%, rounded up from
    // 12.5%.
    drag(opacity, {0.8, 0.5, 0.125});
    EXPECT_EQ(trackAt(0).opacity, 0.125);
    EXPECT_EQ(opacity->display(), QStringLiteral("13%"));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Video 1 Opacity")});
    // One undo goes back to the opacity from before the gesture, 1.0, and not to the 0.8 or 0.5
    // passed on the way.
    state.undo();
    EXPECT_EQ(trackAt(0).opacity, 1.0);
    EXPECT_EQ(opacity->display(), QStringLiteral("100%"));
}

TEST_F(TrackPanelTest, rowsByKindAndWhatMuteHideAndLockDisable)
{
    // Both tracks are locked, one is also hidden and the other also muted. This tells apart what
    // the lock disables from what hiding and muting disable.
    Project project = videoAndAudio();
    project.tracks[0].isHidden = true;
    project.tracks[0].isLocked = true;
    project.tracks[1].isMuted = true;
    project.tracks[1].isLocked = true;
    openShowing(project, 0);
    EXPECT_TRUE(shows(QStringLiteral("Visible")) && shows(QStringLiteral("Opacity")));
    EXPECT_FALSE(shows(QStringLiteral("Duck under other audio")));
    QWidget *opacity = panel.media()->opacity()->slider();
    // The hidden track's opacity slider is disabled and dimmed, while its level slider keeps full
    // strength, although the lock applies to the whole track.
    EXPECT_FALSE(opacity->isEnabled());
    EXPECT_EQ(dimming(opacity), 0.35);
    EXPECT_EQ(dimming(panel.media()->level()->slider()), 1.0);
    EXPECT_FALSE(enabled(QStringLiteral("Magnetic")));
    // These stay usable on a track that is locked and hidden at once. Down is among them because a
    // track lies below.
    for (const char *usable : {"Locked", "Visible", "Muted", "Solo", "Generate Subtitles…", "Video above",
                               "Audio below", "Delete Track", "Down"})
        EXPECT_TRUE(enabled(QString::fromUtf8(usable))) << usable;

    // The ids in the local project are still those in the state, so its copy can name the track to
    // show.
    state.activateTrack(project.tracks[1].id);
    EXPECT_FALSE(shows(QStringLiteral("Visible")) || shows(QStringLiteral("Opacity")));
    EXPECT_TRUE(shows(QStringLiteral("Duck under other audio")));
    QWidget *level = panel.media()->level()->slider();
    EXPECT_FALSE(level->isEnabled());
    EXPECT_EQ(dimming(level), 0.35);
    EXPECT_EQ(panel.media()->level()->display(), QStringLiteral("100%")) << "a muted track keeps its level";
    // Unmuting works on a locked track, and the level slider comes back while the lock is still
    // on. So it was the muting that disabled it.
    flip(QStringLiteral("Muted"));
    EXPECT_TRUE(level->isEnabled());
    EXPECT_EQ(dimming(level), 1.0);
}

TEST_F(TrackPanelTest, contentsAndTheArrangeButtonsAtTheEnds)
{
    openShowing(
        make::project({make::track(TrackKind::video, QStringLiteral("Top")),
                       make::track(TrackKind::audio, QStringLiteral("Middle"), {make::clip(1, 2.257)}),
                       make::track(TrackKind::text, QStringLiteral("Texts")),
                       make::track(TrackKind::audio, QStringLiteral("Bottom"))}),
        1);
    EXPECT_EQ(row(QStringLiteral("Clips")), QStringLiteral("1"));
    // The clip starts at 1 and lasts 2.257, so it ends at 3.257. The row cuts the third decimal
    // and does not round it up to 3.26.
    EXPECT_EQ(row(QStringLiteral("Ends at")), QStringLiteral("0:03.25"));
    EXPECT_EQ(row(QStringLiteral("Position")), QStringLiteral("2 of 4"));
    button(QStringLiteral("Up"))->click();
    EXPECT_EQ(trackAt(0).name, QStringLiteral("Middle"));
    EXPECT_EQ(row(QStringLiteral("Position")), QStringLiteral("1 of 4"));
    EXPECT_FALSE(enabled(QStringLiteral("Up")));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Reorder Tracks")});
    // The button is disabled at the top, so the command is called directly. It must refuse with a
    // reason and leave the list of steps as it was.
    EXPECT_EQ(refusalOf(moveTrack(state, trackAt(0).id, -1)), "Middle is already the top track.");
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Reorder Tracks")}) << "a move that cannot happen";

    // Shows the last track, which has no clips: it can only go up, and the note explains why
    // subtitles cannot be generated.
    state.activateTrack(trackAt(3).id);
    EXPECT_TRUE(enabled(QStringLiteral("Up")));
    EXPECT_FALSE(enabled(QStringLiteral("Down")));
    EXPECT_TRUE(showsNote(
        QStringLiteral("No clips with sound on this track yet. Drop a video or audio clip first.")));
    EXPECT_FALSE(enabled(QStringLiteral("Generate Subtitles…")));
    // Back to the track with a clip, now at index 0 after the move, where the note must be gone.
    state.activateTrack(trackAt(0).id);
    EXPECT_FALSE(showsNote(
        QStringLiteral("No clips with sound on this track yet. Drop a video or audio clip first.")));

    // A project with a single track has nowhere to move it and may not lose it, so all three
    // buttons are off.
    openShowing(make::project({make::track(TrackKind::audio, QStringLiteral("Only"))}));
    for (const char *off : {"Up", "Down", "Delete Track"})
        EXPECT_FALSE(enabled(QString::fromUtf8(off))) << off;
}

TEST_F(TrackPanelTest, addingTracksBesideTheShownOneShowsTheNewTrack)
{
    // The shown track sits at index 2 with neighbours on both sides, so a track added at either
    // end of the project instead of beside it would be caught.
    const Project four = make::project({make::track(TrackKind::video), make::track(TrackKind::audio),
                                        make::track(TrackKind::video, QStringLiteral("Shown")),
                                        make::track(TrackKind::audio)});
    struct Case
    {
        const char *button;
        qsizetype newIndex;
        qsizetype shownIndex;
        TrackKind kind;
        const char *step;
    };
    // Adding above puts the new track at index 2 and pushes the shown one to 3. Adding below puts
    // the new one at 3 and leaves the shown one at 2.
    for (const Case &c : {Case {"Video above", 2, 3, TrackKind::video, "Add Video Track"},
                          Case {"Audio below", 3, 2, TrackKind::audio, "Add Audio Track"}}) {
        SCOPED_TRACE(c.button);
        openShowing(four, 2);
        button(QString::fromUtf8(c.button))->click();
        ASSERT_EQ(state.project().tracks.size(), 5);
        EXPECT_EQ(trackAt(c.shownIndex).name, QStringLiteral("Shown"));
        const Track &added = trackAt(c.newIndex);
        EXPECT_EQ(added.kind, c.kind);
        EXPECT_EQ(state.activeTrack(), added.id);
        EXPECT_EQ(name(), added.name);
        // The row counts from one: index 2 reads as 3 of 5, index 3 as 4 of 5.
        EXPECT_EQ(row(QStringLiteral("Position")), QString::number(c.newIndex + 1) + QStringLiteral(" of 5"));
        EXPECT_EQ(steps(), QStringList {QString::fromUtf8(c.step)});
    }
}

TEST_F(TrackPanelTest, deletingTheShownTrackShowsTheFirstTrack)
{
    openShowing(videoAndAudio(), 1);
    button(QStringLiteral("Delete Track"))->click();
    EXPECT_EQ(state.project().tracks.size(), 1);
    // The active track is gone, so the panel has to fall back to the one that remains.
    EXPECT_EQ(name(), QStringLiteral("Video 1"));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Delete Audio 1")});
}

TEST_F(TrackPanelTest, theCloseButtonHidesThePanelAndKeepsTheActiveTrack)
{
    openShowing(videoAndAudio(), 1);
    QAbstractButton *close = button(QStringLiteral("Close"));
    EXPECT_EQ(close->toolTip(), QStringLiteral("Close track panel"));
    EXPECT_EQ(close->property("symbol").toString(), QStringLiteral("xmark.circle.fill"));
    close->click();
    // Whether the panel shows and which track is active are separate states. Closing changes only
    // the first, and neither belongs to the undo history.
    EXPECT_FALSE(state.showTrackPanel());
    EXPECT_EQ(state.activeTrack(), trackAt(1).id);
    EXPECT_TRUE(steps().isEmpty());
}

TEST_F(TrackPanelTest, returnAndLeavingTheFieldRenameOnce)
{
    openShowing(videoAndAudio());
    // The rename depends on the field gaining and losing the keyboard focus, which takes a window
    // that is shown.
    showWindow(panel);
    QLineEdit *field = panel.nameField();
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Track name"));
    focus(field);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("  Intro  "));
    EXPECT_TRUE(steps().isEmpty()) << "typing renames nothing";
    // Return renames at once, and leaving the field right after offers the same text a second
    // time. Only one step may come of it, as the list of steps confirms below.
    QTest::keyClick(field, Qt::Key_Return);
    leave();
    // The stored name is trimmed, although the field still holds the spaces as typed.
    EXPECT_EQ(trackAt(0).name, QStringLiteral("Intro"));
    EXPECT_EQ(name(), QStringLiteral("  Intro  ")) << "the field keeps its spaces until the name changes";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Rename Track"));

    // The current name with spaces, a blank and an empty draft rename nothing, and stay.
    for (const QString &draft : {QStringLiteral(" Intro\t"), QStringLiteral("   "), QString()}) {
        focus(field);
        field->setText(draft);
        leave();
        EXPECT_EQ(name(), draft);
    }
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Rename Track")});
    EXPECT_EQ(trackAt(0).name, QStringLiteral("Intro"));
}

TEST_F(TrackPanelTest, renamesElsewhereNeverOverwriteTyping)
{
    openShowing(videoAndAudio());
    showWindow(panel);
    QLineEdit *field = panel.nameField();
    // Calls the command directly, as a rename that does not come from this field.
    EXPECT_TRUE(renameTrack(state, trackAt(0).id, QStringLiteral("From a tool")));
    EXPECT_EQ(name(), QStringLiteral("From a tool")) << "without the focus the field follows at once";

    focus(field);
    // Focus alone does not protect the field. Its text still equals the track's old name, so
    // nothing typed is lost by replacing it.
    EXPECT_TRUE(renameTrack(state, trackAt(0).id, QStringLiteral("Untouched")));
    EXPECT_EQ(name(), QStringLiteral("Untouched")) << "an untouched field takes the new name";
    // From here the text differs from the track's name and counts as a draft, which neither a
    // rename nor its undo may replace.
    field->setText(QStringLiteral("Typing"));
    EXPECT_TRUE(renameTrack(state, trackAt(0).id, QStringLiteral("Elsewhere")));
    EXPECT_EQ(name(), QStringLiteral("Typing"));
    state.undo();
    EXPECT_EQ(name(), QStringLiteral("Typing"));
    // The draft belonged to the first track. Kept on the second, it could rename the wrong one.
    state.activateTrack(trackAt(1).id);
    EXPECT_EQ(name(), QStringLiteral("Audio 1")) << "another track's name replaces the draft, focused or not";

    const QString longName(500, QLatin1Char('n'));
    field->setText(longName);
    QTest::keyClick(field, Qt::Key_Return);
    // The 500 characters are cut to the limit and not refused. Taking the first part of the string
    // this way needs a limit of at most 500.
    EXPECT_EQ(trackAt(1).name, longName.first(TextLengths::name)) << "a name keeps to the names' length";
}

TEST_F(TrackPanelTest, theShownTrackDeletedWhileTheFieldIsFocused)
{
    openShowing(videoAndAudio(), 1);
    showWindow(panel);
    focus(panel.nameField());
    panel.nameField()->setText(QStringLiteral("Half typed"));
    // Removes the track while its draft is neither committed nor dropped. The panel moves on to
    // the video track with the field still focused.
    EXPECT_TRUE(removeTrack(state, trackAt(1).id, LockedRemoval::allowed));
    EXPECT_EQ(name(), QStringLiteral("Video 1"));
    // Losing the focus is what normally commits a draft. Here it must rename neither the removed
    // track nor the one now shown.
    leave();
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Delete Audio 1")})
        << "the draft of a gone track renames nothing";
}

TEST_F(TrackPanelTest, theTranscribingTrackShowsItsProgressAndTheOthersWait)
{
    openShowing(videoAndAudio());
    auto *progress = find<TranscriptionProgress>(QStringLiteral("TranscriptionProgress"));
    EXPECT_FALSE(progress->isVisibleTo(&panel));
    // Set directly, so the transcribing state lasts as long as the checks need it and no
    // transcription has to run.
    subtitleState(state).transcribingTrackID.set(trackAt(0).id);
    EXPECT_TRUE(progress->isVisibleTo(&panel));
    EXPECT_FALSE(shows(QStringLiteral("Generate Subtitles…")));
    // The text shown as long as no status of its own has been set.
    EXPECT_EQ(progress->status(), QStringLiteral("Transcribing…"));
    subtitleState(state).transcriptionStatus.set(QStringLiteral("Sending 2 of 3"));
    EXPECT_EQ(progress->status(), QStringLiteral("Sending 2 of 3"));
    // The other track shows its button instead of the progress, but disabled: a second
    // transcription cannot be started while one is under way.
    state.activateTrack(trackAt(1).id);
    EXPECT_FALSE(progress->isVisibleTo(&panel));
    EXPECT_TRUE(shows(QStringLiteral("Generate Subtitles…")));
    EXPECT_FALSE(enabled(QStringLiteral("Generate Subtitles…")));
}

TEST_F(TrackPanelTest, generateSubtitlesShowsTheNewSubtitlesTrack)
{
    const fixtures::ScopedVariable mock("VISTREL_MOCK_TRANSCRIPT", QByteArray());
    openShowing(videoAndAudio(), 1);
    auto *generate = button(QStringLiteral("Generate Subtitles…"));
    EXPECT_EQ(generate->property("symbol").toString(), QStringLiteral("captions.bubble"));
    generate->click();
    // The panel has subtitle sections only while it shows a subtitles track. Waiting for them
    // therefore covers both the end of the transcription and the switch to the new track.
    ASSERT_TRUE(QTest::qWaitFor([this] { return panel.subtitles() != nullptr; }, 10000));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Generate Subtitles"));
    EXPECT_EQ(panel.kindIcon()->property("symbol").toString(), QStringLiteral("captions.bubble"));
}

TEST_F(TrackPanelTest, editsWhileThePanelIsUsedKeepItsWidgetsFocusAndDrag)
{
    openShowing(make::project({make::track(TrackKind::video, QStringLiteral("Video 1")),
                               make::track(TrackKind::audio, QStringLiteral("Audio 1")),
                               make::track(TrackKind::audio, QStringLiteral("Audio 2"))}),
                1);
    showWindow(panel);
    focus(panel.nameField());
    panel.nameField()->setText(QStringLiteral("Draft"));
    // Taken once the panel is open and the draft is typed, so any widget made or destroyed by the
    // edits below changes the list.
    const QList<QWidget *> widgets = panel.findChildren<QWidget *>();
    QSlider *level = panel.media()->level()->slider();
    // The drag is played by hand, since the edits have to fall between the press and the release.
    level->setSliderDown(true);
    level->setSliderPosition(panel.media()->level()->stepOf(0.5));
    preview(state).seek(1.5);
    // Renames a track other than the shown one. The project changes during the live edit, and the
    // drag, the focus and the draft must all come through it.
    EXPECT_TRUE(renameTrack(state, trackAt(2).id, QStringLiteral("Music")));
    EXPECT_TRUE(level->isSliderDown());
    EXPECT_TRUE(state.liveEditSnapshot()) << "the drag is still under way";
    EXPECT_TRUE(panel.nameField()->hasFocus());
    EXPECT_EQ(name(), QStringLiteral("Draft"));
    EXPECT_EQ(panel.findChildren<QWidget *>(), widgets);
    // The release closes the live edit, and the level dragged to before the other edits is the one
    // that stays.
    level->setSliderDown(false);
    EXPECT_FALSE(state.liveEditSnapshot());
    EXPECT_NEAR(trackAt(1).volume, 0.5f, 1e-4);

    state.activateTrack(trackAt(2).id);
    EXPECT_EQ(panel.findChildren<QWidget *>(), widgets) << "a track of the same kind reuses the sections";
    Project withSubtitles = state.project();
    // The subtitles track lands at index 0, above the others, which is why it can be activated by
    // that index below.
    withSubtitles.addSubtitleTrack({}, QStringLiteral("Captions"));
    commit(withSubtitles);
    state.activateTrack(trackAt(0).id);
    EXPECT_TRUE(panel.subtitles());
    // The two sets of sections exclude each other: with subtitles shown, media() gives null, so a
    // caller has to ask again after a change of kind.
    EXPECT_FALSE(panel.media());
}

TEST_F(TrackPanelTest, theShownTrackRemovedDuringADragEndsTheGesture)
{
    openShowing(videoAndAudio(), 1);
    QSlider *level = panel.media()->level()->slider();
    level->setSliderDown(true);
    // Opens a live edit on the audio track, which is still unfinished when that track is removed.
    level->setSliderPosition(panel.media()->level()->stepOf(0.5));
    EXPECT_TRUE(removeTrack(state, trackAt(1).id, LockedRemoval::allowed));
    EXPECT_FALSE(state.liveEditSnapshot()) << "the panel moved to another track and ended the drag";
    // The release comes after the gesture was already ended. It must not add a level step, neither
    // for the removed track nor for the video track now shown.
    level->setSliderDown(false);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Delete Audio 1")});
}

} // namespace
