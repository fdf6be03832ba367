// The track panel's sections for subtitles and text tracks over a real editor state: counts,
// the style pop-up and its choice, the position and its one step per drag, the transcript buttons,
// the way to the styles in Settings, adding a text and what the lock disables.
#include "TrackPanelFixture.h"

#include "editor/state/SheetState.h"
#include "fixtures/RecordingShell.h"
#include "fixtures/ScopedVariable.h"
#include "inspectors/widgets/SubtitleTrackSections.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "kit/widgets/controls/SegmentedPicker.h"
#include "media/Preview.h"
#include "media/StyleStores.h"
#include "model/json/Uuid.h"
#include "styles/StyleStore.h"
#include "styles/widgets/StyledPopUpButton.h"
#include "subtitles/SubtitleState.h"
#include "viewer/PlayerController.h"

#include <QTest>

namespace {

// Subtitles with two words in one bar, at `placement`, above a video track with a clip.
Project captioned(CaptionPlacement placement = {}, bool locked = false)
{
    Track subtitles
        = make::subtitles(QStringLiteral("Subtitles"), {make::bar(0, 1.5, QStringLiteral("Hello there"))});
    // The two words run from 0 to 0.5 and from 0.5 to 1.5, so together they fill the bar's 0 to
    // 1.5 and spell its text.
    subtitles.subtitles->words
        = {make::word(QStringLiteral("Hello"), 0, 0.5), make::word(QStringLiteral("there"), 0.5, 1.5)};
    subtitles.subtitles->placement = placement;
    subtitles.isLocked = locked;
    // The subtitles must stay first: the tests read them through dataAt(0) and openShowing shows
    // that track unless told otherwise. The video at index 1 holds the only clip, which is what a
    // regeneration transcribes.
    return make::project(
        {subtitles, make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(0, 2)})});
}

struct SubtitleSectionsTest : TrackPanelTest
{
    // Asks the panel again at each call instead of keeping a pointer, so it still fits after a
    // second openShowing. Call it only while a subtitles track is shown.
    SubtitleTrackSections &sections() const
    {
        EXPECT_TRUE(panel.subtitles());
        return *panel.subtitles();
    }
    const StyledMenu &menu() const { return sections().stylePopUp()->menu(); }
    void choose(CaptionPosition position) const
    {
        // Clicks the real segment, so the choice takes the same way as a user's. The segment's
        // index is the enum's value, so the picker's order and CaptionPosition have to agree.
        sections().positionPicker()->segment(int(position))->click();
    }
};

TEST_F(SubtitleSectionsTest, aTrackWithoutDataShowsTheDefaultsAndTakesNoEdits)
{
    Project project = captioned();
    // The track keeps its kind and loses only its data, so the subtitle sections still show and
    // have to fall back to defaults.
    project.tracks[0].subtitles.reset();
    openShowing(project);
    EXPECT_EQ(row(QStringLiteral("Bars")), QStringLiteral("0"));
    EXPECT_EQ(row(QStringLiteral("Words")), QStringLiteral("0"));
    EXPECT_EQ(row(QStringLiteral("Ends at")), QStringLiteral("0:00.00"));
    EXPECT_EQ(sections().positionPicker()->current(), int(CaptionPosition::bottom));
    EXPECT_EQ(sections().fromBottom()->display(), QStringLiteral("20%"));
    EXPECT_FALSE(enabled(QStringLiteral("Re-split")));
    // Three ways to edit are tried in turn: a click, a menu choice with a valid style and a drag.
    // None may leave an undo step, and the drag may not leave a live edit open either.
    choose(CaptionPosition::top);
    menu().onSelect(uuidText(captionStyles(state).styles().first().id));
    drag(sections().fromBottom(), {0.3});
    EXPECT_TRUE(steps().isEmpty());
    EXPECT_FALSE(state.liveEditSnapshot());
}

TEST_F(SubtitleSectionsTest, thePopUpListsTheStoreAndAChoiceIsOneStep)
{
    openShowing(captioned());
    StyleStore &styles = captionStyles(state);
    // Fixes the default to a known style, so the selection expected further down does not depend
    // on how the store was filled.
    styles.setDefaultStyleID(styles.styles().first().id);
    ASSERT_EQ(menu().sections.size(), 1);
    const QList<StyledMenuItem> &items = menu().sections.first().items;
    ASSERT_EQ(items.size(), styles.styles().size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].id, uuidText(styles.styles()[i].id));
        EXPECT_EQ(items[i].title, styles.styles()[i].name);
        // The current style is told by the menu's selection, not by check marks on the items.
        EXPECT_FALSE(items[i].checked);
    }
    EXPECT_EQ(menu().selection, uuidText(styles.styles().first().id)) << "no style of its own: the default";
    EXPECT_FALSE(menu().pullDownTitle);
    EXPECT_TRUE(menu().extras.isEmpty());

    // A copy, because the style is removed from the store below while its id is still needed.
    const CaptionStyle chosen = styles.styles().last();
    // An id that does not parse is ignored: the single step counted below comes from the valid
    // choice after it.
    menu().onSelect(QStringLiteral("not a uuid"));
    menu().onSelect(uuidText(chosen.id));
    EXPECT_EQ(dataAt(0).styleID, chosen.id);
    EXPECT_EQ(menu().selection, uuidText(chosen.id));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Subtitle Style")});

    // Removes the very style the track uses, the last in the store. Its id is now well formed but
    // stale, and choosing it must not add a second step.
    styles.remove({styles.styles().size() - 1});
    EXPECT_EQ(menu().sections.first().items.size(), styles.styles().size()) << "the pop-up follows the store";
    menu().onSelect(uuidText(chosen.id));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Subtitle Style")}) << "a style gone from the store";
}

TEST_F(SubtitleSectionsTest, positionsAndTheFromBottomDrag)
{
    openShowing(captioned({CaptionPosition::bottom, 0.125}));
    LabeledSlider *fromBottom = sections().fromBottom();
    // 0.125 is 12.5%, which the display rounds up to 13%.
    EXPECT_EQ(fromBottom->display(), QStringLiteral("13%"));
    EXPECT_TRUE(fromBottom->isVisibleTo(&panel));
    choose(CaptionPosition::top);
    // Moving to the top changes the position alone. The offset of 0.125 is kept in the placement,
    // so it is there again when the bottom is chosen.
    EXPECT_EQ(dataAt(0).placement, (CaptionPlacement {CaptionPosition::top, 0.125}));
    EXPECT_FALSE(fromBottom->isVisibleTo(&panel));
    choose(CaptionPosition::bottom);
    EXPECT_TRUE(fromBottom->isVisibleTo(&panel));
    EXPECT_EQ(fromBottom->display(), QStringLiteral("13%")) << "the offset stays while hidden";
    EXPECT_EQ(steps(), QStringList(2, QStringLiteral("Subtitle Position")));

    // The values are the successive places of one drag. The last one, 0.01, lies below the lowest
    // offset and is held at 0.02; the next drag's 0.5 is held at 0.45 in the same way.
    drag(fromBottom, {0.3, 0.01});
    EXPECT_EQ(dataAt(0).placement.verticalOffset, 0.02);
    EXPECT_EQ(fromBottom->display(), QStringLiteral("2%"));
    drag(fromBottom, {0.5});
    EXPECT_DOUBLE_EQ(dataAt(0).placement.verticalOffset, 0.45);
    EXPECT_EQ(fromBottom->display(), QStringLiteral("45%"));
    // Two clicks on the picker and two drags make four steps, although the first drag passed
    // through two values.
    EXPECT_EQ(steps(), QStringList(4, QStringLiteral("Subtitle Position")));
    // Takes back the whole second drag, so the offset returns to the 0.02 that the first one left.
    state.undo();
    EXPECT_EQ(dataAt(0).placement.verticalOffset, 0.02);
}

TEST_F(SubtitleSectionsTest, resplitClearsTheSelectedBarAndRegenerateNeedsSound)
{
    openShowing(captioned());
    // Selects the only bar first, so that the empty selection after the click is the work of the
    // re-split.
    state.selectedCaption.set(dataAt(0).bars.first().id);
    button(QStringLiteral("Re-split"))->click();
    EXPECT_FALSE(state.selectedCaption());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Re-split Subtitles"));

    Project silent = captioned();
    // Empties the video track, the only other track in the project, which leaves nothing with
    // sound to transcribe.
    silent.tracks[1].clips.clear();
    openShowing(silent);
    EXPECT_FALSE(enabled(QStringLiteral("Regenerate…")));
}

TEST_F(SubtitleSectionsTest, regenerateTranscribesTheOnlySoundTrackAgain)
{
    // Made before the click and held until the test ends, so it covers the whole transcription,
    // which goes on after the click returns.
    const fixtures::ScopedVariable mock("VISTREL_MOCK_TRANSCRIPT", QByteArray());
    openShowing(captioned());
    auto *progress = find(QStringLiteral("TranscriptionProgress"));
    button(QStringLiteral("Regenerate…"))->click();
    // The result arrives through the event loop, so the test waits up to ten seconds for the first
    // undo step. The assertion stops the test there, since the checks below need that step.
    ASSERT_TRUE(QTest::qWaitFor([this] { return undo().canUndo(); }, 10000));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Regenerate Subtitles"));
    EXPECT_FALSE(progress->isVisibleTo(&panel));
    // Set by hand to hold the transcribing state without running one. The id is the video track's,
    // not that of the shown subtitles, and the progress must show all the same, in place of the
    // transcript buttons.
    subtitleState(state).transcribingTrackID.set(trackAt(1).id);
    EXPECT_TRUE(progress->isVisibleTo(&panel)) << "a transcription of any track shows";
    EXPECT_FALSE(shows(QStringLiteral("Re-split")));
}

TEST_F(SubtitleSectionsTest, editStylesWritesTheTabOnlyWhenItDiffersThenOpensSettings)
{
    openShowing(captioned());
    fixtures::RecordingShell shell(state);
    int writes = 0;
    // Counts assignments to the tab, so a needless write of the value it already holds would show
    // up in the count.
    QObject::connect(&sheetState(state).settingsTab, &ObservedSignals::assigned, [&writes] { ++writes; });
    sheetState(state).settingsTab.set(SettingsTab::transcription);
    // Drops the test's own assignment from the count.
    writes = 0;
    // The first click finds the transcription tab and writes the styles tab. The second finds it
    // already set and writes nothing, yet both open Settings: one write, two openings.
    button(QStringLiteral("Edit Styles…"))->click();
    button(QStringLiteral("Edit Styles…"))->click();
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::styles);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(shell.settingsShown, 2);
    EXPECT_EQ(button(QStringLiteral("Edit Styles…"))->toolTip(),
              QStringLiteral("Caption styles live in Settings (Ctrl+,)"));
}

TEST_F(SubtitleSectionsTest, theLockDisablesStylePositionAndTranscriptOnly)
{
    openShowing(captioned({}, true));
    for (const char *off : {"Style", "Position", "Re-split", "Regenerate…", "Edit Styles…"})
        EXPECT_FALSE(enabled(QString::fromUtf8(off))) << off;
    for (const char *on : {"Locked", "Visible", "Down", "Delete Subtitles"})
        EXPECT_TRUE(enabled(QString::fromUtf8(on))) << on;
    EXPECT_EQ(toggle(QStringLiteral("Locked"))->caption(),
              QStringLiteral("No changes to the bars, style or position until unlocked."));
    // Hiding is done while the track is still locked and must go through; only then is the lock
    // taken off.
    flip(QStringLiteral("Visible"));
    flip(QStringLiteral("Locked"));
    EXPECT_TRUE(enabled(QStringLiteral("Re-split")));
    // The newest step comes first, so the unlocking stands before the hiding.
    EXPECT_EQ(steps(), QStringList({QStringLiteral("Unlock Subtitles"), QStringLiteral("Hide Subtitles")}));
}

TEST_F(SubtitleSectionsTest, theOnlyTrackCannotBeDeleted)
{
    Project alone = captioned();
    alone.tracks.removeLast();
    openShowing(alone);
    // A click on a disabled button does nothing, so the error message also shows that this button
    // stays enabled for an only track. The media tracks' delete button is disabled in that case.
    button(QStringLiteral("Delete Subtitles"))->click();
    EXPECT_EQ(state.errorMessage(), QStringLiteral("A project needs at least one track."));
    EXPECT_TRUE(steps().isEmpty());
}

TEST_F(TrackPanelTest, aTextTrackAddsTextsAndNamesItsMagnetism)
{
    openShowing(
        make::project({make::track(TrackKind::text, QStringLiteral("Text 1")),
                       make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(0, 10)})}));
    EXPECT_EQ(row(QStringLiteral("Texts")), QStringLiteral("0"));
    EXPECT_EQ(row(QStringLiteral("Ends at")), QStringLiteral("0:00.00"));
    EXPECT_EQ(toggle(QStringLiteral("Magnetic"))->caption(),
              QStringLiteral("Texts sit where you put them; gaps stay."));
    EXPECT_EQ(button(QStringLiteral("Add Text at Playhead"))->toolTip(),
              QStringLiteral("Adds a text on this track at the playhead (Ctrl+T)"));
    // Moves the playhead off zero, so a text put at the start of the track by mistake would be
    // noticed.
    preview(state).seek(1.0);
    button(QStringLiteral("Add Text at Playhead"))->click();
    ASSERT_EQ(trackAt(0).clips.size(), 1);
    // Compared with the player's own time instead of 1.0, since the playhead is where the player
    // really stands after the seek.
    EXPECT_EQ(trackAt(0).clips.first().timelineStart, preview(state).player.currentTime());
    EXPECT_EQ(row(QStringLiteral("Texts")), QStringLiteral("1"));
    flip(QStringLiteral("Magnetic"));
    EXPECT_EQ(toggle(QStringLiteral("Magnetic"))->caption(),
              QStringLiteral("Texts stay packed; trims ripple; deletes close gaps."));
    EXPECT_EQ(steps(), QStringList({QStringLiteral("Make Text 1 Magnetic"), QStringLiteral("Add Text")}));
}

TEST_F(TrackPanelTest, aLockedTextTrackKeepsAllButMagneticAndAdd)
{
    openShowing(make::project({make::locked(make::track(TrackKind::text, QStringLiteral("Text 1"))),
                               make::track(TrackKind::video, QStringLiteral("Video 1"))}));
    for (const char *off : {"Magnetic", "Add Text at Playhead"})
        EXPECT_FALSE(enabled(QString::fromUtf8(off))) << off;
    for (const char *on : {"Locked", "Visible", "Down", "Delete Track"})
        EXPECT_TRUE(enabled(QString::fromUtf8(on))) << on;
    // Off because the track is already at the top, not because of the lock: Down works on the same
    // locked track.
    EXPECT_FALSE(enabled(QStringLiteral("Up")));
    flip(QStringLiteral("Visible"));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Hide Text 1")});
}

} // namespace
