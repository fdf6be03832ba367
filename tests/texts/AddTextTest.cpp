// Adding a default text: the track it goes to, where it lands, the refusals and the one step.

#include "TextFixture.h"
#include "TextsSession.h"

#include "editor/state/ViewerState.h"
#include "media/Preview.h"
#include "media/StyleStores.h"
#include "media/clips/AddText.h"
#include "styles/StyleStore.h"
#include "texts/TextCommands.h"
#include "viewer/PlayerController.h"

#include <QScopeGuard>

#include <limits>

namespace {

// Texts are added to small projects built in memory, and the tests read back the project, the
// selection, the playhead and the undo steps. A project is opened first and the playhead or active
// track set after that, because addText takes its time and track from them when the caller gives
// none. A successful add leaves the new clip selected, which is how added() finds it. A refused
// add is checked for its message and for a project left exactly as it was.
const QString kLocked = " is locked. Unlock it from its header, panel or context menu to edit it.";

struct AddText : EditorTestOf<TextsSession>
{
    // The track holding the clip, and the clip.
    std::pair<Track, Clip> added() const
    {
        // An add must have succeeded and left its clip selected before this runs, since neither
        // optional is tested here. The pair returned holds copies, so it stays usable after later
        // edits.
        const QUuid id = *state.selection();
        const std::optional<Project::ClipLocation> at = state.project().locate(id);
        const Track &track = state.project().tracks.at(at->track);
        return {track, track.clips.at(at->clip)};
    }
};

TEST_F(AddText, withoutATextTrackANewOneOnTopHoldsTheDefaultTextAndOneUndoTakesBothBack)
{
    const Track video = make::track(TrackKind::video, "Video 1", {make::clip(0, 10)});
    Project project;
    project.tracks = {video};
    open(project);
    const std::optional<QUuid> previousDefault = textStyles(state).defaultStyleID();
    // The guard is in place before the default changes, so the previous default also comes back
    // when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { textStyles(state).setDefaultStyleID(previousDefault); });
    CaptionStyle favourite = textStyles(state).styles().last();
    // A new id makes upsert store a separate style instead of replacing the one copied.
    favourite.id = QUuid::createUuid();
    favourite.fontSize = 300; // a new text takes the favourite's size unclamped
    textStyles(state).upsert(favourite);
    textStyles(state).setDefaultStyleID(favourite.id);
    preview(state).seek(1.5);

    // The id given is that of a video track, which cannot hold a text, and no text track exists to
    // fall back on. No time is given either, so the text starts at the playhead, 1.5.
    EXPECT_TRUE(addText(state, video.id));
    ASSERT_EQ(state.project().tracks.size(), 2);
    const auto [track, clip] = added();
    EXPECT_EQ(state.project().tracks.first().id, track.id) << "the new track is the top layer";
    EXPECT_EQ(track.name, "Text 1");
    EXPECT_EQ(track.kind, TrackKind::text);
    EXPECT_FALSE(track.isMagnetic);
    EXPECT_EQ(clip.assetID, Clip::textAssetID);
    EXPECT_EQ(clip.timelineStart, 1.5);
    EXPECT_EQ(clip.sourceStart, 0);
    EXPECT_EQ(clip.sourceEnd, 3.0);
    EXPECT_EQ(clip.volume, 1);
    EXPECT_EQ(clip.transform, ClipTransform {});
    // The whole favourite is copied into the text, its id included, and its size of 300 stays
    // above the 240 that later text edits clamp to.
    EXPECT_EQ(clip.text, (TextOverlay {"Your text", favourite, 0.5, 0.5}));
    EXPECT_EQ(viewerState(state).textFocusClip(), clip.id);
    EXPECT_EQ(state.activeTrack(), track.id);
    EXPECT_TRUE(state.showTrackPanel());

    // Track and clip share one step, so a single undo must give back a project equal to the one
    // opened.
    EXPECT_EQ(steps(), QStringList {"Add Text"});
    state.undo();
    EXPECT_EQ(state.project(), project);
}

TEST_F(AddText, theTargetIsTheGivenTextTrackElseTheActiveElseTheFirstUnlocked)
{
    Project project;
    project.tracks = {make::track(TrackKind::text, "Locked"), make::track(TrackKind::text, "Free"),
                      make::track(TrackKind::text, "Other"), make::track(TrackKind::video, "Video 1")};
    // Locking the first text track makes "first unlocked" differ from "first": the fallback has to
    // pass over index 0 and reach "Free".
    project.tracks[0].isLocked = true;
    const QUuid free = project.tracks[1].id, other = project.tracks[2].id, video = project.tracks[3].id;
    const struct
    {
        const char *what;
        std::optional<QUuid> given;
        std::optional<QUuid> active;
        QUuid expected;
    } cases[] = {
        {"the given text track", other, free, other},
        {"a given video track falls to the active text track", video, other, other},
        {"a given id that names nothing", QUuid::createUuid(), other, other},
        {"the active track when nothing is given", std::nullopt, other, other},
        {"the first unlocked text track", std::nullopt, video, free},
        {"no active track", std::nullopt, std::nullopt, free},
    };
    for (const auto &c : cases) {
        // Opening the project afresh empties the tracks again, so no text from an earlier case
        // takes the room at 0.
        open(project);
        state.activeTrack.set(c.active);
        EXPECT_TRUE(addText(state, c.given, 0));
        ASSERT_TRUE(state.selection()) << c.what;
        EXPECT_EQ(added().first.id, c.expected) << c.what;
        EXPECT_EQ(state.project().tracks.size(), 4) << c.what;
    }
}

// "Free" is unlocked and empty, yet the add must not slip over to it: a locked track that was
// given or is active ends the search with a refusal.
TEST_F(AddText, aLockedGivenOrActiveTextTrackIsRefused)
{
    Project project;
    project.tracks = {make::track(TrackKind::text, "Titles"), make::track(TrackKind::text, "Free")};
    project.tracks[0].isLocked = true;
    for (const auto &[given, active] :
         {std::pair<std::optional<QUuid>, std::optional<QUuid>>(project.tracks[0].id, {}),
          std::pair<std::optional<QUuid>, std::optional<QUuid>>({}, project.tracks[0].id)}) {
        open(project);
        state.activeTrack.set(active);
        EXPECT_EQ(refusalOf(addText(state, given, 0)), "Titles" + kLocked);
        EXPECT_EQ(state.project(), project);
        EXPECT_EQ(state.selection(), std::nullopt);
        EXPECT_FALSE(undo().canUndo());
    }
}

TEST_F(AddText, aTextLandsAtTheNearestFreeRoomAndThePlayheadFollowsIt)
{
    // The first text fills 0 to 2 and the second always ends at 9, so the playhead at 1 is
    // occupied. With the second at 6 the gap from 2 to 6 holds the 3 second text, which lands at
    // 2. With the second at 4 the gap is 2 seconds, too short, and the text goes after it, at 9.
    const struct
    {
        double secondStart;
        double expected;
    } cases[] = {{6.0, 2.0}, {4.0, 9.0}};
    for (const auto &c : cases) {
        Project project;
        project.tracks = {make::track(TrackKind::text, "Text 1",
                                      {make::text(0, 2, textOverlay("first")),
                                       make::text(c.secondStart, 9 - c.secondStart, textOverlay("second"))})};
        open(project);
        preview(state).seek(1.0);
        EXPECT_TRUE(addText(state));
        EXPECT_EQ(added().second.timelineStart, c.expected) << c.secondStart;
        EXPECT_EQ(preview(state).currentTime(), c.expected) << "selecting moves the playhead onto the clip";
    }
}

TEST_F(AddText, noRoomIsReportedAndTakesBackANewTrack)
{
    Project project;
    project.tracks = {make::track(TrackKind::video, "Video 1")};
    open(project);
    // A time that is not a number finds no room even on an empty track. The message names "Text
    // 1", which the opened project lacks, so the equality below shows that the track made for this
    // add is gone again.
    EXPECT_EQ(refusalOf(addText(state, std::nullopt, std::numeric_limits<double>::quiet_NaN())),
              "No room on Text 1 for text here.");
    EXPECT_EQ(state.project(), project);
    EXPECT_FALSE(undo().canUndo());
}

} // namespace
