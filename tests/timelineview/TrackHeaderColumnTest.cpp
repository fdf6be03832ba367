// The track header column with a real editor state: headers level with their rows at several
// scrolls and clipped at both edges, the "Add Track" menu's place and items, headers kept by track
// id, and what a scroll step, a flag change and a new track make.

#include "TrackHeaderFixture.h"
#include "editor/commands/AddTrackCommand.h"
#include "editor/commands/TrackCommands.h"
#include "timeline/widgets/TimelineHost.h"

#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

using enum TrackKind;

// The three kinds have rows of different heights (64, 36 and 34 points), so a header at the wrong
// index shows up in its geometry.
Project videoAudioText()
{
    return make::project({make::track(video, QStringLiteral("V")), make::track(audio, QStringLiteral("A")),
                          make::track(text, QStringLiteral("T"))});
}

// Titles are compared exactly, so the item names in the tests must match the menu's text to the
// letter. With no match the result is null.
QAction *addItem(const TrackHeaderColumn &column, const QString &title)
{
    for (QAction *action : column.addTrackButton()->menu()->actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

TEST_F(TrackHeaderTest, HeadersStandLevelWithTheirRowsAtEveryScroll)
{
    open(videoAudioText());
    makeColumn();
    EXPECT_EQ(column->width(), 232);
    EXPECT_EQ(column->height(), int(state.timelineHeight()));
    // Rows start at 32, and each next top is the last one plus its height and a gap of 6: 32 + 64
    // + 6 = 102, then 102 + 36 + 6 = 144.
    const int tops[] = {32, 102, 144};
    const int heights[] = {64, 36, 34};
    // The largest scroll puts the first header at 32 - 150 = -118, fully above the column, and its
    // geometry must still follow the formula.
    for (const int scroll : {0, 8, 40, 150}) {
        state.timelineScrollY.set(scroll);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(headerAt(i)->geometry(), QRect(8, tops[i] - scroll, 224, heights[i])) << scroll;
        // A fourth row would start at 144 + 34 + 6 = 184, and the button stands 3 points below
        // that.
        EXPECT_EQ(column->addTrackButton()->pos(), QPoint(14, 187 - scroll)) << scroll;
    }
}

TEST_F(TrackHeaderTest, HeadersAreClippedAtTheColumnsTopAndBottomEdges)
{
    open(videoAudioText());
    state.setTimelineHeight(AppState::minTimelineHeight);
    makeColumn();
    state.timelineScrollY.set(40);
    // At scroll 40 the header's top is at 32 - 40 = -8. The visible region is in the header's own
    // coordinates, so it starts at 8 and keeps 56 of the 64 points.
    EXPECT_EQ(headerAt(0)->visibleRegion().boundingRect(), QRect(0, 8, 224, 56))
        << "its top 8 points clipped";
    state.timelineScrollY.set(0);
    // The third header starts at 144 in a column 160 high, which leaves 16 of its 34 points in
    // sight.
    EXPECT_EQ(headerAt(2)->visibleRegion().boundingRect(), QRect(0, 0, 224, 16)) << "below 160 clipped";
    // The header ends at 144 + 34 = 178, well within 400, so the new height alone must bring back
    // the clipped part.
    state.setTimelineHeight(400);
    EXPECT_EQ(headerAt(2)->visibleRegion().boundingRect(), QRect(0, 0, 224, 34))
        << "a taller pane reveals it";
}

TEST_F(TrackHeaderTest, AProjectWithoutTracksShowsOnlyTheMenu)
{
    open(make::project({}));
    makeColumn();
    state.timelineScrollY.set(12);
    EXPECT_TRUE(column->headers().isEmpty());
    // With no rows the button keeps its 3 points below the first row's top, 32 + 3 = 35, and
    // scrolls like the headers do.
    EXPECT_EQ(column->addTrackButton()->pos(), QPoint(14, 35 - 12));
    EXPECT_EQ(column->addTrackButton()->text(), QStringLiteral("Add Track"));
}

TEST_F(TrackHeaderTest, ScrollingTheTimelineMovesTheHeadersWithTheRows)
{
    Project project = videoAudioText();
    // Six more audio rows add 6 * (36 + 6) = 252 points of content, to give the view something to
    // scroll over.
    for (int i = 0; i < 6; ++i)
        project.tracks.append(make::track(audio));
    open(project);
    makeColumn();
    // The host and the column know nothing of each other here; they share just the state. A scroll
    // of the view has to reach the state's value first, and the column then follows that.
    TimelineHost host(state);
    host.resize(800, int(state.timelineHeight()));
    host.view().resize(800, int(state.timelineHeight()));
    for (const double scroll : {30.0, 75.0, 0.0}) {
        host.view().setVerticalScroll(scroll);
        // Stops the test if the state has not taken the view's scroll, since the header positions
        // below would then be compared with the wrong offset.
        ASSERT_EQ(state.timelineScrollY(), host.view().scrollY());
        for (const TimelineView::RowLayout &row : host.view().rows()) {
            // The view lays rows out in fractions of a point while widgets sit on whole ones, so
            // the position is rounded after the scroll is taken off, not before.
            EXPECT_EQ(column->header(row.trackID)->y(), qRound(row.y - host.view().scrollY())) << scroll;
            EXPECT_EQ(column->header(row.trackID)->height(), qRound(row.height));
        }
    }
}

TEST_F(TrackHeaderTest, AddTrackItemsPutTheTrackWhereTheModelPlacesItAsOneStep)
{
    // `before` holds the kinds already present from top to bottom, `index` the place the new track
    // must take, and `step` the undo name expected.
    struct Case
    {
        const char *item;
        QList<TrackKind> before;
        qsizetype index;
        const char *name;
        const char *step;
    };
    // The same item lands in different places: a new video track goes below a video track that is
    // on top, but above a text track that is. The number in the name counts tracks of that kind,
    // so a first audio track is "Audio 1".
    const Case cases[] = {
        {"Add Video Track", {video, audio}, 1, "Video 2", "Add Video Track"},
        {"Add Video Track", {text, video, audio}, 0, "Video 2", "Add Video Track"},
        {"Add Audio Track", {video, text}, 2, "Audio 1", "Add Audio Track"},
        {"Add Text Track", {video, audio}, 0, "Text 1", "Add Text Track"},
        {"Add Video Track", {}, 0, "Video 1", "Add Video Track"},
    };
    for (const Case &row : cases) {
        QList<Track> tracks;
        for (const TrackKind kind : row.before)
            tracks.append(make::track(kind, trackKindName(kind) + QStringLiteral(" 1")));
        open(make::project(tracks));
        makeColumn();
        // Taken before the item is triggered, so that the button's shift can be measured against
        // it.
        const int menuBefore = column->addTrackButton()->y();
        addItem(*column, QString::fromLatin1(row.item))->trigger();
        const Track &added = trackAt(row.index);
        EXPECT_EQ(added.name, QString::fromLatin1(row.name)) << row.item;
        EXPECT_TRUE(added.clips.isEmpty());
        EXPECT_EQ(state.activeTrack(), added.id) << row.item;
        EXPECT_EQ(steps(), QStringList {QString::fromLatin1(row.step)}) << row.item;
        ASSERT_NE(column->header(added.id), nullptr);
        EXPECT_EQ(column->headers().at(row.index), column->header(added.id));
        // The button moves down by the new row and its gap, which for a video track is 64 + 6 =
        // 70.
        const double grown = timeline::Metrics::rowHeight(added.kind) + timeline::Metrics::gap;
        EXPECT_EQ(column->addTrackButton()->y(), menuBefore + grown) << row.item;
        undo().undo();
        EXPECT_EQ(column->header(added.id), nullptr) << "undoing it removes its header";
        EXPECT_EQ(column->headers().size(), row.before.size());
    }
}

TEST_F(TrackHeaderTest, AHeaderKeepsItsRenameWhileItsTrackMoves)
{
    open(videoAudioText());
    makeColumn(true);
    // This pointer is compared with the header found after the move: a header built anew would
    // lose the draft, the focus and the open field.
    TrackHeaderRow *text = headerAt(2);
    text->beginRename();
    text->nameField()->setText(QStringLiteral("Titles"));
    Project moved = state.project();
    // A shift of -2 takes the text track from index 2 to the top, on a copy that is then committed
    // as one edit.
    moved.moveTrack(moved.tracks[2].id, -2);
    state.commitEdit(moved, QStringLiteral("Reorder Tracks"));
    EXPECT_EQ(headerAt(0), text) << "the same header, now at the top";
    EXPECT_EQ(text->y(), 32);
    EXPECT_TRUE(text->isEditingName());
    EXPECT_TRUE(text->nameField()->hasFocus());
    EXPECT_EQ(text->nameField()->text(), QStringLiteral("Titles"));
}

TEST_F(TrackHeaderTest, AfterTheFirstLayoutOnlyANewTrackMakesAHeader)
{
    Project project;
    for (int i = 0; i < 200; ++i)
        project.tracks.append(make::track(i % 2 ? audio : video));
    open(project);
    makeColumn();
    EXPECT_EQ(column->headersMade(), 200);
    // Twenty scroll steps, up to 740 points, must move the existing headers and not build others.
    for (int step = 1; step <= 20; ++step)
        state.timelineScrollY.set(step * 37.0);
    EXPECT_TRUE(setMuted(state, trackAt(150).id, true));
    EXPECT_TRUE(renameTrack(state, trackAt(3).id, QStringLiteral("Renamed")));
    EXPECT_EQ(column->headersMade(), 200);
    EXPECT_EQ(headerAt(3)->track().name, QStringLiteral("Renamed"));
    EXPECT_TRUE(headerAt(150)->track().isMuted);
    addTrack(state, NewTrack {audio});
    EXPECT_EQ(column->headersMade(), 201);
    // The counter tells how many headers were ever made, not how many exist, so a removal lowers
    // the list from 201 to 200 and leaves the counter alone.
    EXPECT_TRUE(removeTrack(state, trackAt(0).id, LockedRemoval::allowed));
    EXPECT_EQ(column->headers().size(), 200);
    EXPECT_EQ(column->headersMade(), 201);
}

} // namespace
