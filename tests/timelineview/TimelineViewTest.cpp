// What makes the view lay itself out again, and what does not.

#include "TimelineViewFixture.h"

#include "timeline/scene/ClipParts.h"

#include <QSignalSpy>
#include <QWindow>

namespace {

TEST_F(TimelineViewTest, AFreshViewShowsTheDefaultTracksAt80PointsASecond)
{
    view.relayout(false);
    EXPECT_EQ(view.rows().size(), 2);
    EXPECT_EQ(view.pixelsPerSecond(), 80);
    // The view has no window yet, so 2 is the scale it starts with, not one read from a screen.
    EXPECT_EQ(view.backingScale(), 2);
    EXPECT_FALSE(view.selection());
}

TEST_F(TimelineViewTest, OnlyAChangedProjectIsLaidOutAndNotWhileADragCopyShows)
{
    Project project = lasting(4);
    QSignalSpy passes(&view, &TimelineView::laidOut);
    view.setProject(project);
    EXPECT_EQ(passes.size(), 1);
    // Setting an equal project again must leave the count at 1; the volume change below then makes
    // the two differ and brings it to 2.
    view.setProject(project);
    EXPECT_EQ(passes.size(), 1);
    project.tracks[0].clips[0].volume = 0.5f;
    view.setProject(project);
    EXPECT_EQ(passes.size(), 2);

    Project copy = project;
    copy.tracks[0].clips[0].timelineStart = 3;
    view.setDragProject(copy);
    // Across the drag copy, this explicit pass and the renamed project the count rises by just
    // one, from 2 to 3. The project set while the copy shows is therefore stored without a pass of
    // its own.
    view.relayout(false);
    project.tracks[0].name = QStringLiteral("Renamed");
    view.setProject(project);
    EXPECT_EQ(passes.size(), 3);
    EXPECT_EQ(view.project(), project);
    // The clip stands where the copy has it: 3 seconds at 80 points a second after a 16-point
    // inset, so 256.
    EXPECT_EQ(view.scene().clipLayers().value(copy.tracks[0].clips[0].id).container.frame.left(),
              16 + 3 * 80);
}

TEST_F(TimelineViewTest, SelectionAndHoverRefreshWithoutAPass)
{
    const Project project = make::project({make::track(TrackKind::audio, {make::clip(0, 2)})});
    const QUuid clip = project.tracks[0].clips[0].id;
    view.setProject(project);
    // Made after the project is set, so the pass that setting it causes is not counted.
    QSignalSpy passes(&view, &TimelineView::laidOut);
    view.setSelection(clip);
    view.setHoveredClip(clip);
    EXPECT_FALSE(view.scene().clipLayers().value(clip).border.hidden);
    EXPECT_EQ(view.scene().clipLayers().value(clip).volumeLine.opacity, 1);
    view.setHoveredClip(std::nullopt);
    EXPECT_EQ(view.scene().clipLayers().value(clip).volumeLine.opacity, timeline::levelLineFaint);
    EXPECT_EQ(passes.size(), 0);
}

TEST_F(TimelineViewTest, AnUnsetCallbackIsSkipped)
{
    view.setProject(lasting(60));
    view.zoomToFit();
    view.setVerticalScroll(50);
    // 56 of the view's 1000 points are kept out of the fit, which leaves 944 for 60 seconds, about
    // 15.73 points a second.
    EXPECT_NEAR(view.pixelsPerSecond(), (1000 - 56) / 60.0, 1e-9);
}

TEST_F(TimelineViewTest, BadgesAndCaptionLabelsAreRedrawnOnceForANewBackingScale)
{
    Clip quiet = make::clip(0, 2);
    quiet.volume = 0.5f;
    const Project project
        = make::project({make::subtitles(QStringLiteral("S"), {make::bar(0, 2, QStringLiteral("Hello"))}),
                         make::track(TrackKind::audio, {quiet})});
    view.setProject(project);
    const QUuid bar = project.tracks[0].subtitles->bars[0].id;
    // Both lambdas look the image up again at each call, so the checks below compare what the
    // scene holds at that moment.
    const auto badge = [&] { return view.scene().clipLayers().value(quiet.id).badge.contents.image; };
    const auto label = [&] { return view.scene().captionLayers().value(bar).label.contents.image; };
    EXPECT_EQ(badge().devicePixelRatio(), 2);
    view.show();
    const double scale = view.windowHandle()->devicePixelRatio();
    // With a screen of scale 2 nothing would have to be redrawn, and the checks below would prove
    // nothing.
    ASSERT_NE(scale, 2) << "the offscreen platform's screens are of scale 1";
    EXPECT_EQ(view.backingScale(), scale);
    EXPECT_EQ(badge().devicePixelRatio(), scale);
    EXPECT_EQ(label().devicePixelRatio(), scale);
    // A Qt image's cache key changes when its contents are replaced or altered, so equal keys
    // after another pass show that nothing was drawn again.
    const qint64 badgeKey = badge().cacheKey();
    const qint64 labelKey = label().cacheKey();
    view.relayout(false);
    EXPECT_EQ(badge().cacheKey(), badgeKey);
    EXPECT_EQ(label().cacheKey(), labelKey);
}

TEST_F(TimelineViewTest, TheViewTicksOnlyWhileShown)
{
    EXPECT_FALSE(player.tickObservers.contains(view.tickID()));
    view.show();
    EXPECT_TRUE(player.tickObservers.contains(view.tickID()));
    view.hide();
    EXPECT_FALSE(player.tickObservers.contains(view.tickID()));
}

} // namespace
