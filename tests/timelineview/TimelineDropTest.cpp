// Files dragged onto the view: what counts, the indicator each update shows without a layout pass,
// and drops through the host landing in a real editor state as the import places them.

#include "HostedTimeline.h"
#include "PointerEvents.h"
#include "editor/state/ImportState.h"
#include "fixtures/MediaFixtures.h"
#include "kit/Palette.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

using namespace timeline;

namespace {

QUrl fixture(const char *name)
{
    return QUrl::fromLocalFile(fixtures::media(QString::fromLatin1(name)));
}

// Rows: video 32-96 (a slot at 6...8 s), audio 102-138, magnetic video 144-208 (clips 0...2, 2...5);
// the add strip from 214. t lies at x = 16 + 80 t.
struct TimelineDropTest : HostedTimeline
{
    // Kept as a member so that tests can find the clip and its layer by id, also after a file has
    // filled it.
    Clip slot = make::placeholder(6, 1);
    // Drag events only point to their data and do not own it, so it lives in the fixture and
    // outlasts each event.
    QMimeData mime;

    void showRows()
    {
        show(
            make::project({make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(0, 2), slot}),
                           make::track(TrackKind::audio, QStringLiteral("Audio 1")),
                           make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 2"),
                                                      {make::clip(0, 2), make::clip(2, 3)}))}));
    }

    // Sends a drag event of `type` carrying `urls` at `point`, a drop after the drag's arrival;
    // returns whether the view took it.
    bool drag(QEvent::Type type, const QList<QUrl> &urls, QPointF point)
    {
        mime.setUrls(urls);
        if (type == QEvent::DragEnter) {
            QDragEnterEvent event(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::NoButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(&view(), &event);
            // The event offers both copy and move, so accepting is not enough: the view must also
            // have settled on copy.
            return event.isAccepted() && event.dropAction() == Qt::CopyAction;
        }
        if (type == QEvent::DragMove) {
            QDragMoveEvent event(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::NoButton,
                                 Qt::NoModifier);
            QApplication::sendEvent(&view(), &event);
            return event.isAccepted() && event.dropAction() == Qt::CopyAction;
        }
        // A drop needs an arrival before it, as in a real drag. The result of the arrival is
        // ignored, and the return value tells only whether the drop was accepted.
        drag(QEvent::DragEnter, urls, point);
        QDropEvent event(point, Qt::CopyAction | Qt::MoveAction, &mime, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view(), &event);
        return event.isAccepted();
    }

    void settle()
    {
        // Runs the event loop until no import is left, for at most 60 s. The wait ends at once if
        // the count is already zero, so a drop has to have raised it before returning.
        EXPECT_TRUE(QTest::qWaitFor([this] { return importState(state).importsInFlight() == 0; }, 60000));
        turn();
    }

    double rowBorder(qsizetype track) const
    {
        return view().scene().trackLayers().value(trackAt(track).id).borderWidth;
    }
    const Layer &addZone() const { return view().scene().addZoneLayer(); }
    // At rest does not mean borderless: the add strip and the slot keep a border of 1, which grows
    // to 1.5 and 2 when they are the target.
    bool atRest() const
    {
        return view().insertionLayer().hidden && rowBorder(0) == 0 && rowBorder(2) == 0
            && addZone().borderWidth == 1 && addZone().borderColor == kit::colour(kit::Colour::fill)
            && view().scene().clipLayers().value(slot.id).container.borderWidth == 1;
    }
    static QPointF at(double time, double y) { return {16 + time * 80, y}; }
};

TEST_F(TimelineDropTest, NothingImportableGetsNoOperationAndNoIndicator)
{
    showRows();
    QTemporaryDir dir;
    // A directory with a movie's extension, so that judging by the name alone would wrongly take
    // it.
    QDir(dir.path()).mkdir(QStringLiteral("folder.mp4"));
    for (const QList<QUrl> &urls :
         {QList<QUrl> {fixture("notes.txt")},
          QList<QUrl> {QUrl::fromLocalFile(dir.filePath(QStringLiteral("folder.mp4")))},
          QList<QUrl> {QUrl(QStringLiteral("https://example.com/a.mp4"))}, QList<QUrl> {}}) {
        // Refused on arrival and again on the drop, for a text file, a folder, a remote address
        // and an empty list.
        EXPECT_FALSE(drag(QEvent::DragEnter, urls, at(3, 60)));
        EXPECT_TRUE(atRest());
        EXPECT_FALSE(drag(QEvent::Drop, urls, at(3, 60)));
    }
    EXPECT_EQ(importState(state).importsInFlight(), 0);
    EXPECT_TRUE(steps().isEmpty());
}

TEST_F(TimelineDropTest, TheIndicatorFollowsEveryUpdateWithoutALayoutPass)
{
    showRows();
    // Taken after the rows are laid out and compared at the end, so one layout pass caused by any
    // of the drag updates fails the test.
    const qint64 passes = view().passCount();
    // Only the movie counts. The text file beside it must not turn this into a drag of several
    // files, or the slot below would not be outlined.
    const QList<QUrl> movie {fixture("portrait.mp4"), fixture("notes.txt")};

    ASSERT_TRUE(drag(QEvent::DragEnter, movie, at(3, 60)));
    EXPECT_FALSE(view().insertionLayer().hidden);
    // 3 s lies at x = 256 and the bar is 3 wide, so it starts at 254.5. It stands out 4 points
    // above and below the row: 28 to 100 around 32 to 96.
    EXPECT_EQ(view().insertionLayer().frame, QRectF(16 + 240 - 1.5, 28, 3, 72));
    EXPECT_EQ(rowBorder(0), 1.5);
    EXPECT_EQ(view().scene().trackLayers().value(trackAt(0).id).borderColor,
              kit::colour(kit::Colour::insertion));

    // On the magnetic row the bar stands where the track would insert: at a boundary or its end.
    ASSERT_TRUE(drag(QEvent::DragMove, movie, at(1.5, 170)));
    // 1.5 s is inside the clip from 0 to 2 s, and the bar goes to the boundary at 2 s, x = 176,
    // not to the pointer.
    EXPECT_EQ(view().insertionLayer().frame.left(), 16 + 160 - 1.5);
    // Moving to another row must also take the outline off the one just left.
    EXPECT_EQ(rowBorder(0), 0);
    EXPECT_EQ(rowBorder(2), 1.5);
    ASSERT_TRUE(drag(QEvent::DragMove, movie, at(4.2, 170)));
    // 4.2 s is inside the last clip, so the bar stands at the end of the track, 5 s or x = 416.
    EXPECT_EQ(view().insertionLayer().frame.left(), 16 + 400 - 1.5);

    // One file over the slot outlines the slot alone.
    ASSERT_TRUE(drag(QEvent::DragMove, movie, at(6.5, 60)));
    EXPECT_TRUE(view().insertionLayer().hidden);
    EXPECT_EQ(view().scene().clipLayers().value(slot.id).container.borderWidth, 2);
    EXPECT_EQ(rowBorder(0), 0);

    // Below the rows the add strip is outlined.
    ASSERT_TRUE(drag(QEvent::DragMove, movie, at(3, 230)));
    EXPECT_TRUE(view().insertionLayer().hidden);
    EXPECT_EQ(addZone().borderWidth, 1.5);
    EXPECT_EQ(addZone().borderColor, kit::colour(kit::Colour::insertion));
    // The slot is back to its resting border, as only one target may be outlined at a time.
    EXPECT_EQ(view().scene().clipLayers().value(slot.id).container.borderWidth, 1);

    QDragLeaveEvent leave;
    QApplication::sendEvent(&view(), &leave);
    EXPECT_TRUE(atRest());
    EXPECT_EQ(view().passCount(), passes);
}

TEST_F(TimelineDropTest, DroppedFilesLandWhereTheTargetSays)
{
    showRows();
    EXPECT_TRUE(drag(QEvent::Drop, {fixture("portrait.mp4")}, at(3, 60)));
    settle();
    EXPECT_TRUE(atRest());
    ASSERT_EQ(trackAt(0).clips.size(), 3);
    // The new clip sits between the one at 0 s and the slot at 6 s, hence index 1.
    EXPECT_EQ(trackAt(0).clips.at(1).timelineStart, 3);

    EXPECT_TRUE(drag(QEvent::Drop, {fixture("landscape.mp4")}, at(6.5, 60)));
    settle();
    // Filling keeps the slot's id and its start, so the same id now finds a clip with media.
    const Clip filled = *trackAt(0).clip(slot.id);
    EXPECT_FALSE(filled.isPlaceholder());
    EXPECT_EQ(filled.timelineStart, 6);

    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("folder.mp4"));
    // One importable file among three is enough for the drop to be taken. At y = 300, below the
    // rows, it lands on a new track whose kind follows the file: audio here.
    EXPECT_TRUE(drag(QEvent::Drop,
                     {fixture("notes.txt"), QUrl::fromLocalFile(dir.filePath(QStringLiteral("folder.mp4"))),
                      fixture("tone.m4a")},
                     at(1, 300)));
    settle();
    ASSERT_EQ(state.project().tracks.size(), 4);
    EXPECT_EQ(trackAt(3).kind, TrackKind::audio);
    EXPECT_EQ(trackAt(3).clips.size(), 1);
    EXPECT_EQ(steps(),
              (QStringList {QStringLiteral("Add Audio"), QStringLiteral("Replace Placeholder"),
                            QStringLiteral("Import Media")}));
}

TEST_F(TimelineDropTest, AFileThatFailsToImportIsReportedAndChangesNothing)
{
    showRows();
    const Project before = state.project();
    for (const char *name : {"garbage.mp4", "unreadable.jpg"}) {
        // Cleared for each file, so the message checked below cannot be left over from the
        // previous one.
        state.errorMessage.set(std::nullopt);
        // The drop is still accepted: that the content cannot be read shows only during the
        // import.
        EXPECT_TRUE(drag(QEvent::Drop, {fixture(name)}, at(3, 60)));
        settle();
        EXPECT_EQ(state.project(), before);
        ASSERT_TRUE(state.errorMessage().has_value()) << name;
        // Looks for the name up to the first dot, "garbage" for "garbage.mp4", so the message may
        // leave out the extension.
        EXPECT_TRUE(
            state.errorMessage()->contains(QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0)));
    }
}

TEST_F(TimelineDropTest, ADropDuringAMoveLandsAndTheMoveThenCommitsNothing)
{
    showRows();
    const PointerEvents pointer {view()};
    pointer.press(at(1, 60));
    pointer.dragTo(at(1.5, 60));
    pointer.dragTo(at(3, 60));
    // Makes sure that a move is really under way, with its changed project pending, before the
    // files arrive.
    ASSERT_TRUE(view().dragProject().has_value());
    EXPECT_TRUE(drag(QEvent::Drop, {fixture("portrait.mp4")}, at(3, 170)));
    settle();
    // Releasing 2 s to the right of the press would normally commit the move. After the drop it
    // must add no step and leave the first clip at 0.
    pointer.release(at(3, 60));
    turn();
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Import Media")});
    EXPECT_EQ(trackAt(0).clips.at(0).timelineStart, 0);
}

} // namespace
