/*
 * Checks how the editor state answers selecting, deselecting, seeking and zooming, with ordinary,
 * stale, out-of-range and non-number input. The selection tests start with one clip on the first
 * track while the second track is active, so a selection has visible work to do on the track, the
 * panel and the playhead at once. Position is held twice, as the preview's observed time and as
 * the player's own time, and the two are compared or deliberately driven apart. Signal spies are
 * attached right before the steps whose notifications they count. The timeline height also passes
 * through the preferences store, which outlives a single state.
 */
#include "editor/state/ViewerState.h"
#include "fixtures/EditorFixture.h"

#include "media/MediaSession.h"
#include "media/Preview.h"
#include "platform/preferences/AppDefaults.h"
#include "viewer/PlayerController.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace {

// Passes a plain NaN check, so the tables below use it next to NaN to show that infinite input is
// refused as well.
constexpr double inf = std::numeric_limits<double>::infinity();

// A project whose first track holds one clip from 4 s to 6 s.
struct SelectionTest : EditorTest
{
    // Kept as a member so that a test can select it by id and later place the same clip, with the
    // same id, on another track.
    Clip clip = make::clip(4, 2);
    QUuid audioTrack;

    SelectionTest()
    {
        Project project = state.project();
        project.tracks[0].isMagnetic = false;
        project.tracks[0].clips = {clip};
        audioTrack = project.tracks[1].id;
        commit(project, "Setup");
        // The active track starts as the one without the clip, so a test can see whether selecting
        // the clip moved it to tracks[0].
        state.activeTrack.set(audioTrack);
    }
};

// The clip covers its start but not its end: a playhead at 4 or 5 stays, while 6, 3.999 and 10 all
// jump to the start at 4.
TEST_F(SelectionTest, SelectMovesThePlayheadIntoTheClipOnlyWhenOutside)
{
    struct Case
    {
        double playhead;
        double after;
    };
    for (const Case &c : {Case {10, 4}, Case {5, 5}, Case {6, 4}, Case {3.999, 4}, Case {4, 4}}) {
        preview(state).seek(c.playhead);
        // From the second case on the clip is already selected, so the move from 6 to 4 also shows
        // that selecting the same id again still places the playhead.
        state.select(clip.id);
        EXPECT_EQ(preview(state).currentTime(), c.after) << "playhead at " << c.playhead;
        EXPECT_EQ(preview(state).player.currentTime(), c.after);
    }
    EXPECT_EQ(state.activeTrack(), state.project().tracks[0].id);
    EXPECT_TRUE(state.showTrackPanel());
}

TEST_F(SelectionTest, SelectDoesNotPauseAndKeepsTheTextFocus)
{
    const QUuid focus = QUuid::createUuid();
    viewerState(state).textFocusClip.set(focus);
    // The seek has to come before play, because a seek stops a running player.
    preview(state).seek(5);
    preview(state).player.play();
    state.select(clip.id);
    EXPECT_TRUE(preview(state).isPlaying()) << "a playhead already inside the clip leaves playback alone";
    EXPECT_EQ(viewerState(state).textFocusClip(), focus);
}

// An id that matches no clip is still stored and still clears the caption, but with no clip to
// look up, the playhead, the active track and the panel stay as they were.
TEST_F(SelectionTest, SelectingAStaleIdOnlySetsTheSelection)
{
    preview(state).seek(10);
    state.selectedCaption.set(QUuid::createUuid());
    const QUuid stale = QUuid::createUuid();
    state.select(stale);
    EXPECT_EQ(state.selection(), stale);
    EXPECT_EQ(state.selectedCaption(), std::nullopt);
    EXPECT_EQ(preview(state).currentTime(), 10);
    EXPECT_EQ(state.activeTrack(), audioTrack);
    EXPECT_FALSE(state.showTrackPanel());
    EXPECT_EQ(state.selectedClip(), std::nullopt);
}

// Unlike a stale id, an empty selection leaves the selected caption alone. It also keeps crop
// mode, which deselect would end together with the clip.
TEST_F(SelectionTest, SelectingNothingClearsOnlyTheClip)
{
    const QUuid caption = QUuid::createUuid();
    state.select(clip.id);
    state.selectedCaption.set(caption);
    viewerState(state).cropMode.set(true);
    state.select(std::nullopt);
    EXPECT_EQ(state.selection(), std::nullopt);
    EXPECT_EQ(state.selectedCaption(), caption);
    EXPECT_TRUE(viewerState(state).cropMode());
    EXPECT_TRUE(state.showTrackPanel());
    EXPECT_EQ(state.activeTrack(), state.project().tracks[0].id);
}

// The levels go in a fixed order: first the caption, then the clip together with crop mode, then
// the track panel. A further call finds nothing left to close.
TEST_F(SelectionTest, DeselectPeelsOneLevelAtATime)
{
    state.select(clip.id);
    state.selectedCaption.set(QUuid::createUuid());
    viewerState(state).cropMode.set(true);

    state.deselect();
    EXPECT_EQ(state.selectedCaption(), std::nullopt);
    EXPECT_EQ(state.selection(), clip.id);
    EXPECT_TRUE(viewerState(state).cropMode());

    state.deselect();
    EXPECT_EQ(state.selection(), std::nullopt);
    EXPECT_FALSE(viewerState(state).cropMode());
    // The panel outlives the clip's deselection by one step; the next call closes it.
    EXPECT_TRUE(state.showTrackPanel());

    state.deselect();
    EXPECT_FALSE(state.showTrackPanel());

    QSignalSpy anything(&state.activeTrack, &ObservedSignals::assigned);
    state.deselect();
    EXPECT_FALSE(state.showTrackPanel());
    EXPECT_EQ(anything.count(), 0);
}

TEST_F(SelectionTest, ActivatingATrackClearsBothSelectionsEvenForAStaleId)
{
    state.select(clip.id);
    state.selectedCaption.set(QUuid::createUuid());
    // Selecting the clip has already shown the panel, so it is hidden here to prove that
    // activateTrack shows it by itself.
    state.showTrackPanel.set(false);
    const QUuid stale = QUuid::createUuid();
    state.activateTrack(stale);
    EXPECT_EQ(state.activeTrack(), stale);
    EXPECT_EQ(state.selection(), std::nullopt);
    EXPECT_EQ(state.selectedCaption(), std::nullopt);
    EXPECT_TRUE(state.showTrackPanel());
    // The stored id and the track it resolves to are separate: the id is kept as given, while the
    // lookup finds no track for it.
    EXPECT_EQ(state.activeTrackValue(), std::nullopt);
    commit(renamed(state.project(), 0, "Next"), "Rename");
    EXPECT_EQ(state.activeTrack(), state.project().tracks[0].id) << "the next commit drops the stale id";
}

// The selection holds just an id, and the clip and its track are looked up in the current project.
// Moving the clip therefore changes the answers without a new selection.
TEST_F(SelectionTest, DerivedValuesFollowTheSelection)
{
    state.select(clip.id);
    ASSERT_TRUE(state.selectedClip());
    EXPECT_EQ(state.selectedClip()->id, clip.id);
    EXPECT_EQ(state.selectedTrack()->name, "Video 1");
    EXPECT_EQ(state.selectedVideoClip()->id, clip.id);

    Project moved = state.project();
    moved.tracks[0].clips.clear();
    moved.tracks[1].clips = {clip};
    commit(moved, "Move");
    EXPECT_EQ(state.selectedTrack()->name, "Audio 1");
    // The clip is still selected, but it now lies on an audio track, so it no longer counts as a
    // video clip.
    EXPECT_EQ(state.selectedVideoClip(), std::nullopt);
}

TEST_F(SelectionTest, SeekStopsAFreeRunAndIgnoresTimesThatAreNotNumbers)
{
    preview(state).seek(2);
    preview(state).player.play();
    EXPECT_TRUE(preview(state).isPlaying());
    preview(state).seek(3);
    EXPECT_FALSE(preview(state).isPlaying());
    EXPECT_EQ(preview(state).currentTime(), 3);
    // NaN and both infinities leave the preview and the player at 3, the last good time, rather
    // than being clamped.
    for (double bad : {std::nan(""), inf, -inf}) {
        preview(state).seek(bad);
        EXPECT_EQ(preview(state).currentTime(), 3);
        EXPECT_EQ(preview(state).player.currentTime(), 3);
    }
    // A negative time is a real number, so it is clamped to 0 instead of ignored.
    preview(state).seek(-4);
    EXPECT_EQ(preview(state).currentTime(), 0);
}

// A player 0.4 ms away from the shown time causes no update, while one 0.6 ms away is taken over
// exactly, in either direction.
TEST_F(EditorTest, TickIgnoresSubMillisecondDrift)
{
    struct Case
    {
        double playerTime;
        double after;
    };
    for (const Case &c : {Case {1.0004, 1}, Case {0.9996, 1}, Case {1.0006, 1.0006}, Case {0.9994, 0.9994}}) {
        preview(state).seek(1);
        // Moves the player alone; the preview's time stays at 1 until tick compares the two.
        preview(state).player.seek(c.playerTime);
        QSignalSpy changed(&preview(state).currentTime, &ObservedSignals::changed);
        preview(state).tick();
        EXPECT_EQ(preview(state).currentTime(), c.after) << c.playerTime;
        EXPECT_EQ(changed.count(), c.after == 1 ? 0 : 1);
    }
}

// The range is 6 to 400: 300 x 2 = 600 ends at 400, and 80 x 0.01 = 0.8 ends at 6. Zero and
// negative factors also land on 6, but an infinite or NaN factor leaves 80 in place.
TEST_F(EditorTest, ZoomIsClampedAndNeverStoresANonNumber)
{
    struct Case
    {
        double from;
        double factor;
        double to;
    };
    for (const Case &c : {Case {300, 2, 400}, Case {80, 0.01, 6}, Case {80, 1.5, 120}, Case {80, 0, 6},
                          Case {80, -2, 6}, Case {80, std::nan(""), 80}, Case {80, inf, 80}}) {
        state.zoom.set(c.from);
        state.zoomBy(c.factor);
        EXPECT_EQ(state.zoom(), c.to) << c.from << " x " << c.factor;
    }
    state.zoom.set(400);
    QSignalSpy changed(&state.zoom, &ObservedSignals::changed);
    state.zoomBy(3);
    EXPECT_EQ(changed.count(), 0) << "a clamp to the value already held is no change";
}

// Heights are held between 160 and 900. The NaN and infinite cases expect 420 because the case
// before them stored it, so the order of the table matters.
TEST_F(EditorTest, TimelineHeightIsClampedAndStoredInTheProfilesStore)
{
    struct Case
    {
        double asked;
        double stored;
    };
    for (const Case &c :
         {Case {1000, 900}, Case {100, 160}, Case {420, 420}, Case {std::nan(""), 420}, Case {-inf, 420}}) {
        state.setTimelineHeight(c.asked);
        EXPECT_EQ(state.timelineHeight(), c.stored) << c.asked;
        EXPECT_EQ(AppDefaults::store().value("timelineHeight").toDouble(), c.stored);
    }
    // With the entry gone, its return shows that the setter writes even though the height is
    // already 420.
    AppDefaults::store().remove("timelineHeight");
    state.setTimelineHeight(420);
    EXPECT_EQ(AppDefaults::store().value("timelineHeight").toDouble(), 420) << "written also when unchanged";
}

// Start-up keeps 120 although the setter would raise it to 160. Text that is no number falls back
// to 300, and so do "nan" and "inf".
TEST(AppStateStart, TheStoredTimelineHeightIsUsedUnclampedOrFallsBackTo300)
{
    struct Case
    {
        QVariant stored;
        double height;
    };
    for (const Case &c : {Case {120, 120}, Case {"tall", 300}, Case {QVariant(), 300}, Case {"nan", 300},
                          Case {"inf", 300}, Case {"512.5", 512.5}}) {
        if (c.stored.isValid())
            AppDefaults::store().setValue("timelineHeight", c.stored);
        else
            AppDefaults::store().remove("timelineHeight");
        // The session is created after the store is filled, because the height is read as the
        // state starts.
        MediaSession session;
        AppState &state = session.state();
        EXPECT_EQ(state.timelineHeight(), c.height) << c.stored.toString().toStdString();
    }
    AppDefaults::store().remove("timelineHeight");
}

// Zoom is held between 0.25 and 8. Reaching 1 without a pan resets the pan to zero, while a given
// pan is used as it is. If either the zoom or the pan is not finite, both old values stay.
TEST_F(EditorTest, ViewerZoomIsClampedAndFittingRecentres)
{
    const QSizeF pan(30, -12);
    struct Case
    {
        double zoom;
        std::optional<QSizeF> pan;
        double zoomAfter;
        QSizeF panAfter;
    };
    for (const Case &c : {Case {10, std::nullopt, 8, pan}, Case {0.1, std::nullopt, 0.25, pan},
                          Case {1, std::nullopt, 1, QSizeF(0, 0)}, Case {1, QSizeF(5, 5), 1, QSizeF(5, 5)},
                          Case {2, QSizeF(7, 1), 2, QSizeF(7, 1)}, Case {std::nan(""), std::nullopt, 3, pan},
                          Case {2, QSizeF(inf, 0), 3, pan}}) {
        viewerState(state).viewerZoom.set(3);
        viewerState(state).viewerPan.set(pan);
        viewerState(state).setViewerZoom(c.zoom, c.pan);
        EXPECT_EQ(viewerState(state).viewerZoom(), c.zoomAfter) << c.zoom;
        EXPECT_EQ(viewerState(state).viewerPan(), c.panAfter) << c.zoom;
    }
}

TEST_F(EditorTest, ClipTitlesPreferPlaceholderThenTextThenAsset)
{
    const MediaAsset asset = make::asset(MediaKind::video, 0, "Beach");
    Project project = state.project();
    project.assets.insert(asset.id, asset);
    open(project);

    Clip slot = make::placeholder(0, 1, QString(""));
    Clip text = make::text(0, 1);
    // The title is the first line with visible text, trimmed, so the blank line is skipped and
    // "second" is dropped.
    text.text->text = "  \n Big sale \nsecond";
    Clip media = make::clip(asset.id, 0, 1);
    // Its asset is not in the project, which leaves the generic title.
    Clip orphan = make::clip(0, 1);

    EXPECT_EQ(state.clipTitle(slot), "");
    EXPECT_EQ(state.clipTitle(text), "Big sale");
    EXPECT_EQ(state.clipTitle(media), "Beach");
    EXPECT_EQ(state.clipTitle(orphan), "clip");
}

TEST_F(EditorTest, ObservedFieldsNotifyOnlyOnRealChange)
{
    const QUuid id = QUuid::createUuid();
    QSignalSpy selection(&state.selection, &ObservedSignals::changed);
    QSignalSpy project(&state.project, &ObservedSignals::changed);
    QSignalSpy time(&preview(state).currentTime, &ObservedSignals::changed);
    state.selection.set(id);
    state.selection.set(id);
    // Commits an equal copy of the project, so the comparison must be by value for the count to
    // stay at zero.
    state.commitEdit(Project(state.project()), QStringLiteral("Same"));
    preview(state).currentTime.set(0);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(project.count(), 0);
    EXPECT_EQ(time.count(), 0);
}

TEST_F(EditorTest, PlayerCallbacksReachTheState)
{
    preview(state).player.play();
    EXPECT_TRUE(preview(state).isPlaying());
    preview(state).player.stopFreeRun();
    EXPECT_FALSE(preview(state).isPlaying());
    preview(state).player.onScrubOverlayVisible(true);
    EXPECT_TRUE(preview(state).scrubOverlayVisible());
}

} // namespace
