// The project window's preview area on Qt's offscreen platform: which layers show for the project,
// the preview's shape for each canvas and in crop mode, the zoom bar's steps and labels, the
// count-in, the slot hint and its click-through, and the controls at the window's minimum size.
// The editor state is a real one.
#include "app/widgets/preview/PreviewArea.h"
#include "app/Session.h"
#include "app/widgets/preview/CountdownOverlay.h"
#include "app/widgets/preview/PreviewEmptyState.h"
#include "app/widgets/preview/SlotHintOverlay.h"
#include "app/widgets/preview/ViewerZoomBar.h"
#include "app/widgets/window/HostedViews.h"
#include "app/widgets/window/ProjectWindow.h"
#include "editor/state/ImportState.h"
#include "editor/state/SheetState.h"
#include "editor/state/ViewerState.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/MediaFixtures.h"
#include "recording/RecordingState.h"
#include "viewer/widgets/RatioToggle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

// Drives a real PreviewArea with a live editor state behind it: a test commits a project or sets a
// state value, then reads the visibility, geometry and labels of the area's child widgets. The
// fixture gives those tests one shown area of known size, while the two plain geometry and label
// tests call static functions with no window, and the last test builds a whole ProjectWindow of
// its own. State changes are expected to reach the widgets at once, whereas animations and imports
// are waited for through the event loop before their results are read.
class PreviewAreaTest : public EditorTestOf<Session>
{
protected:
    // The area must really be shown, because isVisible() on a child stays false while its window
    // is hidden. The fixed 900 by 700 size is what the shape tests measure against.
    PreviewAreaTest()
    {
        area.resize(900, 700);
        area.show();
        // An EXPECT rather than an ASSERT, since a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
    }

    void show(const Project &project) { commit(project); }

    // The visible child the mouse would reach at this point of the area.
    QWidget *under(QPoint point) const { return area.childAt(point); }

    // The ancestor must really contain the child in the widget tree, as mapTo walks up the
    // parents. The result is in the ancestor's coordinates, ready for under().
    static QPoint centreIn(const QWidget *child, const QWidget *ancestor)
    {
        return child->mapTo(ancestor, child->rect().center());
    }

    // The state belongs to the base class, so it is built before the area that refers to it and
    // outlives it.
    PreviewArea area {state, HostedViews::previewView(state), HostedViews::captionPreviewOverlay(state)};
};

TEST_F(PreviewAreaTest, theLayersFollowTheClipsOfTheProject)
{
    // The flag named preview also decides the empty state, which must be visible exactly when the
    // preview is not. The zoom bar has its own flag because audio or text alone brings up the
    // preview without it.
    struct Case
    {
        const char *name;
        Project project;
        bool preview;
        bool zoomBar;
    };
    const Case cases[] = {
        {"no tracks", make::project({}), false, false},
        {"empty tracks", make::project({make::track(TrackKind::video), make::track(TrackKind::audio)}), false,
         false},
        {"a video clip", make::project({make::track(TrackKind::video, {make::clip(0, 2)})}), true, true},
        {"audio only",
         make::project({make::track(TrackKind::video), make::track(TrackKind::audio, {make::clip(0, 2)})}),
         true, false},
        {"text only", make::project({make::track(TrackKind::text, {make::text(0, 2, QStringLiteral("Hi"))})}),
         true, false},
        {"the last clip gone", make::project({make::track(TrackKind::video)}), false, false},
    };
    // The cases share one area and run in order, so they test the changes between layers too: the
    // last one has to bring the empty state back after a project with clips.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.project);
        EXPECT_EQ(area.emptyState()->isVisible(), !c.preview);
        EXPECT_EQ(area.preview()->isVisible(), c.preview);
        EXPECT_EQ(area.zoomBar()->isVisible(), c.zoomBar);
        EXPECT_TRUE(area.ratioToggle()->isVisible());
    }
}

// The empty preview's invitation to drop clips is kept: the area takes media files dragged onto it
// and imports them as the timeline does, each on the track of its kind; files it cannot import,
// and drops once the project has clips, it refuses.
TEST_F(PreviewAreaTest, theEmptyPreviewTakesDroppedMediaAsTheTimelineDoes)
{
    show(make::project({make::track(TrackKind::video, QStringLiteral("Video 1")),
                        make::track(TrackKind::audio, QStringLiteral("Audio 1"))}));
    QMimeData mime;
    // Plays a drag as an enter followed by a drop and returns whether the enter was accepted as a
    // copy. The mime data lives outside the lambda because the events hold only a pointer to it.
    const auto drop = [&](const QList<QUrl> &urls) {
        mime.setUrls(urls);
        const QPoint centre = area.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction, &mime, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&area, &enter);
        // Both copy and move are on offer, and the area has to settle on copy: an accepted move
        // would tell the drag's source that it may give up the files.
        const bool offered = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
        // The drop is sent even after a refused enter, which Qt itself would not do, so the area
        // has to refuse the drop on its own account as well.
        QDropEvent event(centre, Qt::CopyAction | Qt::MoveAction, &mime, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&area, &event);
        EXPECT_EQ(event.isAccepted(), offered);
        return offered;
    };
    const auto media
        = [](const char *name) { return QUrl::fromLocalFile(fixtures::media(QLatin1String(name))); };
    // Neither entry can be imported: one is a local text file, the other a video address that is
    // not a local file. The count of imports shows that nothing was started in spite of the
    // refusal.
    EXPECT_FALSE(drop({media("notes.txt"), QUrl(QStringLiteral("https://example.com/a.mp4"))}));
    EXPECT_EQ(importState(state).importsInFlight(), 0);

    // One importable file is enough for the whole drop to be taken. The text file among them is
    // passed over, so three files end as two clips.
    ASSERT_TRUE(drop({media("portrait.mp4"), media("notes.txt"), media("tone.m4a")}));
    // Imports finish later than the drop, so the project is read only once none is in flight.
    ASSERT_TRUE(QTest::qWaitFor([&] { return importState(state).importsInFlight() == 0; }, 60000));
    const Project &project = state.project();
    ASSERT_EQ(project.tracks.size(), 2);
    ASSERT_EQ(project.tracks[0].clips.size(), 1);
    // Both clips start at 0, as they go to different tracks and neither has to queue behind the
    // other.
    EXPECT_EQ(project.tracks[0].clips[0].timelineStart, 0);
    ASSERT_EQ(project.tracks[1].clips.size(), 1);
    EXPECT_EQ(project.tracks[1].clips[0].timelineStart, 0);
    EXPECT_FALSE(area.emptyState()->isVisible());

    // The same file was accepted above, so the refusal comes from the clips now in the project and
    // not from the file.
    EXPECT_FALSE(drop({media("portrait.mp4")})) << "the preview shows clips now";
}

TEST_F(PreviewAreaTest, thePreviewTakesTheCanvasShapeAndIsSquareInCropMode)
{
    // The inset of 16 on each side leaves 868 by 668. A 0.8 canvas is bound by the height there,
    // giving about 534 by 668.
    const QRect inside = area.rect().adjusted(16, 16, -16, -16);
    for (const AspectPreset aspect :
         {AspectPreset::portrait, AspectPreset::landscape, AspectPreset::square, AspectPreset::fourFive}) {
        SCOPED_TRACE(Aspect::ratioLabel(aspect).toStdString());
        Project project = make::project({make::track(TrackKind::video, {make::clip(0, 2)})});
        project.aspect = aspect;
        show(project);
        const QRect preview = area.preview()->geometry();
        // The tolerance covers rounding to whole pixels: one pixel of width at a height of 668
        // shifts the ratio by about 0.0015.
        EXPECT_NEAR(double(preview.width()) / preview.height(), Aspect::ratio(aspect), 0.01);
        EXPECT_TRUE(inside.contains(preview));
        // Largest: it meets the inset on one axis. Centred, unless it gives way to the zoom bar,
        // which never lies over it.
        const QRect bar = area.zoomBar()->geometry();
        EXPECT_TRUE(preview.width() >= inside.width() - 1 || preview.height() >= inside.height() - 1);
        EXPECT_FALSE(preview.intersects(bar));
        // QRect's right() and bottom() are the last pixels inside the rectangle, so a strict
        // comparison means that no pixel is shared with the bar.
        EXPECT_TRUE(preview.center() == inside.center() || preview.right() < bar.left()
                    || preview.bottom() < bar.top());
    }

    viewerState(state).cropMode.set(true);
    // The change of shape is animated and must already be under way when the setter returns; the
    // geometry is compared only after it ends.
    EXPECT_TRUE(area.previewAnimating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area.previewAnimating(); }, 60000));
    EXPECT_NEAR(area.preview()->width(), area.preview()->height(), 1);
    // The resting place must be the one previewRect computes for ratio 1 with the same bar.
    // toAlignedRect rounds outwards to whole pixels, which is why the sides may differ by one and
    // why the overlap with the bar is tested again on the rounded rectangle.
    EXPECT_EQ(area.preview()->geometry(),
              PreviewArea::previewRect(area.size(), 1, area.zoomBar()->geometry()).toAlignedRect());
    EXPECT_FALSE(area.preview()->geometry().intersects(area.zoomBar()->geometry()));
    viewerState(state).cropMode.set(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area.previewAnimating(); }, 60000));
    // The loop above ended on the 4:5 canvas, which is still the project's, so leaving crop mode
    // returns to 0.8.
    EXPECT_NEAR(double(area.preview()->width()) / area.preview()->height(), 0.8, 0.01);
}

TEST(PreviewAreaGeometry, anAreaSmallerThanTheInsetGivesAnEmptyPreview)
{
    // The inset takes 32 from each axis: a width of 20 would come out at -12, and 32 by 32 at
    // exactly 0.
    for (const QSizeF size : {QSizeF(0, 0), QSizeF(20, 500), QSizeF(32, 32)}) {
        const QRectF rect = PreviewArea::previewRect(size, 0.5625);
        EXPECT_TRUE(rect.isEmpty());
        // isEmpty() looks only at the size, so a position spoilt by a division by zero has to be
        // caught separately.
        EXPECT_TRUE(std::isfinite(rect.x()) && std::isfinite(rect.y()));
    }
}

TEST_F(PreviewAreaTest, theZoomBarStepsLabelsAndClearsThePanOnFit)
{
    show(make::project({make::track(TrackKind::video, {make::clip(0, 2)})}));
    ViewerZoomBar &bar = *area.zoomBar();
    EXPECT_EQ(bar.fitButton()->text(), QStringLiteral("Fit"));
    // A step out multiplies the zoom by 0.8: 1 becomes 0.8, then 0.64, then 0.512, which the label
    // rounds to 51%.
    for (const char *expected : {"80%", "64%", "51%"}) {
        bar.zoomOutButton()->click();
        EXPECT_EQ(bar.fitButton()->text(), QLatin1String(expected));
    }
    // Starts again from 1, so that one step out and one step in must cancel exactly. Any remainder
    // would fail the comparison with 1.0.
    bar.fitButton()->click();
    bar.zoomOutButton()->click();
    bar.zoomInButton()->click();
    EXPECT_EQ(viewerState(state).viewerZoom(), 1.0);
    EXPECT_EQ(bar.fitButton()->text(), QStringLiteral("Fit"));

    // The zoom is already 1 here, yet the button still has work to do: a pan may remain at that
    // zoom and has to be cleared.
    viewerState(state).setViewerZoom(1, QSizeF(40, -20));
    bar.fitButton()->click();
    EXPECT_EQ(viewerState(state).viewerZoom(), 1.0);
    EXPECT_EQ(viewerState(state).viewerPan(), QSizeF(0, 0));

    // Stepping the zoom, unlike fitting, leaves the pan as it was.
    viewerState(state).setViewerZoom(2, QSizeF(40, -20));
    bar.zoomInButton()->click();
    EXPECT_EQ(viewerState(state).viewerPan(), QSizeF(40, -20));

    // 0.25 and 8 are the ends of the range, where a further step outwards changes nothing.
    viewerState(state).setViewerZoom(0.25);
    bar.zoomOutButton()->click();
    EXPECT_EQ(bar.fitButton()->text(), QStringLiteral("25%"));
    viewerState(state).setViewerZoom(8);
    bar.zoomInButton()->click();
    EXPECT_EQ(bar.fitButton()->text(), QStringLiteral("800%"));
}

TEST(ViewerZoomBarLabel, roundsHalvesAwayFromZero)
{
    // 0.125 is the telling case: 12.5 becomes 13, where rounding halves to even would give 12.
    // Both 0.125 and 0.375 are exact in binary, so they are true halves.
    const std::pair<double, const char *> cases[] = {
        {1.0, "Fit"},   {0.8, "80%"},  {0.512, "51%"}, {0.125, "13%"},
        {0.375, "38%"}, {0.25, "25%"}, {8, "800%"},
    };
    for (const auto &[zoom, label] : cases)
        EXPECT_EQ(ViewerZoomBar::label(zoom), QLatin1String(label)) << zoom;
}

TEST_F(PreviewAreaTest, theCountInShowsEachNumberAndKeepsTheControlsAboveItsDimming)
{
    show(make::project({make::track(TrackKind::video, {make::clip(0, 2)})}));
    // The overlay pointer is null while the state holds no count.
    EXPECT_FALSE(area.countdown());
    recordingState(state).countdown.set(3);
    ASSERT_TRUE(area.countdown());
    EXPECT_EQ(area.countdown()->geometry(), area.rect());
    for (const qint64 count : {3, 2, 1}) {
        recordingState(state).countdown.set(count);
        EXPECT_EQ(area.countdown()->count(), count);
    }
    // After the step from 2 to 1 the old number is still on its way out, and it is gone once that
    // animation ends.
    EXPECT_EQ(area.countdown()->leavingCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area.countdown()->leavingCount(); }, 60000));

    // The zoom bar and the ratio control still take the mouse.
    QAbstractButton *zoomOut = area.zoomBar()->zoomOutButton();
    // The hit test is what proves the button reachable, because QTest::mouseClick hands its events
    // straight to the given widget, whatever lies above it.
    EXPECT_EQ(under(centreIn(zoomOut, &area)), zoomOut);
    EXPECT_TRUE(area.ratioToggle()->isAncestorOf(under(centreIn(area.ratioToggle(), &area)))
                || under(centreIn(area.ratioToggle(), &area)) == area.ratioToggle());
    QTest::mouseClick(zoomOut, Qt::LeftButton);
    EXPECT_EQ(viewerState(state).viewerZoom(), 0.8);

    // Numbers outside the usual count are passed on unchanged. Zero is still a count; only an
    // unset value takes the overlay away.
    for (const qint64 odd : {0, -1, 99}) {
        recordingState(state).countdown.set(odd);
        EXPECT_EQ(area.countdown()->count(), odd);
    }
    recordingState(state).countdown.set(std::nullopt);
    EXPECT_FALSE(area.countdown());
}

// The count-in's texts would print over "Drop your clips here" and its buttons: the empty state
// gives way while it counts and comes back after.
TEST_F(PreviewAreaTest, aCountInOverTheEmptyStateTakesItsPlace)
{
    show(make::project({make::track(TrackKind::video)}));
    // A point near the edge, compared before and during the count-in, shows that the dimming still
    // covers the area although the empty state is hidden.
    const QPoint corner(2, 2);
    const QRgb before = area.grab().toImage().pixel(corner);
    EXPECT_TRUE(area.emptyState()->isVisible());
    recordingState(state).countdown.set(3);
    EXPECT_FALSE(area.emptyState()->isVisible());
    EXPECT_LT(qGray(area.grab().toImage().pixel(corner)), qGray(before));
    QWidget *import = area.emptyState()->importButton();
    // A hidden widget keeps its geometry, so the button's old centre can still be probed to show
    // that it no longer takes the mouse.
    EXPECT_NE(under(centreIn(import, &area)), import);
    recordingState(state).countdown.set(std::nullopt);
    EXPECT_TRUE(area.emptyState()->isVisible());
}

TEST_F(PreviewAreaTest, theSlotHintShowsOnlyForASelectedSlotInAProjectWithoutMedia)
{
    const QUuid slot = QUuid::createUuid(), words = QUuid::createUuid(), media = QUuid::createUuid();
    const Track slotTrack = make::track(TrackKind::video, {make::withID(slot, make::placeholder(0, 2))});
    const Track texts
        = make::track(TrackKind::text, {make::withID(words, make::text(0, 2, QStringLiteral("Hi")))});
    const Track footage = make::track(TrackKind::video, {make::withID(media, make::clip(3, 2))});
    // The first two cases select the same slot and differ only in the added footage, which alone
    // must hide the hint. The others keep the project or its media but select something else, or
    // nothing.
    struct Case
    {
        const char *name;
        Project project;
        std::optional<QUuid> selected;
        bool shown;
    };
    const Case cases[] = {
        {"slot among slots and texts", make::project({texts, slotTrack}), slot, true},
        {"slot after media arrived", make::project({texts, slotTrack, footage}), slot, false},
        {"text selected", make::project({texts, slotTrack}), words, false},
        {"media selected", make::project({slotTrack, footage}), media, false},
        {"nothing selected", make::project({texts, slotTrack}), std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.project);
        state.select(c.selected);
        // The rule and the widget are checked separately. The overlay has to exist in all these
        // cases, hidden when not wanted, as findChild also finds hidden children.
        EXPECT_EQ(showsSlotHint(state), c.shown);
        EXPECT_EQ(area.findChild<SlotHintOverlay *>()->isVisible(), c.shown);
    }
}

TEST_F(PreviewAreaTest, aClickOnTheSlotHintReachesThePlayerBelow)
{
    const QUuid slot = QUuid::createUuid();
    show(make::project({make::track(TrackKind::video, {make::withID(slot, make::placeholder(0, 2))})}));
    state.select(slot);
    auto *hint = area.findChild<SlotHintOverlay *>();
    ASSERT_TRUE(hint->isVisible());
    const QPoint onHint = centreIn(hint, &area);
    // The hint's centre must fall on the preview, clear of its lowest 18 pixels.
    EXPECT_TRUE(area.preview()->geometry().adjusted(0, 0, 0, -18).contains(onHint));
    const QWidget *player = area.findChild<QWidget *>(QStringLiteral("PreviewView"));
    ASSERT_TRUE(player);
    // childAt skips widgets that are transparent to the mouse, so the visible hint must not be the
    // answer here. A null result fails the check below, as isAncestorOf(nullptr) is false.
    const QWidget *below = under(onHint);
    EXPECT_TRUE(below == player || player->isAncestorOf(below));
}

// At the window's smallest, with both side panels open and a clip in, no control covers another.
TEST(PreviewAreaAtMinimumSize, noControlCoversAnother)
{
    Session session;
    AppState &state = session.state();
    const QUuid clipID = QUuid::createUuid();
    ProjectWindow window(state);
    window.show();
    // Qt holds a resize to the widget's minimum, so asking for 1 by 1 gives the smallest window
    // allowed.
    window.resize(1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *area = window.findChild<PreviewArea *>();
    // geometry() is relative to the direct parent, so frames are mapped into the area's
    // coordinates before they are compared.
    const auto frame
        = [area](const QWidget *child) { return QRect(child->mapTo(area, QPoint()), child->size()); };

    state.commitEdit(make::project({make::track(TrackKind::video)}), QStringLiteral("Setup"), std::nullopt,
                     false);
    state.showTrackPanel.set(true);
    state.activeTrack.set(state.project().tracks[0].id);
    // Lets pending layout work run after the panel opens, so that the frames below are the settled
    // ones.
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame(area->emptyState()).intersects(frame(area->ratioToggle())));
    EXPECT_TRUE(area->rect().contains(frame(area->emptyState())));

    state.commitEdit(make::project({make::track(TrackKind::video, {make::withID(clipID, make::clip(0, 2))})}),
                     QStringLiteral("Clip"), std::nullopt, false);
    state.showTrackPanel.set(true);
    // The commit replaced the track, so the active one is taken from the new project again.
    state.activeTrack.set(state.project().tracks[0].id);
    state.select(clipID);
    sheetState(state).ratioMenuOpen.set(true);
    // With its menu open the ratio control is measured at rest, not at some point of its movement.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area->ratioToggle()->motion().isMoving(); }, 60000));
    EXPECT_FALSE(frame(area->zoomBar()).intersects(frame(area->ratioToggle())));
    EXPECT_TRUE(area->rect().contains(frame(area->ratioToggle())));
    EXPECT_TRUE(area->rect().contains(frame(area->zoomBar())));
}

} // namespace
