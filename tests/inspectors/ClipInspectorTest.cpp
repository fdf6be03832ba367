// The clip inspector pane over a real editor state: every control reaches its command once, live
// changes update the pane in place, and locks, slots and vanished clips show as they should.
#include "InspectorFixture.h"
#include "editor/state/ViewerState.h"
#include "inspectors/widgets/ClipPoster.h"
#include "inspectors/widgets/LevelSection.h"
#include "inspectors/widgets/MediaSections.h"
#include "inspectors/widgets/NumberField.h"
#include "inspectors/widgets/PlaceholderSections.h"
#include "inspectors/widgets/PlacementSection.h"
#include "kit/widgets/controls/DetailRow.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "kit/widgets/controls/NoteEdit.h"

#include "export/ExportState.h"
#include "media/clips/ClipCommands.h"
#include "media/clips/PlaceholderCommands.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {

// Looks a button up by its object name anywhere below `widget`. A missing name only records a
// failure and returns null, so a caller that goes on to click it crashes right after the message
// that says which name was wrong.
QPushButton *button(QWidget *pane, const QString &name)
{
    auto *found = pane->findChild<QPushButton *>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
}

// The helpers ask the pane and the project again on each call, so a check made after a command or
// a selection change reads what is there now.
struct ClipInspectorTest : InspectorTest
{
    // A free video track holding the landscape movie (16:9, with sound) at `transform`.
    void openMovie(ClipTransform transform = {}, bool locked = false)
    {
        // The asset comes first because the clip refers to it by id. The same asset is then handed
        // to the project, which needs it to resolve that id.
        const MediaAsset movie = loaded(QStringLiteral("landscape.mp4"));
        Clip clip = make::clip(movie.id, 0, 2);
        clip.transform = transform;
        Track track = make::track(TrackKind::video, QStringLiteral("Video 1"), {clip});
        track.isLocked = locked;
        openSelected(track, {movie});
    }

    // Valid only while a media clip is selected: with an empty pane the expectation fails and the
    // null pointer is still dereferenced.
    MediaSections &media()
    {
        EXPECT_TRUE(pane.media());
        return *pane.media();
    }
    PlacementSection &placement() { return *media().placement(); }
    const ClipTransform &transform() const { return clipAt(0).transform; }
};

TEST_F(ClipInspectorTest, aScaleDragIsOneStepUndoneToTheScaleBefore)
{
    // A starting scale other than 1 lets the undo at the end be told apart from a mere return to
    // the default.
    openMovie(ClipTransform {.scale = 1.5});
    // The list holds the widgets' addresses in tree order, so comparing it after the drag shows a
    // rebuilt row even when the new row looks the same.
    const QList<QWidget *> widgets = pane.findChildren<QWidget *>();
    // Positions are base-two logarithms of the scale: 1 is 200%, 1.5 about 283%, and 0.05 would be
    // about 103.5%, which lies in the snap band and so lands on exactly 1.
    drag(placement().scale(), {1, 1.5, 0.05});
    EXPECT_EQ(transform().scale, 1.0);
    EXPECT_EQ(placement().scale()->display(), QStringLiteral("100%"));
    // Three moves between press and release make one undo step.
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Transform Clip")});
    EXPECT_EQ(pane.findChildren<QWidget *>(), widgets) << "a live change made or destroyed widgets";
    state.undo();
    EXPECT_EQ(transform().scale, 1.5);
}

TEST_F(ClipInspectorTest, framingButtonsAndFields)
{
    // Every field that Fit should clear is set, and so is a crop, which Fit has to leave alone.
    const ClipTransform framed {.scale = 2, .offsetX = 0.1, .offsetY = 0.1, .cropLeft = 0.2};
    openMovie(framed);
    button(&pane, QStringLiteral("Fit"))->click();
    EXPECT_EQ(transform(), (ClipTransform {.cropLeft = 0.2}));

    button(&pane, QStringLiteral("Fill"))->click();
    // 3.1604938 is 256/81, or 16/9 squared: the factor by which a 16:9 picture fitted into a 9:16
    // frame must grow to cover it. The crop of 0.2 does not enter into it.
    EXPECT_NEAR(transform().scale, 3.1604938, 1e-6);
    EXPECT_EQ(placement().scale()->display(), QStringLiteral("316%"));
    EXPECT_EQ(transform().cropLeft, 0.2);

    // The row is found once and kept, because clearing the crop hides it and does not remove it.
    auto *leftRight = pane.findChild<DetailRow *>(QStringLiteral("Crop L / R"));
    ASSERT_TRUE(leftRight);
    // The window is never shown in this test, so plain `isVisible` would be false for everything.
    // `isVisibleTo` asks whether the row would show if the pane did.
    EXPECT_TRUE(leftRight->isVisibleTo(&pane));
    EXPECT_EQ(leftRight->value(), QStringLiteral("20% / 0%"));
    button(&pane, QStringLiteral("Clear crop"))->click();
    EXPECT_EQ(transform().cropLeft, 0);
    EXPECT_FALSE(leftRight->isVisibleTo(&pane));

    QPushButton *reset = button(&pane, QStringLiteral("Reset"));
    // Fit and Clear crop have left no offset or crop, but the scale is still the one from Fill, so
    // there is something to reset.
    EXPECT_TRUE(reset->isEnabled());
    reset->click();
    EXPECT_TRUE(transform().isIdentity());
    EXPECT_FALSE(reset->isEnabled());
    // Fit, Fill, Clear crop and Reset are separate steps. Clicks in a row are not merged, although
    // they share a name.
    EXPECT_EQ(steps(), QStringList(4, QStringLiteral("Transform Clip")));
}

TEST_F(ClipInspectorTest, fillOfMediaWithoutAPictureSizeIsOne)
{
    // A sound file on a video track: loaded, with a display size of 0 x 0.
    const MediaAsset sound = loaded(QStringLiteral("tone.m4a"));
    Clip clip = make::clip(sound.id, 0, 2);
    // The scale starts at 2 so that a result of 1 proves that Fill wrote it. With no picture size
    // there is no ratio to compute, and the fallback is the plain fitted scale.
    clip.transform.scale = 2;
    openSelected(make::track(TrackKind::video, {clip}), {sound});
    button(&pane, QStringLiteral("Fill"))->click();
    EXPECT_EQ(transform().scale, 1.0);
}

TEST_F(ClipInspectorTest, typedOffsetsAreStoredUnclamped)
{
    openMovie();
    // Typing needs real keyboard focus, which a widget gets only in an active window.
    showWindow();
    QLineEdit *y = placement().y()->edit();
    EXPECT_EQ(y->text(), QStringLiteral("0.0"));
    focus(y);
    y->selectAll();
    // The field shows percent and the clip stores a fraction, so 150 becomes 1.5, past the frame's
    // own size.
    QTest::keyClicks(y, QStringLiteral("150"));
    QTest::keyClick(y, Qt::Key_Return);
    // Return has committed already. Leaving must add no second step, and it is what turns the
    // typed "150" into "150.0".
    leave();
    EXPECT_EQ(transform().offsetY, 1.5);
    EXPECT_EQ(y->text(), QStringLiteral("150.0"));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Transform Clip")});
}

TEST_F(ClipInspectorTest, cropModeFollowsTheFlagBothWays)
{
    openMovie();
    QPushButton *toggle = button(&pane, QStringLiteral("Crop mode"));
    toggle->click();
    EXPECT_TRUE(viewerState(state).cropMode());
    // The flag is changed behind the button's back, to check that the button listens to the state
    // as well as writing to it.
    viewerState(state).cropMode.set(false);
    EXPECT_FALSE(toggle->isChecked());
    // Crop mode belongs to the viewer's state and not to the project, so neither change can be
    // undone.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(ClipInspectorTest, aVolumeDragIsOneStepAndSnapsToFull)
{
    openMovie();
    LabeledSlider *volume = media().level()->volume();
    // Unlike the scale slider, this one is linear: position 0.4 is a volume of 40%.
    drag(volume, {0.8, 0.4});
    // The slider's steps are finer than a percent, not exact.
    EXPECT_NEAR(clipAt(0).volume, 0.4f, 1e-4);
    EXPECT_EQ(volume->display(), QStringLiteral("40%"));
    // The badge over the poster is a second view of the same volume and has to follow the drag
    // too.
    EXPECT_EQ(media().poster()->badge()->text, QStringLiteral("40%"));
    // The steps are checked here because the two drags below add their own.
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Clip Volume")});
    // 1.04 is still inside the band around full volume and becomes exactly 1, while 1.05 below is
    // outside and stays as dragged.
    drag(volume, {1.04});
    EXPECT_EQ(clipAt(0).volume, 1.0f);
    drag(volume, {1.05});
    EXPECT_NEAR(clipAt(0).volume, 1.05f, 1e-4);
    EXPECT_EQ(volume->display(), QStringLiteral("105%"));
}

TEST_F(ClipInspectorTest, detachAudioShowsForAVideoWithSound)
{
    openMovie();
    QPushButton *detach = button(&pane, QStringLiteral("Detach Audio"));
    EXPECT_TRUE(detach->isVisibleTo(&pane));
    detach->click();
    // The sound moves to a track of its own, so one track becomes two, in a single step.
    EXPECT_EQ(state.project().tracks.size(), 2);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Detach Audio")});
}

TEST_F(ClipInspectorTest, aLockedTrackLeavesOnlyDeselectAndExport)
{
    // The lock is set before the project opens, so the pane is built locked and needs no change to
    // find out.
    openMovie({}, true);
    auto *lockNote = pane.findChild<QWidget *>(QStringLiteral("LockNote"));
    ASSERT_TRUE(lockNote);
    EXPECT_TRUE(lockNote->isVisibleTo(&pane));
    EXPECT_FALSE(placement().isEnabled());
    EXPECT_FALSE(media().level()->isEnabled());
    EXPECT_FALSE(button(&pane, QStringLiteral("Replace"))->isEnabled());
    EXPECT_FALSE(button(&pane, QStringLiteral("Edit Range…"))->isEnabled());
    QPushButton *exportButton = button(&pane, QStringLiteral("ExportClip"));
    EXPECT_TRUE(exportButton->isEnabled());
    exportButton->click();
    // Exporting only reads the clip, so a lock does not stop it. The click leaves its options in
    // the export state.
    EXPECT_TRUE(exportState(state).exportOptions().has_value());
    // Deselect has to come last, since it empties the pane and takes the other buttons with it.
    button(&pane, QStringLiteral("Deselect"))->click();
    EXPECT_FALSE(state.selection());
    EXPECT_EQ(pane.content(), nullptr);
}

// A clip whose first frame is made already (it was shown before) gets a pane whose poster has
// the picture from the start, before the pane is laid out: it still takes the picture's height
// in the pane's width, with the level badge over its corner.
TEST_F(ClipInspectorTest, thePosterKeepsItsHeightOnALockedTrack)
{
    openMovie();
    showWindow();
    // The first frame is made in the background. Waiting for it here is what makes the picture
    // ready at once when the clip is selected again below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return media().poster()->hasPicture(); }, 30000));
    const QUuid clipID = clipAt(0).id;
    // Clearing the selection drops the pane's content, so selecting the clip again builds new
    // sections instead of updating the old ones.
    state.selection.set(std::nullopt);
    Project locked = state.project();
    locked.tracks[0].isLocked = true;
    commit(locked, QStringLiteral("Lock"));
    state.selection.set(clipID);
    // The poster is fetched anew, because the one waited on above belonged to the content that was
    // dropped.
    ClipPoster *poster = media().poster();
    ASSERT_TRUE(poster->hasPicture());
    ASSERT_TRUE(poster->badge());
    // The 16:9 picture in the pane's width (222 less a scroll bar's), the badge over its corner.
    const auto pictureHeight = [&] { return int(std::min(poster->width(), 222) * 180.0 / 320); };
    // The width settles only once the event loop has run the layout, and a height read earlier
    // would be measured against the wrong width.
    ASSERT_TRUE(QTest::qWaitFor([&] { return poster->width() >= 200; }, 5000)) << poster->width();
    EXPECT_EQ(poster->height(), pictureHeight()) << poster->width();
}

TEST_F(ClipInspectorTest, theClipGoingDuringADragEmptiesThePaneAndEndsTheGesture)
{
    openMovie();
    showWindow();
    // The bar is used again after the pane has let its content go, so the widget must outlive
    // `content()` turning null.
    QSlider *bar = placement().scale()->slider();
    // Pressing without releasing keeps the gesture open, with its live snapshot held by the state,
    // while the clip is deleted.
    bar->setSliderDown(true);
    bar->setSliderPosition(placement().scale()->stepOf(1));
    EXPECT_TRUE(deleteSelection(state));
    EXPECT_EQ(pane.content(), nullptr);
    EXPECT_FALSE(state.liveEditSnapshot()) << "the gesture was left open";
    EXPECT_TRUE(state.project().tracks.at(0).clips.isEmpty());
    // The names are compared before and after the release, so the test does not depend on which
    // steps the interrupted drag and the deletion left.
    const QStringList names = steps();
    bar->setSliderDown(false);
    EXPECT_EQ(steps(), names) << "the release after the pane let go made another step";
}

TEST_F(ClipInspectorTest, aTrackLockedDuringADragStillEndsTheGesture)
{
    openMovie();
    LabeledSlider *volume = media().level()->volume();
    QSlider *bar = volume->slider();
    bar->setSliderDown(true);
    bar->setSliderPosition(volume->stepOf(0.5));
    // The lock arrives as a whole new project committed from elsewhere, in the middle of the drag.
    Project locked = state.project();
    locked.tracks[0].isLocked = true;
    commit(locked, QStringLiteral("Lock"));
    EXPECT_FALSE(media().level()->isEnabled());
    // The section is disabled by now, yet the release still has to get through without leaving a
    // snapshot behind.
    bar->setSliderDown(false);
    EXPECT_FALSE(state.liveEditSnapshot()) << "the gesture was left open";
    // One step for the drag and one for the lock: the release adds no third.
    EXPECT_EQ(steps(), QStringList({QStringLiteral("Clip Volume"), QStringLiteral("Lock")}));
}

TEST_F(ClipInspectorTest, selectingAnotherMediaClipUpdatesInPlace)
{
    const MediaAsset movie = loaded(QStringLiteral("landscape.mp4"));
    const MediaAsset silent = loaded(QStringLiteral("silent.mp4"));
    const Clip first = make::clip(movie.id, 0, 2);
    const Clip second = make::clip(silent.id, 2, 2);
    open(make::project({make::track(TrackKind::video, {first, second})}, {movie, silent}));
    state.selection.set(first.id);
    // The address is kept to prove that the second clip is shown by the same sections and not by
    // new ones.
    MediaSections *shown = pane.media();
    EXPECT_TRUE(shown->poster()->badge());
    state.selection.set(second.id);
    EXPECT_EQ(pane.media(), shown);
    // The silent file has no level to show, so the badge that was there for the first clip must go
    // away.
    EXPECT_FALSE(shown->poster()->badge());
    EXPECT_FALSE(button(&pane, QStringLiteral("Detach Audio"))->isVisibleTo(&pane));
    // The title is the file's name without its extension.
    EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("Title"))->text(), QStringLiteral("silent"));
}

TEST_F(ClipInspectorTest, aTextClipHasItsOwnPlace)
{
    openSelected(make::track(TrackKind::text, {make::text(0, 2, QStringLiteral("Hi"))}));
    ASSERT_TRUE(pane.content());
    EXPECT_EQ(pane.content()->objectName(), QStringLiteral("TextClipSections"));
}

struct SlotTest : InspectorTest
{
    // The ids have their values before this body runs, since member initializers come first even
    // when declared further down. Only the first slot has a note, so moving to the second must
    // empty the note field.
    SlotTest()
    {
        Clip named = make::withID(slotID, make::placeholder(0, 3, QStringLiteral("Intro")));
        named.placeholderNote = QStringLiteral("Wide shot");
        open(make::project(
            {make::track(TrackKind::video,
                         {named, make::withID(otherID, make::placeholder(3, 3, QStringLiteral("Outro")))})}));
        state.selection.set(slotID);
        showWindow();
    }

    // `pane.slot()` is the group of widgets; `slot()` further down is the stored clip. Tests
    // compare the two to tell a draft from a saved name.
    QLineEdit *name() { return pane.slot()->nameField(); }
    NoteEdit *note() { return pane.slot()->noteField(); }

    // Replaces the whole text and stays in the field, so nothing is committed until the test
    // presses Return or leaves.
    void typeName(const QString &text)
    {
        focus(name());
        name()->selectAll();
        QTest::keyClicks(name(), text);
    }

    const Clip &slot() const { return clipAt(0, 0); }

    QUuid slotID = QUuid::createUuid();
    QUuid otherID = QUuid::createUuid();
};

TEST_F(SlotTest, returnThenLeavingRenamesOnce)
{
    EXPECT_EQ(name()->text(), QStringLiteral("Intro"));
    typeName(QStringLiteral("  Opening  "));
    QTest::keyClick(name(), Qt::Key_Return);
    // The stored name is trimmed, while the field keeps the blanks as typed.
    EXPECT_EQ(slot().placeholderName, QStringLiteral("Opening"));
    EXPECT_TRUE(name()->hasFocus());
    EXPECT_EQ(name()->text(), QStringLiteral("  Opening  "));
    leave();
    EXPECT_EQ(name()->text(), QStringLiteral("  Opening  ")) << "the draft is not written back";
    // On leaving, the draft trims to the name already stored, so there is no second rename.
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Rename Placeholder")});
}

TEST_F(SlotTest, aBlankNameIsIgnored)
{
    typeName(QStringLiteral("   "));
    leave();
    EXPECT_EQ(slot().placeholderName, QStringLiteral("Intro"));
    // A slot keeps its name when the draft is blank: no step is made, and the field still shows
    // the blanks.
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(name()->text(), QStringLiteral("   "));
}

TEST_F(SlotTest, aNoteOfBlanksRemovesTheNote)
{
    focus(note());
    note()->selectAll();
    QTest::keyClicks(note(), QStringLiteral("  "));
    // Shift with Return puts a line break into the note instead of committing it, so the draft
    // covers blanks of both kinds.
    QTest::keyClick(note(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(note(), QStringLiteral(" "));
    EXPECT_EQ(note()->toPlainText(), QStringLiteral("  \n "));
    leave();
    // The note becomes absent, not an empty string.
    EXPECT_FALSE(slot().placeholderNote);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Edit Slot Note")});
}

TEST_F(SlotTest, draftsSurviveAnUndoWhileFocusedAndFollowAnotherSlot)
{
    // This renames through the command and not the field. Nobody is typing yet, so the field
    // follows.
    renamePlaceholder(state, slotID, QStringLiteral("Hook"));
    EXPECT_EQ(name()->text(), QStringLiteral("Hook"));
    typeName(QStringLiteral("Typed"));
    state.undo();
    EXPECT_EQ(slot().placeholderName, QStringLiteral("Intro"));
    // The undo changed the stored name under a focused field, and overwriting it would lose what
    // the person is typing.
    EXPECT_EQ(name()->text(), QStringLiteral("Typed"));

    // A different slot is another matter: even a focused draft gives way, or the old slot's text
    // would stand under the new one.
    state.selection.set(otherID);
    EXPECT_EQ(name()->text(), QStringLiteral("Outro"));
    EXPECT_TRUE(note()->toPlainText().isEmpty());
}

// The counterpart of the focused case: with no draft to protect, the field shows the stored name
// again.
TEST_F(SlotTest, anUndoShowsTheOldNameInAnUnfocusedField)
{
    renamePlaceholder(state, slotID, QStringLiteral("Hook"));
    state.undo();
    EXPECT_EQ(name()->text(), QStringLiteral("Intro"));
}

TEST_F(SlotTest, aLockedSlotKeepsOnlyDeselect)
{
    Project locked = state.project();
    locked.tracks[0].isLocked = true;
    commit(locked);
    EXPECT_FALSE(name()->isEnabled());
    EXPECT_FALSE(note()->isEnabled());
    EXPECT_FALSE(button(&pane, QStringLiteral("Replace"))->isEnabled());
    // Deselecting does not change the project, so the lock leaves it working.
    button(&pane, QStringLiteral("Deselect"))->click();
    EXPECT_FALSE(state.selection());
}

} // namespace
