// The poster and peak caches attached to an editor state: the listener counts thumbnail revisions,
// and the state can go while both caches still decode.

#include "TimelineSession.h"
#include "fixtures/EditorFixture.h"

#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "media/AssetServices.h"
#include "render/media/MediaImporter.h"
#include "timeline/TimelineServices.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"

#include <QTest>

namespace {

using TimelineCaches = EditorTestOf<TimelineSession>;

TEST_F(TimelineCaches, TheThumbnailListenerCountsRevisions)
{
    // The listener is keyed by the state's tickID. The check comes first because the next two
    // lines call whatever value() hands back for that key.
    ASSERT_TRUE(thumbnails(state).listeners.contains(state.tickID));
    thumbnails(state).listeners.value(state.tickID)();
    thumbnails(state).listeners.value(state.tickID)();
    EXPECT_EQ(state.thumbnailRevision(), 2);
}

TEST(AppStateCaches, TheStateGoesWhileItsCachesDecode)
{
    auto session = std::make_unique<TimelineSession>();
    AppState *state = &session->state();
    const QUuid movie = QUuid::createUuid();
    const QUrl url = QUrl::fromLocalFile(fixtures::media(QStringLiteral("long.mp4")));
    ASSERT_TRUE(fixtures::await(importer(*state).importFile(url, movie)).ok());
    for (int bucket = 0; bucket < 120; ++bucket)
        thumbnails(*state).image(movie, bucket * 0.25);
    waveforms(*state).peaks(movie);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->thumbnailRevision() > 0; }, 60000));
    // Either answer passes, since the peaks may still be decoding or already be stored, depending
    // on the machine's speed.
    EXPECT_TRUE(waveforms(*state).loading().contains(movie) || waveforms(*state).peaks(movie));
    // Destroying the session leaves the state pointer dangling, so nothing below reads it. Pumping
    // the event loop then runs what is still queued, and a callback that reached for the state
    // would do so here.
    session.reset();
    QCoreApplication::processEvents();
}

} // namespace
