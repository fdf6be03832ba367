// The poster and peak caches the editor state owns: its listener counts thumbnail revisions, and
// the state can go while both caches still decode.

#include "fixtures/EditorFixture.h"

#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "render/MediaImporter.h"
#include "timeline/ThumbnailCache.h"
#include "timeline/WaveformStore.h"

#include <QTest>

namespace {

TEST_F(EditorTest, TheThumbnailListenerCountsRevisions)
{
    ASSERT_TRUE(state.thumbnails().listeners.contains(state.tickID));
    state.thumbnails().listeners.value(state.tickID)();
    state.thumbnails().listeners.value(state.tickID)();
    EXPECT_EQ(state.thumbnailRevision(), 2);
}

TEST(AppStateCaches, TheStateGoesWhileItsCachesDecode)
{
    auto state = std::make_unique<AppState>();
    const QUuid movie = QUuid::createUuid();
    const QUrl url = QUrl::fromLocalFile(fixtures::media(QStringLiteral("long.mp4")));
    ASSERT_TRUE(fixtures::await(state->importer().importFile(url, movie)).ok());
    for (int bucket = 0; bucket < 120; ++bucket)
        state->thumbnails().image(movie, bucket * 0.25);
    state->waveforms().peaks(movie);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->thumbnailRevision() > 0; }, 60000));
    EXPECT_TRUE(state->waveforms().loading().contains(movie) || state->waveforms().peaks(movie));
    state.reset();
    QCoreApplication::processEvents();
}

} // namespace
