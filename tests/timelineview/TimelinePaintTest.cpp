// What the view paints: the records' colours where they lie, the ruler over scrolled rows, the
// playhead, and an animated move drawn from where the clip was. Without a thumbnail cache a video
// clip's poster tiles show their placeholder colour.

#include "TimelineViewFixture.h"

#include "kit/Palette.h"
#include "timeline/scene/RowLayout.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using namespace timeline;

bool near(QColor shown, QColor wanted, double opacity = 1)
{
    const QColor background = kit::colour(kit::Colour::panel);
    const auto mixed = [&](double w, double b) { return w * opacity + b * (1 - opacity); };
    return std::abs(shown.redF() - mixed(wanted.redF(), background.redF())) < 0.02
        && std::abs(shown.greenF() - mixed(wanted.greenF(), background.greenF())) < 0.02
        && std::abs(shown.blueF() - mixed(wanted.blueF(), background.blueF())) < 0.02;
}

QColor at(const QImage &image, double x, double y)
{
    return image.pixelColor(int(x), int(y));
}

TEST_F(TimelineViewTest, EveryKindOfTrackIsPaintedWhereItsRecordsLie)
{
    const Project project
        = make::project({make::subtitles(QStringLiteral("S"), {make::bar(1, 3, QStringLiteral("A caption"))}),
                         make::track(TrackKind::text, {make::text(0, 2, QStringLiteral("Title"))}),
                         make::track(TrackKind::video, {make::clip(0, 4)}),
                         make::track(TrackKind::audio, {make::clip(1, 2)})});
    view.setProject(project);
    view.setSelection(project.tracks[2].clips[0].id);
    player.seek(5);
    view.updatePlayhead(true);
    const QImage image = view.grab().toImage();
    // Rows: subtitles 32, text 66, video 106, audio 176.
    EXPECT_TRUE(near(at(image, 16 + 2.5 * 80, 32 + 14), kit::colour(kit::Colour::captionLane)));
    EXPECT_TRUE(near(at(image, 16 + 1.9 * 80, 66 + 5), kit::colour(kit::Colour::textLane)));
    EXPECT_TRUE(near(at(image, 16 + 2 * 80, 106 + 32), kit::colour(kit::Colour::raised)));
    EXPECT_TRUE(near(at(image, 16 + 2.5 * 80, 176 + 5), kit::audioLane(0)));
    EXPECT_TRUE(near(at(image, 16 + 4 * 80 - 1, 106 + 32), kit::colour(kit::Colour::bright))); // the outline
    EXPECT_TRUE(near(at(image, 16 + 6 * 80, 106 + 32), kit::colour(kit::Colour::panel)));
    EXPECT_TRUE(near(at(image, 16 + 5 * 80, 200), kit::colour(kit::Colour::bright)));
    EXPECT_TRUE(near(at(image, 900, 5), kit::colour(kit::Colour::canvas)));
}

// Painting keeps each clip to what the clips above leave in sight: the stretches on both sides of
// a clip laid over another's middle, and its rounded corners, still show the one beneath.
TEST_F(TimelineViewTest, AClipOverAnothersMiddleLeavesItsEndsAndCornersInSight)
{
    Project project = make::project(
        {make::track(TrackKind::audio, {make::clip(0, 4), make::placeholder(1, 2), make::clip(3.5, 0.2)})});
    view.setProject(project);
    const RowLayout row = view.rows().first();
    const double middle = row.y + row.height / 2;
    const QImage image = view.grab().toImage();
    const QColor lane = kit::audioLane(0);
    const struct
    {
        QPointF at;
        QColor colour;
        const char *what;
    } rows[] = {
        {{16 + 0.5 * 80, middle}, lane, "the head of the clip beneath"},
        {{16 + 2 * 80, middle}, kit::colour(kit::Colour::raised), "the placeholder over it"},
        {{16 + 3.2 * 80, middle}, lane, "its tail"},
        {{16 + 3.6 * 80, middle}, lane, "a short clip on the tail"},
        {{16 + 1 * 80 + 1, row.y + 1}, lane, "under the placeholder's rounded corner"},
    };
    for (const auto &row : rows)
        EXPECT_TRUE(near(at(image, row.at.x(), row.at.y()), row.colour))
            << row.what << ": " << qPrintable(at(image, row.at.x(), row.at.y()).name());
}

// The playhead at 0 stands on the tick of "0:00": its head and line keep clear of the label, with
// two blank points at least between their pixels.
TEST_F(TimelineViewTest, ThePlayheadLeavesTheTimecodeItStandsOnReadable)
{
    view.setProject(lasting(10));
    const QRect ruler(0, 0, 80, int(Metrics::rulerHeight));
    const auto rulerWith = [&](double time) {
        player.seek(time);
        view.updatePlayhead(true);
        return view.grab(ruler).toImage();
    };
    const QImage away = rulerWith(8), atStart = rulerWith(0);
    // The label is what the ruler draws above its ticks with the playhead away; the playhead is
    // what it changes standing at 0.
    QList<QPoint> label, playhead;
    for (int y = 0; y < ruler.height(); ++y) {
        for (int x = 0; x < ruler.width(); ++x) {
            if (y < Metrics::rulerHeight - 8 && away.pixelColor(x, y) != kit::colour(kit::Colour::canvas))
                label.append({x, y});
            if (atStart.pixel(x, y) != away.pixel(x, y))
                playhead.append({x, y});
        }
    }
    ASSERT_FALSE(label.isEmpty());
    ASSERT_FALSE(playhead.isEmpty());
    int nearest = ruler.width();
    for (const QPoint &ink : std::as_const(label)) {
        for (const QPoint &head : std::as_const(playhead))
            nearest = std::min(nearest, std::max(std::abs(ink.x() - head.x()), std::abs(ink.y() - head.y())));
    }
    EXPECT_GT(nearest, 2) << "pixels between the label and the playhead";
}

TEST_F(TimelineViewTest, TheRulerStaysOverRowsScrolledUp)
{
    QList<Track> tracks;
    for (int i = 0; i < 8; ++i)
        tracks.append(make::track(TrackKind::video, {make::clip(0, 60)}));
    view.setProject(make::project(tracks));
    view.setVerticalScroll(100);
    const QImage image = view.grab().toImage();
    EXPECT_TRUE(near(at(image, 400, 12), kit::colour(kit::Colour::canvas)));
    EXPECT_TRUE(near(at(image, 400, 102 - 100 + 32), kit::colour(kit::Colour::raised)));
}

TEST_F(TimelineViewTest, AnAnimatedMoveStartsWhereTheClipWasAndEndsAtItsRecord)
{
    double glideClock = 0;
    view.animationClock = [&] { return glideClock; };
    Project project = lasting(2);
    view.setProject(project);
    view.show();
    project.tracks[0].clips[0].timelineStart = 6;
    view.setPendingAnimatedLayout(true);
    view.setProject(project);
    EXPECT_EQ(view.scene().clipLayers().value(project.tracks[0].clips[0].id).container.frame.left(),
              16 + 6 * 80);
    const double end = 16 + 7 * 80;
    EXPECT_FALSE(near(at(view.grab().toImage(), end, 64), kit::colour(kit::Colour::raised)));
    glideClock = TimelineView::animationSeconds;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return near(at(view.grab().toImage(), end, 64), kit::colour(kit::Colour::raised)); }, 5000));
    EXPECT_TRUE(near(at(view.grab().toImage(), 16 + 1 * 80, 64), kit::colour(kit::Colour::panel)));
}

TEST_F(TimelineViewTest, ADayLongClipAndAHugeCaptionPaint)
{
    Project project = lasting(86400);
    project.tracks.prepend(make::subtitles(QStringLiteral("S"),
                                           {make::bar(0, 86400, QString(100000, QLatin1Char('x'))),
                                            make::bar(10, 5, QStringLiteral("backwards"))}));
    view.setProject(project);
    view.setZoom(400, 0, false);
    wheel(QPoint(-5000000, 0));
    const QImage image = view.grab().toImage();
    EXPECT_TRUE(near(at(image, 500, 66 + 32), kit::colour(kit::Colour::raised)));
    EXPECT_TRUE(near(at(image, 500, 32 + 3), kit::colour(kit::Colour::captionLane)));
}

} // namespace
