// Every clip in view shows its own picture, however narrow the zoom makes it: rows of short clips
// of a solid red movie, zoomed out, down to clips of a point, read back from the painted view once
// the posters have come, carry red in the body of each clip.

#include "TimelineViewSession.h"
#include "editor/state/TimelineViewState.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/MediaFixtures.h"
#include "media/AssetServices.h"
#include "render/media/MediaImporter.h"
#include "timeline/TimelineServices.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/scene/Viewport.h"
#include "timeline/widgets/TimelineHost.h"

#include <QTest>

#include <algorithm>
#include <optional>

namespace {

struct ClipPicturesTest : EditorTestOf<TimelineViewSession>
{
    QUuid importMedia(const QString &fixture)
    {
        const QUuid id = QUuid::createUuid();
        const QUrl url = QUrl::fromLocalFile(fixtures::media(fixture));
        EXPECT_TRUE(fixtures::await(importer(state).importFile(url, id)).ok());
        return id;
    }

    static bool isRed(QColor colour)
    {
        return colour.red() > 180 && colour.green() < 90 && colour.blue() < 90;
    }
};

TEST_F(ClipPicturesTest, EveryClipOfARowZoomedOutShowsItsPicture)
{
    const QUuid red = importMedia(QStringLiteral("red.mp4"));
    const struct
    {
        const char *what;
        int tracks;
        int clipsPerTrack;
        // A clip's length by its place on its track.
        double (*length)(int);
        // The view's scale; none fits the whole project in.
        std::optional<double> zoom;
    } rows[] = {
        {"80 clips of a quarter second, zoomed to fit", 1, 80, [](int) { return 0.25; }, std::nullopt},
        {"40 clips on 4 tracks, zoomed out", 4, 10, [](int i) { return 0.5 + (i % 4) * 0.25; },
         timeline::Viewport::minZoom},
        // Each a point wide, its box 2 points: the next clip's box lies over its second point.
        {"120 clips of a point, zoomed out", 1, 120, [](int) { return 1 / timeline::Viewport::minZoom; },
         timeline::Viewport::minZoom},
    };
    for (const auto &row : rows) {
        QList<Track> tracks;
        for (int t = 0; t < row.tracks; ++t) {
            ClipList clips;
            double start = 0;
            for (int i = 0; i < row.clipsPerTrack; ++i) {
                // Each track's clips start at other times than the track above's.
                clips.append(make::sourceClip(red, start, 0, row.length(i + t)));
                start += row.length(i + t);
            }
            tracks.append(make::track(TrackKind::video, clips));
        }
        open(make::project(tracks));
        TimelineHost host(state);
        host.resize(1000, 400);
        host.show();
        TimelineView &view = host.view();
        if (row.zoom)
            timelineViewState(state).zoom.set(*row.zoom);
        else
            timelineViewState(state).fitRequest.set(timelineViewState(state).fitRequest() + 1);
        // The zoom reaches the view on the host's push; the posters it asks for come after.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return view.scene().clipsLaidOut() > 0
                    && (row.zoom ? view.pixelsPerSecond() == *row.zoom
                                 : host.lastFit() == timelineViewState(state).fitRequest());
            },
            60000))
            << row.what;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !thumbnails(state).isBusy(); }, 60000)) << row.what;
        QCoreApplication::processEvents();

        const QImage painted = view.grab().toImage();
        QStringList bare;
        for (const Track &track : std::as_const(tracks)) {
            for (const Clip &clip : track.clips) {
                const QRectF box = view.scene().clipLayers().value(clip.id).container.frame.translated(
                    -view.scrollX(), -view.scrollY());
                ASSERT_LT(box.right(), view.width()) << row.what << ": every clip in view";
                // The middle of what the clip shows on its own, its time span.
                const double own = std::min(box.width(), clip.length() * view.pixelsPerSecond());
                if (!isRed(painted.pixelColor(QPointF(box.left() + own / 2, box.center().y()).toPoint())))
                    bare << QStringLiteral("%1 s (%2 points wide)").arg(clip.timelineStart).arg(box.width());
            }
        }
        EXPECT_TRUE(bare.isEmpty()) << row.what << ": " << bare.size() << " clips without their picture, at "
                                    << qPrintable(bare.join(QStringLiteral(", ")));
    }
}

} // namespace
