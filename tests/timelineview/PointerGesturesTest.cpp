// The pointer on the view alone: clicks and the 3-point threshold, scrubbing, hover and cursors,
// level drags, moves with their lifted look, trims with the viewer's source frame, the placeholder
// a clip would replace, and releases that must commit nothing.

#include "PointerEvents.h"
#include "TimelineViewFixture.h"
#include "kit/Palette.h"
#include "media/clips/AdjustCommand.h"
#include "media/clips/MoveCommand.h"
#include "media/clips/TrimCommand.h"
#include "timeline/ImportedMedia.h"
#include "timeline/scene/BadgeRenderer.h"

#include <QTest>

namespace {

using Kind = TimelineView::Drag::Kind;

// What one release handed over: the project the command made of it and the name of the step.
struct Committed
{
    Project project;
    QString name;
    // Set by trims only; moves and level drags record nullopt.
    std::optional<double> seekTo;
};

// Plays the host's part: each callback of the view appends to its own list, so a test drives the
// mouse and then reads what was asked for and how often. The lists run through the whole test, so
// a later step reads the last entry or clears first. The points in the tests count 80 to the
// second from x 16, with the first video row at y 32 to 96 and the next row from y 102.
struct PointerGesturesTest : TimelineViewTest
{
    PointerEvents mouse {view};
    QList<Committed> commits;
    QList<std::optional<QUuid>> selections;
    QList<QUuid> activated;
    QList<Project> live;
    QList<std::pair<QUuid, QUuid>> replacements;

    PointerGesturesTest()
    {
        // Moves, trims and levels go through the editor's commands, here on the project the release
        // shows: the command must accept what the gesture allowed, and make the same project of it.
        view.onAdjustClip = [this](const ClipAdjustment &adjustment) {
            // The view already shows the change when it calls, so the command runs on a project
            // that has it. Setting the same level, place or edge a second time must change
            // nothing, or the comparison in commitOutcome fails.
            return commitOutcome(adjustedProject(view.project(), adjustment), QStringLiteral("Adjust Volume"),
                                 std::nullopt);
        };
        view.onMoveClip = [this](const ClipMove &move) {
            return commitOutcome(movedProject(view.project(), move), QStringLiteral("Move Clip"),
                                 std::nullopt);
        };
        view.onTrimClip = [this](const ClipTrim &trim, std::optional<double> seekTo) {
            return commitOutcome(trimmedProject(view.project(), trim), QStringLiteral("Trim Clip"), seekTo);
        };
        view.onSelectionChange = [this](const std::optional<QUuid> &id) {
            // The choice is recorded and then set on the view. setSelection does not report back,
            // or the tests would find more than one entry for a click.
            selections.append(id);
            view.setSelection(id);
        };
        view.onActivateTrack = [this](const QUuid &id) { activated.append(id); };
        // Arrives at the steps of a level drag, before anything is committed.
        view.onLiveVolumeChange = [this](const Project &project) { live.append(project); };
        // Only records the request: no project changes here, so the view still shows the
        // placeholder afterwards.
        view.onReplaceWithClip
            = [this](const QUuid &slot, const QUuid &clip) { replacements.append({slot, clip}); };
    }

    // A command's refusal goes back to the view as the callback's error and records nothing.
    // Otherwise the commit is recorded even when the comparison fails, since EXPECT_EQ lets the
    // test run on.
    Result<void> commitOutcome(const Result<Project> &outcome, const QString &name,
                               std::optional<double> seekTo)
    {
        if (!outcome)
            return outcome.error();
        EXPECT_EQ(*outcome, view.project()) << name.toStdString();
        commits.append({*outcome, name, seekTo});
        return {};
    }

    // The clip as the view shows it.
    Clip shown(const QUuid &id) const
    {
        const Project &project = view.shownProject();
        const auto at = project.locate(id);
        return project.tracks.at(at->track).clips.at(at->clip);
    }
    // For reading a recorded commit or live project; the id has to be one that the project holds.
    static Clip in(const Project &project, const QUuid &id)
    {
        const auto at = project.locate(id);
        return project.tracks.at(at->track).clips.at(at->clip);
    }
    // The view's x for a time, at the scale these tests run at: 2 s lies at 16 + 160 = 176.
    static double x(double time) { return 16 + time * 80; }
};

TEST_F(PointerGesturesTest, AClickSelectsWithoutPausingAndAWiggleUnderThreePointsIsAClick)
{
    const Clip clip = make::clip(0, 2);
    view.setProject(make::project({make::track(TrackKind::video, {clip}), make::track(TrackKind::audio)}));
    player.play();
    mouse.press({60, 60});
    mouse.dragTo({62.9, 60});
    EXPECT_EQ(view.drag().kind, Kind::pending);
    mouse.release({62.9, 60});
    EXPECT_EQ(selections, QList<std::optional<QUuid>> {clip.id});
    EXPECT_TRUE(player.isPlaying()) << "a click on a clip does not pause";
    EXPECT_TRUE(commits.isEmpty());
    EXPECT_EQ(view.drag().kind, Kind::none);

    mouse.press({60, 60});
    // Straight down, so the clip's start stays at 0 and the release finds no change to commit.
    mouse.dragTo({60, 63});
    EXPECT_EQ(view.drag().kind, Kind::moveClip) << "3 points of travel in any direction";
    EXPECT_FALSE(player.isPlaying()) << "a move pauses";
    mouse.release({60, 63});
    EXPECT_TRUE(commits.isEmpty()) << "a move that snapped back to where it was commits nothing";
}

TEST_F(PointerGesturesTest,
       EmptySpaceDeselectsActivatesItsRowPausesSeeksAndScrubsAndTheRulerKeepsTheSelection)
{
    const Clip clip = make::clip(0, 2);
    const Project project
        = make::project({make::track(TrackKind::video, {clip}), make::track(TrackKind::audio)});
    view.setProject(project);
    view.setSelection(clip.id);
    player.play();
    // Empty space on the audio row; x 400 is (400 - 16) / 80 = 4.8 s.
    mouse.press({400, 120});
    EXPECT_EQ(selections, QList<std::optional<QUuid>> {std::nullopt});
    EXPECT_EQ(activated, QList<QUuid> {project.tracks.at(1).id});
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.currentTime(), (400 - 16) / 80.0);
    mouse.dragTo({480, 140});
    EXPECT_DOUBLE_EQ(player.currentTime(), (480 - 16) / 80.0) << "the drag scrubs, on any row";
    mouse.release({480, 140});

    // y 99 lies in the 6 points between the rows, from 96 to 102.
    mouse.press({400, 99});
    EXPECT_EQ(activated.size(), 1) << "the gap between rows activates nothing";
    mouse.release({400, 99});

    view.setSelection(clip.id);
    // The press on empty space reported a deselection; it is cleared so that the list shows the
    // ruler's presses alone.
    selections.clear();
    mouse.press({200, 10});
    mouse.release({200, 10});
    EXPECT_TRUE(selections.isEmpty()) << "the ruler keeps the selection";
    EXPECT_DOUBLE_EQ(player.currentTime(), (200 - 16) / 80.0);
    // x 5 would be (5 - 16) / 80, a little before 0, so the time is held at 0. The recording part
    // below relies on the playhead being left there.
    mouse.press({5, 10});
    EXPECT_DOUBLE_EQ(player.currentTime(), 0) << "left of the axis";
    mouse.release({5, 10});

    // Without a recording the press would seek to 4.8 s and the drag to 7.3 s, so a playhead still
    // at 0 shows that both were ignored.
    view.setRecordingStart(1);
    mouse.press({400, 120});
    mouse.dragTo({600, 120});
    mouse.release({600, 120});
    EXPECT_DOUBLE_EQ(player.currentTime(), 0) << "presses are ignored while recording";
    EXPECT_TRUE(selections.isEmpty());
}

TEST_F(PointerGesturesTest, HoverFollowsTheClipUnderThePointerWithTheCursorOfWhatAPressWouldDo)
{
    const Clip sound = make::clip(0, 2); // the level line of an audio row at 100 %: y 102 + 3 + 10
    const Clip held = make::clip(0, 2);
    const Project project = make::project({make::track(TrackKind::video, {make::clip(0, 2)}),
                                           make::track(TrackKind::audio, {sound}),
                                           make::locked(make::track(TrackKind::audio, {held}))});
    view.setProject(project);
    // Read after setProject, whose own layout must not count against the hover.
    const qint64 passes = view.passCount();
    struct Case
    {
        QPointF point;
        std::optional<QUuid> hovered;
        Qt::CursorShape cursor;
    };
    // The clips span x 16 to 176, so x 20 is 4 points inside the left edge. At (20, 115) the edge
    // and the level line meet, and the edge wins. At y 125, 10 points below the line, only the
    // body is left.
    const Case cases[] = {
        {{100, 60}, project.tracks.at(0).clips.at(0).id, Qt::ArrowCursor},
        {{20, 60}, project.tracks.at(0).clips.at(0).id, Qt::SizeHorCursor},
        {{100, 115}, sound.id, Qt::SizeVerCursor},
        {{100, 125}, sound.id, Qt::ArrowCursor},
        {{20, 115}, sound.id, Qt::SizeHorCursor},
        {{20, 157}, held.id, Qt::ArrowCursor}, // a locked row's band offers no drag
        {{20, 170}, held.id, Qt::ArrowCursor},
        {{100, 99}, std::nullopt, Qt::ArrowCursor},
        {{100, 10}, std::nullopt, Qt::ArrowCursor},
    };
    // One pointer visits the points in order, so an arrow that follows a resize cursor also shows
    // that the cursor is put back.
    for (const Case &c : cases) {
        mouse.hover(c.point);
        EXPECT_EQ(view.hoveredClip(), c.hovered) << c.point.x() << ", " << c.point.y();
        EXPECT_EQ(view.cursor().shape(), c.cursor) << c.point.x() << ", " << c.point.y();
    }
    // Back onto the level line first, so that the cursor kept after leaving is not the plain
    // arrow.
    mouse.hover({100, 115});
    mouse.leave();
    EXPECT_EQ(view.hoveredClip(), std::nullopt);
    EXPECT_EQ(view.cursor().shape(), Qt::SizeVerCursor) << "leaving leaves the cursor";
    EXPECT_EQ(view.passCount(), passes) << "hover lays nothing out";
}

struct LevelDragTest : PointerGesturesTest
{
    ImportedMedia media;
    // Declared after media, because members are initialised in that order and the import needs the
    // store.
    QUuid sound = media.import(QStringLiteral("portrait.mp4"));

    LevelDragTest() { view.setAssets(&media.store); }
    // The badge expected for a percentage, drawn at the view's own backing scale so that its image
    // can equal the one on screen.
    Badge label(int percent) const { return BadgeRenderer::volumeBadge(percent, view.backingScale()); }
};

// The level line runs from 3 points above the row's bottom to 3 points below its top: y 93 is 0 %
// and y 35 is 150 %. So 58 points carry a volume of 1.5, about 2.6 % a point.
TEST_F(LevelDragTest, TheWholeTravelOfAVideoRowGoesFromNothingTo150PercentAsOneAdjustVolumeStep)
{
    Clip clip = make::clip(sound, 0, 4);
    clip.volume = 0;
    view.setProject(make::project({make::track(TrackKind::video, {clip})}));
    player.play();
    mouse.press({100, 93}); // 3 above the bottom of the row at 32...96
    EXPECT_EQ(view.drag().kind, Kind::volume);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(view.volumeLabel().contents.image, label(0).image);
    // The label sits 12 points right of the pointer, with its bottom edge 6 points above it.
    EXPECT_EQ(view.volumeLabel().frame.topLeft(), QPointF(112, 93 - label(0).pointSize.height() - 6));
    // 29 of the 58 points, so half of 150 %.
    mouse.dragTo({100, 93 - 29});
    EXPECT_FLOAT_EQ(shown(clip.id).volume, 0.75f);
    EXPECT_EQ(view.volumeLabel().contents.image, label(75).image);
    mouse.dragTo({100, 93 - 58});
    // One live project for each of the two drag steps; the press sent none.
    ASSERT_EQ(live.size(), 2) << "the mix follows each step";
    EXPECT_FLOAT_EQ(in(live.last(), clip.id).volume, 1.5f);
    EXPECT_EQ(view.volumeLabel().contents.image, label(150).image);
    mouse.release({100, 35});
    EXPECT_TRUE(view.volumeLabel().hidden);
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(commits.first().name, QStringLiteral("Adjust Volume"));
    EXPECT_FLOAT_EQ(in(commits.first().project, clip.id).volume, 1.5f);

    // From 150 %, 17.8 points down is 104 %: it lands on 100 %.
    mouse.press({100, 35});
    // 17.8 / 58 × 1.5 = 0.46, and 1.5 - 0.46 = 1.04, close enough to 1 to be drawn onto it.
    mouse.dragTo({100, 35 + 17.8});
    EXPECT_EQ(view.volumeLabel().contents.image, label(100).image);
    mouse.release({100, 35 + 17.8});
    EXPECT_FLOAT_EQ(in(commits.last().project, clip.id).volume, 1);

    commits.clear();
    // The 100 % line is at 93 - 58 / 1.5 = 54.33, so the press is 3 points above it. Going down to
    // y 60 and back leaves the volume as it was, and an unchanged volume makes no step.
    mouse.drag({100, 51.33}, {{100, 60}, {100, 51.33}});
    EXPECT_TRUE(commits.isEmpty()) << "a drag that ends where it started";
    EXPECT_TRUE(view.volumeLabel().hidden);
}

TEST_F(LevelDragTest, OnALockedRowAPressInTheBandSelectsTheClipAndDragsNothing)
{
    const Clip clip = make::clip(sound, 0, 4);
    view.setProject(make::project({make::locked(make::track(TrackKind::video, {clip}))}));
    // y 54.33 is the 100 % line. x 20 is also within reach of the left edge, which would win on an
    // unlocked row; here the level is the target.
    EXPECT_EQ(view.hitTarget({20, 54.33}), timeline::HitTarget::volume(clip.id))
        << "the context menu's target";
    // First up, as a level drag would go, then far sideways, as a move would: the lock has to stop
    // both.
    mouse.drag({20, 54.33}, {{20, 40}, {200, 40}});
    EXPECT_EQ(selections, QList<std::optional<QUuid>> {clip.id});
    EXPECT_TRUE(view.volumeLabel().hidden);
    EXPECT_TRUE(live.isEmpty());
    EXPECT_TRUE(commits.isEmpty());
    // This press is on the body, well below the level line.
    mouse.drag({100, 80}, {{200, 80}});
    EXPECT_TRUE(commits.isEmpty()) << "nor moves";
}

TEST_F(PointerGesturesTest, AMovedClipIsLiftedWhileItMovesAndCommitsOneMoveClipStep)
{
    const Clip a = make::clip(0, 2), b = make::clip(0, 4), c = make::clip(0, 2);
    view.setProject(make::project({make::magnetic(make::track(TrackKind::video, {a, b, c}))}));
    mouse.press({60, 60}); // 44 points into the clip
    mouse.dragTo({63, 60});
    // A copy of the layers at the 3-point threshold, where the box has gone from 16 to 19.
    const timeline::ClipLayers lifted = view.scene().clipLayers().value(a.id);
    EXPECT_EQ(lifted.zPosition, 10);
    EXPECT_EQ(lifted.shadowOpacity, 0.55);
    EXPECT_EQ(lifted.tilesCornerRadius, 7);
    EXPECT_EQ(lifted.container.frame.left(), 19) << "it follows the pointer";
    // The middle passes 2 s, the packed middle of the second clip.
    mouse.dragTo({16 + 1.01 * 80 + 44, 70});
    // The clip is 2 s long, so a start at 1.01 s puts its middle at 2.01 s. The order in the
    // working copy changes at once and the second clip packs to the front, while the lifted box
    // stays with the pointer at 16 + 80.8.
    EXPECT_EQ(view.dragProject()->tracks.at(0).clips.at(1).id, a.id);
    EXPECT_DOUBLE_EQ(view.scene().clipLayers().value(a.id).container.frame.left(), 16 + 1.01 * 80);
    EXPECT_EQ(view.scene().clipLayers().value(b.id).container.frame.left(), 16);
    mouse.release({16 + 1.01 * 80 + 44, 70});
    EXPECT_EQ(view.scene().clipLayers().value(a.id).zPosition, 0);
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(commits.first().name, QStringLiteral("Move Clip"));
    EXPECT_EQ(commits.first().seekTo, std::nullopt);
    EXPECT_EQ(commits.first().project.tracks.at(0).clips.at(1).id, a.id);
    EXPECT_EQ(view.project(), commits.first().project);
    // Once let go, the box leaves the pointer's place for its packed one, behind the 4 s clip.
    EXPECT_EQ(view.scene().clipLayers().value(a.id).container.frame.left(), 16 + 4 * 80);
}

TEST_F(PointerGesturesTest, AMoveTheHostRefusesShowsTheCommittedProjectAgain)
{
    const Clip a = make::clip(0, 2), b = make::clip(0, 4);
    const Project project = make::project({make::magnetic(make::track(TrackKind::video, {a, b}))});
    view.setProject(project);
    // Takes the place of the fixture's callback, so no commit is recorded and the view gets an
    // error for its answer.
    view.onMoveClip = [](const ClipMove &) { return Result<void>(Error {QStringLiteral("No.")}); };
    // The clip is taken to 2.5 s, its middle to 3.5 s, past the other clip's packed middle at 2 s.
    // The gesture itself therefore changes the order, and only the host's refusal brings the old
    // one back.
    mouse.drag({60, 60}, {{63, 60}, {16 + 2.5 * 80 + 44, 60}});
    EXPECT_EQ(view.dragProject(), std::nullopt);
    EXPECT_EQ(view.project(), project);
    EXPECT_EQ(view.shownProject().tracks.at(0).clips.at(0).id, a.id);
}

TEST_F(PointerGesturesTest, AMoveLetGoWithoutAnEditPutsTheClipBackWhereItIsHit)
{
    const Clip a = make::clip(0, 2), b = make::clip(0, 4); // b at x 176...496
    view.setProject(make::project({make::magnetic(make::track(TrackKind::video, {a, b}))}));
    // Left over the first clip's second half: the order stays, so nothing changes.
    mouse.drag({x(3), 60}, {{x(3) + 3, 60}, {x(3) - 40, 60}});
    // The 40 points to the left took the second clip from 2 s to 1.5 s. Its middle, at 3.5 s, was
    // still behind the first clip's, so the order held.
    EXPECT_TRUE(commits.isEmpty());
    EXPECT_EQ(view.scene().clipLayers().value(b.id).container.frame.left(), x(2));
    EXPECT_EQ(view.scene().clipLayers().value(a.id).container.frame.left(), x(0));
    // 1.8 s was under the lifted box, which began at 1.5 s. Hits have to follow the restored
    // places, with the border between the clips at 2 s again.
    EXPECT_EQ(view.hitTarget({x(1.8), 60}), timeline::HitTarget::clip(a.id)) << "where b was let go";
    EXPECT_EQ(view.hitTarget({x(2.2), 60}), timeline::HitTarget::clip(b.id));
}

TEST_F(PointerGesturesTest, AFreeClipSnapsStaysInTheTimelineAndNeverOverlapsWhateverThePointerDoes)
{
    const Clip a = make::clip(0, 2), b = make::clip(5, 1);
    view.setProject(make::project({make::track(TrackKind::video, {a, b}), make::track(TrackKind::video)}));
    // Gives the clip something to snap to, clear of the one at 5 to 6 s.
    player.seek(8);
    mouse.press({60, 60});
    mouse.dragTo({63, 60});
    // Asks for a start at 8.08 s, just past the playhead.
    mouse.dragTo({60 + 8.08 * 80, 60});
    EXPECT_EQ(view.hitTarget({x(9), 60}), timeline::HitTarget::clip(a.id)) << "hits see the working copy";
    EXPECT_EQ(view.hitTarget({x(1), 60}), timeline::HitTarget::empty());
    mouse.release({60 + 8.08 * 80, 60});
    EXPECT_DOUBLE_EQ(in(commits.last().project, a.id).timelineStart, 8) << "6.4 points from the playhead";
    // Snapping is off from here on, so the places below come from the timeline's start and the
    // neighbouring clip alone.
    view.setSnappingEnabled(false);
    // The clip now starts at 8 s, 640 points further right, so the press is again 44 points into
    // it.
    mouse.drag({60 + 640, 60}, {{63 + 640, 60}, {-5000, -400}});
    EXPECT_DOUBLE_EQ(in(commits.last().project, a.id).timelineStart, 0) << "far outside the view";
    // A start at 4.5 s would run to 6.5 s, over the clip at 5 s. The 2 s clip is held back to 5 -
    // 2 = 3 s.
    mouse.drag({60, 60}, {{63, 60}, {60 + 4.5 * 80, 60}});
    EXPECT_DOUBLE_EQ(in(commits.last().project, a.id).timelineStart, 3)
        << "it ends where the next clip starts";
    // Straight down from the clip's place at 3 s; y 135 is in the second row, which is empty until
    // now.
    mouse.drag({60 + 240, 60}, {{63 + 240, 60}, {60 + 240, 135}});
    EXPECT_EQ(commits.last().project.tracks.at(1).clips.size(), 1) << "onto the free row below";
}

TEST_F(PointerGesturesTest, AMediaClipHeldOverAPlaceholdersMiddleReplacesItAndItsOuterFifthMoves)
{
    const Clip media = make::clip(0, 2), slot = make::placeholder(2, 5); // the slot at x 176...576
    view.setProject(make::project({make::magnetic(make::track(TrackKind::video, {media, slot}))}));
    mouse.press({60, 60});
    mouse.dragTo({63, 60});
    // 124 points into the 400-point slot, in the part where a release replaces.
    mouse.dragTo({300, 60});
    EXPECT_EQ(view.dragReplaceTarget(), slot.id);
    const timeline::Layer border = view.scene().clipLayers().value(slot.id).container;
    EXPECT_EQ(border.borderWidth, 2);
    EXPECT_EQ(border.borderColor, kit::colour(kit::Colour::insertion));
    mouse.release({300, 60});
    // The slot comes first in the pair, then the clip that fills it. The release calls
    // onReplaceWithClip and leaves onMoveClip alone.
    EXPECT_EQ(replacements, (QList<std::pair<QUuid, QUuid>> {{slot.id, media.id}}));
    EXPECT_TRUE(commits.isEmpty());
    // The insertion border lasts only as long as the drag; the slot is back to its thin one.
    EXPECT_EQ(view.scene().clipLayers().value(slot.id).container.borderWidth, 1);

    // Crossing the middle on the way leaves no mark: the place of the release decides. At x 200
    // the clip starts at (200 - 44 - 16) / 80 = 1.75 s and its middle is at 2.75 s, past the
    // slot's packed middle at 2.5 s, so the two change places.
    mouse.drag({60, 60}, {{63, 60}, {300, 60}, {200, 60}});
    EXPECT_EQ(replacements.size(), 1);
    ASSERT_EQ(commits.size(), 1) << "within the outer 40 points it moves";
    EXPECT_EQ(commits.first().project.tracks.at(0).clips.at(1).id, media.id);
}

TEST_F(PointerGesturesTest, AReleaseAfterAPushOfAnotherProjectCommitsNothingAndShowsThePushedOne)
{
    const Clip a = make::clip(0, 2), b = make::clip(5, 1);
    const Project project = make::project({make::track(TrackKind::video, {a, b})});
    view.setProject(project);
    mouse.release({60, 60});
    EXPECT_TRUE(commits.isEmpty()) << "a release without a press";
    mouse.press({60, 60});
    mouse.dragTo({63, 60});
    mouse.dragTo({300, 60});
    // The pushed project lacks the dragged clip, so committing the drag's working copy would bring
    // that clip back.
    Project undone = project;
    undone.tracks[0].clips.removeFirst(); // the dragged clip went, as an undo elsewhere would do
    view.setProject(undone);
    EXPECT_EQ(view.shownProject().tracks.at(0).clips.size(), 2) << "pushes wait while the drag runs";
    mouse.dragTo({320, 60});
    mouse.release({320, 60});
    EXPECT_TRUE(commits.isEmpty());
    EXPECT_EQ(view.shownProject(), undone);
    // The lifted box has to go too, as its clip is in no project the view still shows.
    EXPECT_FALSE(view.scene().clipLayers().contains(a.id));
}

// Trims of a real movie, whose scrub picture can be read back from the player. scrubShown logs
// when that picture is shown or withdrawn. It comes some time after the drag step that asks for
// it, so a test waits for a true in the log before it reads the frame.
struct TrimTest : PointerGesturesTest
{
    ImportedMedia media;
    // Declared after media, whose store has to exist before the import.
    QUuid numbered = media.import(QStringLiteral("numbered.mp4"));
    QList<bool> scrubShown;

    TrimTest()
    {
        view.setAssets(&media.store);
        player.onScrubOverlayVisible = [this](bool shown) { scrubShown.append(shown); };
    }
    // The movie's media goes into the project beside the tracks, so that its clips have a source
    // to be measured against.
    Project with(const QList<Track> &tracks)
    {
        return make::project(tracks, {media.store.find(numbered)->media});
    }
    // numbered.mp4 shows frame n at grey 16 + 7 n, in full range.
    int shownFrame() const
    {
        // Full range takes off the 16 and stretches the rest by 255 / 219, which the sum below
        // undoes. Frame 19 shows as grey 155, and 155 × 219 / 255 / 7 = 19.02 rounds to 19. The
        // middle pixel is enough, as a frame is one grey.
        const QImage &picture = player.scrubPlayer().picture();
        return int(
            std::lround(qGray(picture.pixel(picture.width() / 2, picture.height() / 2)) * 219.0 / 255 / 7));
    }
};

TEST_F(TrimTest, ATrimShowsTheSourceFrameAtTheMovingEdgeAndReleasesWithThePlayheadOnIt)
{
    const Clip clip = make::sourceClip(numbered, 0, 0, 3); // x 16...256
    view.setProject(with({make::track(TrackKind::video, {clip})}));
    // 6 points inside the end. The edge moves by the pointer's travel, 80 points or 1 s, and does
    // not jump to the pointer, which ends up at 1.925 s.
    mouse.press({250, 60});
    mouse.dragTo({170, 60}); // a second earlier: the end at 2 s
    ASSERT_TRUE(QTest::qWaitFor([&] { return scrubShown.contains(true); }, 60000));
    // The clip no longer shows anything at 2 s itself, so the picture is the one at 2 - 1 / 30 =
    // 1.967 s.
    EXPECT_EQ(shownFrame(), 19) << "a thirtieth before the end";
    mouse.release({170, 60});
    EXPECT_EQ(scrubShown.last(), false) << "withdrawn at the release";
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(commits.first().name, QStringLiteral("Trim Clip"));
    EXPECT_DOUBLE_EQ(in(commits.first().project, clip.id).sourceEnd, 2);
    EXPECT_DOUBLE_EQ(*commits.first().seekTo, 2 - 1.0 / 30);

    // Without this the next wait would be met at once by the first trim's entry, before the new
    // frame is there.
    scrubShown.clear();
    // 4 points inside the left edge, then 80 points right: the start moves by 1 s.
    mouse.press({20, 60});
    mouse.dragTo({100, 60});
    ASSERT_TRUE(QTest::qWaitFor([&] { return scrubShown.contains(true); }, 60000));
    EXPECT_EQ(shownFrame(), 10);
    mouse.release({100, 60});
    const Clip trimmed = in(commits.last().project, clip.id);
    EXPECT_DOUBLE_EQ(trimmed.sourceStart, 1);
    // On this free row the start moves along with the source, so what is left of the clip shows
    // the same frames at the same times.
    EXPECT_DOUBLE_EQ(trimmed.timelineStart, 1);
    // No step back here: the clip's first frame lies on the leading edge itself.
    EXPECT_DOUBLE_EQ(*commits.last().seekTo, 1);
}

TEST_F(PointerGesturesTest, AMagneticTrailingEdgeFollowsThePointerPointByPointAndSnapsToWhereItWas)
{
    const Clip first = make::placeholder(0, 2), second = make::placeholder(0, 2);
    view.setProject(make::project({make::magnetic(make::track(TrackKind::video, {first, second}))}));
    // Puts the playhead far from the edge, so that it cannot be what the edge snaps to.
    player.seek(10);
    mouse.press({172, 60}); // the end at 2 s, x 176
    // The travel from the press, in points. Steps 3 to 6 are held at 2 s, where the edge began; at
    // 8 it is free and takes the whole travel at once, 2 + 8 / 80 = 2.1 s, with no lag left over
    // from the hold.
    for (const int step : {3, 4, 5, 6, 8, 9, 10, 11, 12}) {
        mouse.dragTo({172.0 + step, 60});
        const double wanted = 2 + step / 80.0;
        EXPECT_DOUBLE_EQ(shown(first.id).end(), step < 7 ? 2 : wanted) << step;
        EXPECT_DOUBLE_EQ(shown(second.id).timelineStart, shown(first.id).end()) << "packed behind it";
    }
    mouse.release({184, 60});
    EXPECT_DOUBLE_EQ(in(commits.last().project, first.id).end(), 2 + 12 / 80.0);
}

// Five rows, one for each kind of clip, all 1 s long and each dragged out as far as its source
// allows. The movie also serves as the sound, to show that it is the row and not the file that
// brings up frames.
TEST_F(TrimTest, EdgesStopAtTheSourcesEndWhateverItsKindAndOnlyVideoMediaShowsFrames)
{
    const Clip movie = make::sourceClip(numbered, 0, 0, 1);
    const MediaAsset photo = make::asset(MediaKind::image, 0);
    const Clip still = make::sourceClip(photo.id, 0, 0, 1);
    const Clip slot = make::placeholder(0, 1);
    const Clip words = make::text(0, 1, QStringLiteral("Hi"));
    const Clip sound = make::sourceClip(numbered, 0, 0, 1);
    Project project
        = make::project({make::track(TrackKind::video, {movie}), make::track(TrackKind::video, {still}),
                         make::track(TrackKind::video, {slot}), make::track(TrackKind::text, {words}),
                         make::track(TrackKind::audio, {sound})},
                        {media.store.find(numbered)->media, photo});
    view.setProject(project);
    // Makes room for all five rows, the last of them pressed at y 300.
    view.resize(1000, 600);
    struct Case
    {
        Clip clip;
        double y;
        double sourceEnd;
        bool frames;
    };
    // The limits in seconds: 3 for the movie's picture and sound alike, 60 for a photo, 3600 for a
    // placeholder or a text. Each y falls in its clip's row.
    const Case cases[] = {
        {movie, 60, 3, true},      {still, 130, 60, false}, {slot, 200, 3600, false},
        {words, 255, 3600, false}, {sound, 300, 3, false},
    };
    for (const Case &c : cases) {
        scrubShown.clear();
        commits.clear();
        // The ends are at x 96, so this is 4 points inside them.
        mouse.press({92, c.y});
        mouse.dragTo({1e7, c.y});
        if (c.frames)
            ASSERT_TRUE(QTest::qWaitFor([&] { return scrubShown.contains(true); }, 60000));
        mouse.release({1e7, c.y});
        ASSERT_EQ(commits.size(), 1) << c.y;
        EXPECT_DOUBLE_EQ(in(commits.first().project, c.clip.id).sourceEnd, c.sourceEnd) << c.y;
        // One withdrawal is logged, with no showing before it.
        if (!c.frames)
            EXPECT_EQ(scrubShown, QList<bool> {false}) << c.y;
        // Back to clips of 1 s, as the trim just made left this one at its limit.
        view.setProject(project);
    }
}

} // namespace
