// The secondary click on a real editor state: what it selects, what its menu offers, and that each
// item does what its operation does, also with data of the wrong form or a clip already gone.

#include "HostedTimeline.h"
#include "editor/state/SheetState.h"
#include "media/Preview.h"
#include "media/clips/ClipCommands.h"
#include "platform/dialogs/DestructiveRole.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>

using namespace timeline;

namespace {

// Rows: video 32-96, text 102-136, subtitles 142-170, locked video 176-240. t lies at x = 16 + 80 t.
struct TimelineContextMenuTest : HostedTimeline
{
    // Start and length in seconds: the first clip covers 0 to 4 s (x 16 to 336), the second 4 to 6
    // s (x 336 to 496). They touch, so a click at 1 s hits one and a click at 5 s the other.
    Clip first = make::clip(0, 4), second = make::clip(4, 2), held = make::clip(0, 3);
    CaptionBar bar = make::bar(1, 2, QStringLiteral("Hello"));

    // The order of the rows is what trackAt() and dataAt() index: 0 the video row, 1 the empty
    // text row, 2 the subtitles, 3 the locked video row.
    void showAll()
    {
        show(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"), {first, second}),
                            make::track(TrackKind::text, QStringLiteral("Text 1")),
                            make::subtitles(QStringLiteral("Subtitles"), {bar}),
                            make::locked(make::track(TrackKind::video, QStringLiteral("Held"), {held}))}));
    }

    // Building a menu is not a mere read: it also selects what lies at the point, so a call here
    // changes the selection that later checks see.
    QStringList titlesAt(QPointF point)
    {
        QStringList titles;
        for (const QAction *action : view().buildContextMenu(point)->actions())
            titles.append(action->text());
        return titles;
    }

    // Builds the menu at `point` and chooses the item titled `title`.
    void choose(QPointF point, const QString &title)
    {
        // The menu is built anew on each call, so the point is resolved against the rows as the
        // previous choice left them. Only the first item with the title is triggered.
        for (QAction *action : view().buildContextMenu(point)->actions()) {
            if (action->text() == title) {
                action->trigger();
                turn();
                return;
            }
        }
        // A missing title fails the test but lets it run on, so later checks may fail as a
        // consequence.
        ADD_FAILURE() << qPrintable(title) << " is not offered";
    }

    // For example, at(1, 60) is the point (96, 60), inside the first clip on the video row.
    static QPointF at(double time, double y) { return {16 + time * 80, y}; }
};

TEST_F(TimelineContextMenuTest, AClipIsSelectedAndItsItemsActOnIt)
{
    showAll();
    EXPECT_EQ(titlesAt(at(1, 60)).size(), 5);
    EXPECT_EQ(state.selection(), first.id);

    choose(at(1, 60), QStringLiteral("Edit Range…"));
    EXPECT_EQ(sheetState(state).rangeEditClip(), first.id);
    // Emptied again so that the range edit is not still set while the next items are chosen.
    sheetState(state).rangeEditClip.set(std::nullopt);
    // The split cuts at the playhead, not at the click. At 1 s it lies inside the first clip,
    // which becomes two, and with the second clip the row holds three.
    preview(state).seek(1);
    choose(at(1, 60), QStringLiteral("Split at Playhead"));
    EXPECT_EQ(trackAt(0).clips.size(), 3);
    choose(at(5, 60), QStringLiteral("Duplicate"));
    // The step titles expected below run from the newest to the oldest, so this deletion comes
    // first and the split last.
    choose(at(5, 60), QStringLiteral("Delete Clip"));
    EXPECT_EQ(
        steps(),
        (QStringList {QStringLiteral("Delete"), QStringLiteral("Duplicate"), QStringLiteral("Split Clip")}));
}

// A lock prevents edits but not selection: y = 200 lies in the locked row, and its clip still
// becomes the selected one.
TEST_F(TimelineContextMenuTest, AClipOnALockedTrackIsSelectedAndOffersOnlyTheDisabledLock)
{
    showAll();
    const QList<QAction *> actions = view().buildContextMenu(at(1, 200))->actions();
    // Has to stop the test on a mismatch, since the lines below read the first action by index.
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.at(0)->text(), QStringLiteral("Track is locked"));
    EXPECT_FALSE(actions.at(0)->isEnabled());
    EXPECT_EQ(state.selection(), held.id);
}

TEST_F(TimelineContextMenuTest, ACaptionBarIsSelectedAndItsItemsCarryTheBarAndTrack)
{
    showAll();
    const QUuid track = trackAt(2).id;
    const QList<QAction *> actions = view().buildContextMenu(at(1.5, 150))->actions();
    EXPECT_EQ(state.selectedCaption(), bar.id);
    ASSERT_EQ(actions.size(), 4);
    // Each item carries a list of two ids, the bar first and its track second. The command reads
    // its target from this data, so the order is part of the contract.
    for (const QAction *action : actions)
        EXPECT_EQ(action->data().toList(),
                  QVariantList({QVariant::fromValue(bar.id), QVariant::fromValue(track)}));

    // Data of any other form than two ids does nothing.
    for (const QVariant &data :
         {QVariant(), QVariant(QVariantList {QVariant::fromValue(bar.id)}),
          QVariant(QVariantList {QVariant::fromValue(bar.id), QStringLiteral("track")}),
          QVariant::fromValue(bar.id)})
        view().runMenuCommand(MenuCommand::captionDelete, data);
    // The bar has survived four malformed payloads: none at all, a list with one id, a list whose
    // second entry is a string, and a bare id outside a list.
    EXPECT_EQ(dataAt(2).bars.size(), 1);
    choose(at(1.5, 150), QStringLiteral("Delete Bar"));
    EXPECT_TRUE(dataAt(2).bars.isEmpty());
}

TEST_F(TimelineContextMenuTest, AddItemsPlaceAtTheClickedTimeUnsnappedAndNeverBeforeZero)
{
    showAll();
    // 6.05 s lies 4 points after the second clip's end, well inside the snapping reach.
    choose(at(6.05, 60), QStringLiteral("Add Placeholder Here"));
    ASSERT_EQ(trackAt(0).clips.size(), 3);
    // The placeholder starts after both clips, so it is the last of the row.
    EXPECT_TRUE(trackAt(0).clips.last().isPlaceholder());
    EXPECT_DOUBLE_EQ(trackAt(0).clips.last().timelineStart, 6.05);
    // x = 6 lies left of time zero: (6 - 16) / 80 is -0.125 s, which has to become 0 rather than a
    // negative start.
    choose({6, 110}, QStringLiteral("Add Text Here"));
    ASSERT_EQ(trackAt(1).clips.size(), 1);
    EXPECT_EQ(trackAt(1).clips.first().timelineStart, 0);
    EXPECT_EQ(steps(), (QStringList {QStringLiteral("Add Text"), QStringLiteral("Add Placeholder")}));

    // In turn: above the first row, the gap between the video and text rows, the subtitles row
    // beside the bar, the locked row after its clip ends at 3 s, and below the last row. None has
    // anything to act on but the view itself.
    for (const QPointF point : {at(1, 20), at(1, 99), at(3, 155), at(5, 200), at(1, 300)})
        EXPECT_EQ(titlesAt(point), QStringList {QStringLiteral("Zoom to Fit")}) << point.y();
}

TEST_F(TimelineContextMenuTest, ItemsChosenAfterTheirClipWentDoNothing)
{
    showAll();
    // Kept across the deletion, so its items still hold data naming a clip that is no longer in
    // the project.
    QMenu *menu = view().buildContextMenu(at(1, 60));
    state.selection.set(first.id);
    EXPECT_TRUE(deleteSelection(state));
    turn();
    for (QAction *action : menu->actions()) {
        // Items with data are the ones tied to a target, so the others are left out. Each must
        // find its clip gone and return quietly, with no sheet, no error and no further undo step.
        if (action->data().isValid())
            action->trigger();
    }
    EXPECT_EQ(sheetState(state).rangeEditClip(), std::nullopt);
    EXPECT_EQ(state.errorMessage(), std::nullopt);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Delete")});
}

TEST_F(TimelineContextMenuTest, ZoomToFitFitsContentAndLeavesAnEmptyProjectAlone)
{
    show(Project {});
    // Watching the signal shows that the empty project leads to no assignment at all, which
    // comparing the scale alone would not tell.
    QSignalSpy zoomed(&state.zoom, &ObservedSignals::assigned);
    choose({400, 100}, QStringLiteral("Zoom to Fit"));
    EXPECT_EQ(zoomed.count(), 0);
    EXPECT_EQ(view().pixelsPerSecond(), 80);

    // At 80 points per second, 100 s of content is 8000 points wide, so fitting it has to change
    // the scale.
    show(make::project({make::track(TrackKind::video, {make::clip(0, 100)})}));
    choose({400, 300}, QStringLiteral("Zoom to Fit"));
    EXPECT_NE(view().pixelsPerSecond(), 80);
    // The view and the editor state each hold a scale, and the two must agree after the fit.
    EXPECT_EQ(state.zoom(), view().pixelsPerSecond());
}

TEST_F(TimelineContextMenuTest, ASecondaryClickPopsTheMenuUpWithoutBlocking)
{
    showAll();
    // The event Qt makes of a secondary press over the widget.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at(1, 60).toPoint(),
                            view().mapToGlobal(at(1, 60).toPoint()));
    // Delivered synchronously: if the menu ran its own event loop here, the checks below would not
    // be reached while it stayed open.
    QApplication::sendEvent(&view(), &click);
    ASSERT_NE(view().contextMenu(), nullptr);
    EXPECT_TRUE(view().contextMenu()->isVisible());
    EXPECT_EQ(state.selection(), first.id);
    // Closed so that no open popup outlives the test and takes input meant for another window.
    view().contextMenu()->close();
}

} // namespace

// Deleting is the one destroying item of each menu, so it alone is drawn in the destructive red.
TEST_F(TimelineContextMenuTest, OnlyTheDeleteItemsAreMarkedDestructive)
{
    showAll();
    const struct
    {
        // An empty `deleting` stands for a menu in which no item may be marked. The third point, 9
        // s, is on the video row but well past its last clip's end at 6 s.
        const char *name;
        QPointF point;
        QString deleting;
    } cases[] = {{"a clip", at(1, 60), QStringLiteral("Delete Clip")},
                 {"a caption bar", at(1.5, 150), QStringLiteral("Delete Bar")},
                 {"empty space", at(9, 60), QString()}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QStringList marked;
        for (const QAction *action : view().buildContextMenu(row.point)->actions()) {
            if (DestructiveRole::isMarked(*action))
                marked.append(action->text());
        }
        // Comparing the whole list catches both a missing mark and a mark on some other item.
        EXPECT_EQ(marked, row.deleting.isEmpty() ? QStringList() : QStringList {row.deleting});
    }
}
