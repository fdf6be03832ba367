// The timeline's memory over thousands of clips stacked where one view shows them all, posters and
// waves of real media in them: at every zoom the strips, the poster frames and the peaks stay within
// their bounds while the view paints, and a project that replaces this one leaves them empty.

#include "TimelineViewSession.h"
#include "editor/state/TimelineViewState.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/MediaFixtures.h"
#include "media/AssetServices.h"
#include "render/media/MediaImporter.h"
#include "timeline/TimelineServices.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"
#include "timeline/widgets/TimelineHost.h"

#include <QTest>

#include <memory>

namespace {

struct TimelineMemoryTest : EditorTestOf<TimelineViewSession>
{
    QUuid importMedia(const QString &fixture)
    {
        const QUuid id = QUuid::createUuid();
        const QUrl url = QUrl::fromLocalFile(fixtures::media(fixture));
        EXPECT_TRUE(fixtures::await(importer(state).importFile(url, id)).ok());
        return id;
    }

    // Waits until the posters and peaks the view asked for have come.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return thumbnails(state).pending().isEmpty() && thumbnails(state).active().isEmpty()
                    && waveforms(state).loading().isEmpty();
            },
            60000));
        QCoreApplication::processEvents();
    }
};

TEST_F(TimelineMemoryTest, StackedClipsKeepTheCachesWithinTheirBoundsAtEveryZoomAndNothingOnceClosed)
{
    const QUuid movie = importMedia(QStringLiteral("two-colours.mp4"));
    const QUuid tone = importMedia(QStringLiteral("tone-then-silence.wav"));
    // 1,500 clips of 2 s on each of two tracks, 0.02 s apart: a 32 s stack.
    ClipList pictures, sounds;
    for (int i = 0; i < 1500; ++i) {
        pictures.append(make::clip(movie, i * 0.02, 2));
        sounds.append(make::clip(tone, i * 0.02, 2));
    }
    open(make::project({make::track(TrackKind::video, pictures), make::track(TrackKind::audio, sounds)}));
    TimelineHost host(state);
    host.resize(1000, 300);
    host.show();
    TimelineView &view = host.view();
    // The shown host lays its clips out once its window is exposed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.scene().clipsLaidOut() > 0; }, 60000));
    const auto paintAndCheck = [&](const char *zoom) {
        settle();
        view.grab();
        EXPECT_GT(view.strips().count(), 0) << zoom;
        EXPECT_LE(view.strips().bytes(), ClipStrips::memoryBound) << zoom;
        EXPECT_LE(thumbnails(state).bytes(), ThumbnailCache::defaultMemoryBound) << zoom;
    };
    timelineViewState(state).fitRequest.set(timelineViewState(state).fitRequest() + 1);
    paintAndCheck("fitted");
    for (const double zoom : {80.0, 400.0}) {
        timelineViewState(state).zoom.set(zoom);
        paintAndCheck(zoom == 80 ? "80 points a second" : "400 points a second");
    }
    ASSERT_GT(waveforms(state).bytes(), 0);

    state.adoptProject(make::project({make::track(TrackKind::video)}));
    QCoreApplication::processEvents();
    view.grab();
    EXPECT_EQ(view.strips().count(), 0);
    EXPECT_EQ(view.strips().bytes(), 0);
    EXPECT_EQ(thumbnails(state).bytes(), 0);
    EXPECT_EQ(waveforms(state).bytes(), 0);
}

} // namespace
