// Posters and waves inside clip boxes, over real media: tile widths and quanta, tiles only for the
// visible stretch, tiles glued to the source, frames filled as the cache answers, and the wave bars'
// scale, minimum and silence past the peaks.

#include "ImportedMedia.h"

#include "fixtures/Builders.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"
#include "timeline/scene/ClipMedia.h"
#include "timeline/scene/TimelineScene.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using namespace timeline;

// ImportedMedia is a base, so its store is built before the cache and the waves that take it, and
// outlives them. The view holds plain pointers to all three; a test changes the view's scroll or
// scale and then has to run a pass on the scene for it to count.
struct ClipMediaTest
    : testing::Test
    , ImportedMedia
{
    ThumbnailCache cache {store};
    WaveformStore waves {store};
    TimelineScene scene;
    SceneView view;

    ClipMediaTest()
    {
        view.width = 1000;
        view.height = 300;
        view.assets = &store;
        view.thumbnails = &cache;
        view.waveforms = &waves;
    }

    // Gives a reference into the scene's own records, which the next pass may change. A test that
    // compares two passes must copy what it needs from the first, as the trimmed head's test does
    // with its tiles.
    const ClipLayers &layersOf(const Clip &clip) const
    {
        const auto found = scene.clipLayers().constFind(clip.id);
        EXPECT_NE(found, scene.clipLayers().cend());
        return *found;
    }

    // Lays `clip` out alone on a track of `kind`.
    const ClipLayers &layout(const Clip &clip, TrackKind kind = TrackKind::video)
    {
        scene.relayout(make::project({make::track(kind, {clip})}), view);
        return layersOf(clip);
    }

    // Waits until the cache has no frame queued or in work, with events running meanwhile so that
    // answers can arrive. This fills no tile by itself: call it after a pass has asked for frames,
    // then call refreshTileContents() to put them into the scene. A timeout ends only this helper,
    // with a failure recorded, and the calling test goes on.
    void settle()
    {
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return cache.pending().isEmpty() && cache.active().isEmpty(); }, 60000));
    }
};

// A tile is as wide as its height times the picture's aspect, kept within 24 and 220 points: 200
// high at 16:9 would be 356 and becomes 220, 20 high at 9:16 would be 11.25 and becomes 24. The
// quantum is the largest of 0.25, 0.5 and 1 second that fits into the time one tile spans, taken
// after the width is bounded: 220 points at 80 a second are 2.75 s, so 1.
TEST_F(ClipMediaTest, TileWidthFollowsThePicturesAspectWithinBoundsAndTheQuantumFollowsTheScale)
{
    const QUuid landscape = import(QStringLiteral("landscape.mp4"));
    const QUuid portrait = import(QStringLiteral("portrait.mp4"));
    const QUuid missing = QUuid::createUuid();
    const struct
    {
        QUuid asset;
        double height;
        double pixelsPerSecond;
        double width;
        double quantum;
    } rows[] = {
        {landscape, 64, 80, 64 * 16.0 / 9.0, 1}, // 1.42 s a tile
        {portrait, 64, 80, 36, 0.25}, // 0.45 s a tile
        {portrait, 64, 50, 36, 0.5}, // 0.72 s a tile
        {missing, 64, 80, 36, 0.25}, // not loaded: 9:16
        {landscape, 200, 80, 220, 1}, // capped
        {portrait, 20, 80, 24, 0.25}, // raised
    };
    for (const auto &row : rows) {
        const TileMetrics metrics
            = tileMetrics(make::clip(row.asset, 0, 5), row.height, row.pixelsPerSecond, &store);
        EXPECT_NEAR(metrics.width, row.width, 1e-9) << row.height << " at " << row.pixelsPerSecond;
        EXPECT_EQ(metrics.quantum, row.quantum) << row.height << " at " << row.pixelsPerSecond;
    }
}

TEST_F(ClipMediaTest, TilesCoverOnlyTheVisibleStretchAndComeBackWhenScrolledIntoView)
{
    const QUuid landscape = import(QStringLiteral("landscape.mp4"));
    const Clip clip = make::clip(landscape, 0, 60); // 4800 points at 80 a second
    // Seconds one tile spans: 113.8 points at 80 a second, about 1.42.
    const double s = 64 * 16.0 / 9.0 / 80;
    view.scrollX = 1000;
    const ClipLayers &shown = layout(clip);
    // View x 0...1000 is content 1000...2000, box 984...1984: tiles 8 to 17.
    ASSERT_FALSE(shown.tiles.isEmpty());
    // Tile keys count whole tile widths from the start of the source: 984 / 80 is 12.3 s, and 12.3
    // / 1.42 is 8.65, so the tile cut by the left edge is number 8.
    EXPECT_EQ(shown.tiles.firstKey(), qint64(std::floor(984 / 80.0 / s)));
    EXPECT_EQ(shown.tiles.lastKey(), qint64(std::floor(1984 / 80.0 / s)));
    for (auto it = shown.tiles.cbegin(); it != shown.tiles.cend(); ++it) {
        EXPECT_NEAR(it->frame.left(), it.key() * s * 80, 1e-6);
        // Each tile is half a point wider than its step, so it overlaps the next one.
        EXPECT_NEAR(it->frame.width(), 64 * 16.0 / 9.0 + 0.5, 1e-9);
        // A tile shows the frame at its middle, rounded down to the quantum. Tile 8 starts at
        // 11.38 s, its middle is 12.09 s, and the sample is 12.
        EXPECT_EQ(it->sample, std::floor(it.key() * s + s / 2)) << "whole seconds at this scale";
    }

    const Project project = make::project({make::track(TrackKind::video, {clip})});
    view.scrollX = 10000; // past the clip's end
    scene.relayout(project, view);
    EXPECT_TRUE(layersOf(clip).tiles.isEmpty());
    view.scrollX = 0;
    scene.relayout(project, view);
    EXPECT_EQ(layersOf(clip).tiles.firstKey(), 0);
}

// Zoomed out over thousands of clips thinner than a point, every clip is in view: the row asks for a
// frame or two a point of view, not one for each clip, and once they came every clip shows one.
TEST_F(ClipMediaTest, ClipsThinnerThanAPointShareTheFramesTheirRowAskedFor)
{
    const QUuid landscape = import(QStringLiteral("landscape.mp4"));
    ClipList clips;
    // The clips take turns at eight quarter-second pieces of the first two seconds of the source.
    // Each is 0.175 points wide at the scale below.
    for (int i = 0; i < 5000; ++i)
        clips.append(make::sourceClip(landscape, i * 0.25, (i % 8) * 0.25, (i % 8) * 0.25 + 0.25));
    const Project project = make::project({make::track(TrackKind::video, clips)});
    view.pixelsPerSecond = 0.7; // the 1250 s in 875 points
    scene.relayout(project, view);

    // Without this the bound on requests could hold merely because some clips were not laid out.
    ASSERT_EQ(scene.clipsInView().size(), clips.size());
    qsizetype asking = 0;
    for (const Clip &clip : std::as_const(clips)) {
        // A borrowed tile relies on a frame that another tile of the row asks for, so only the
        // others count as requests.
        for (const PosterTile &tile : layersOf(clip).tiles)
            asking += !tile.borrowed;
    }
    // Two for each of the 875 points and one point more for the edge: 1752 at most, far below the
    // 5000 clips.
    EXPECT_LE(asking, 2 * (875 + 1));
    EXPECT_GT(asking, 0);

    settle();
    scene.refreshTileContents(project, cache);
    int bare = 0;
    for (const Clip &clip : std::as_const(clips)) {
        const QMap<qint64, PosterTile> &tiles = layersOf(clip).tiles;
        // A clip counts as bare if it has no tile or if even one of its tiles is still without an
        // image, so borrowed tiles must have been filled too.
        bare += tiles.isEmpty() || std::any_of(tiles.cbegin(), tiles.cend(), [](const PosterTile &tile) {
                    return tile.image.isNull();
                });
    }
    EXPECT_EQ(bare, 0) << "clips without a frame";
}

TEST_F(ClipMediaTest, RowsScrolledAboveOrBelowTheViewKeepNoTiles)
{
    QList<Track> tracks;
    // The assets are unknown to the store, which is enough here: such clips still get tiles, only
    // blank ones.
    for (int i = 0; i < 8; ++i)
        tracks.append(make::track(TrackKind::video, {make::clip(QUuid::createUuid(), 0, 5)}));
    const Project project = make::project(tracks);
    for (const double scrollY : {0.0, 300.0}) {
        view.scrollY = scrollY;
        scene.relayout(project, view);
        int shown = 0;
        for (qsizetype t = 0; t < tracks.size(); ++t) {
            const RowLayout &row = scene.rows().at(t);
            // Both comparisons include equality, so a row that just touches the view's edge must
            // have tiles.
            const bool inView = row.bottom() >= scrollY && row.y <= scrollY + view.height;
            shown += inView;
            EXPECT_EQ(layersOf(tracks[t].clips[0]).tiles.isEmpty(), !inView)
                << "row " << t << " at " << scrollY;
        }
        // At both scroll positions some rows must be in view and some out, or one half of the
        // check above would never be tried.
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, tracks.size());
    }
}

TEST_F(ClipMediaTest, ATrimmedHeadSlidesTheTilesAndTheyKeepTheirFrames)
{
    const QUuid movie = import(QStringLiteral("two-colours.mp4"));
    view.pixelsPerSecond = 400; // tiles of 0.28 s, frames every quarter second
    Clip clip = make::sourceClip(movie, 0, 0, 2);
    Project project = make::project({make::track(TrackKind::video, {clip})});
    scene.relayout(project, view);
    settle();
    // The rectangles returned are the areas whose tiles were filled, and none may be empty.
    for (const QRectF &filled : scene.refreshTileContents(project, cache))
        EXPECT_FALSE(filled.isEmpty());
    // A copy, because the pass after the trim changes the scene's own map.
    const QMap<qint64, PosterTile> before = layersOf(clip).tiles;
    // Two seconds hold 7.03 tiles of 0.284 s, so the eighth is only a sliver. Its middle, at 2.13
    // s, lies past the clip's end, and the colour table leaves it out.
    ASSERT_EQ(before.size(), 8);
    // Samples 0, 0.25, 0.5, 0.75, then 1.25, 1.5, 1.75: red for a second, then blue.
    const struct
    {
        qint64 tile;
        bool red;
    } colours[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}};
    for (const auto &row : colours) {
        const QImage &image = before.value(row.tile).image;
        ASSERT_FALSE(image.isNull()) << row.tile;
        const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
        EXPECT_EQ(qRed(centre) > qBlue(centre), row.red) << "tile " << row.tile;
    }

    const double s = 64 * 16.0 / 9.0 / 400;
    // Half a tile, about 0.142 s or 57 points, goes from the head while the clip's timelineStart
    // stays at 0. Tiles are numbered from the start of the source and not of the clip, so the
    // numbers stay and the frames move left.
    clip.sourceStart = s / 2;
    project.tracks[0].clips[0] = clip;
    scene.relayout(project, view);
    const QMap<qint64, PosterTile> &after = layersOf(clip).tiles;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        EXPECT_NEAR(it->frame.left(), before.value(it.key()).frame.left() - s / 2 * 400, 1e-6);
        // No settle() comes before this: the images have to be there right after the pass, with no
        // blank moment during a trim.
        EXPECT_EQ(it->image, before.value(it.key()).image) << "tile " << it.key();
    }
}

TEST_F(ClipMediaTest, AClipWhoseAssetIsMissingGetsBlankTilesAndNoWave)
{
    const Clip video = make::clip(QUuid::createUuid(), 0, 5);
    EXPECT_FALSE(layout(video).tiles.isEmpty());
    for (const PosterTile &tile : layersOf(video).tiles)
        EXPECT_TRUE(tile.image.isNull());
    const Clip sound = make::clip(QUuid::createUuid(), 0, 5);
    EXPECT_TRUE(layout(sound, TrackKind::audio).waveBars.isEmpty());
    EXPECT_FALSE(layersOf(sound).waveKey);
}

TEST_F(ClipMediaTest, AWaveComesOnceThePeaksAreReadyForTheVisibleStretchOnly)
{
    const QUuid tone = import(QStringLiteral("long.m4a"));
    bool ready = false;
    waves.onReady = [&ready] { ready = true; };
    const Clip clip = make::clip(tone, 0, 30); // 2400 points
    const Project project = make::project({make::track(TrackKind::audio, {clip})});
    // This pass asks for the peaks and cannot draw them yet. Their arrival only calls onReady; the
    // bars appear with the next pass.
    scene.relayout(project, view);
    EXPECT_TRUE(layersOf(clip).waveBars.isEmpty()) << "peaks still decoding";
    ASSERT_TRUE(QTest::qWaitFor([&ready] { return ready; }, 60000));
    scene.relayout(project, view);
    const QList<QRectF> &bars = layersOf(clip).waveBars;
    ASSERT_FALSE(bars.isEmpty());
    EXPECT_EQ(bars.first().left(), 0);
    EXPECT_LT(bars.last().left(), 1000 - 16);
    // The box starts 16 points into the view, so 984 of its 2400 points are visible, with a bar
    // every 2 points: 492 bars.
    EXPECT_EQ(bars.size(), qsizetype(std::ceil((1000 - 16) / 2.0)));
}

// After a scroll alone the scene looks only at the view's edges and at rows that came in or left;
// it must end where a whole pass at that view does: the same clips in view, tiles, waves and labels.
TEST_F(ClipMediaTest, AScrollEndsWithTheRecordsOfAWholePassAtTheSameView)
{
    const QUuid tone = import(QStringLiteral("long.m4a"));
    bool ready = false;
    waves.onReady = [&ready] { ready = true; };
    // The peaks are loaded before the first pass, so that the scrolled scene and the fresh ones
    // draw from the same data and a difference can come only from the scroll.
    waves.peaks(tone);
    ASSERT_TRUE(QTest::qWaitFor([&ready] { return ready; }, 60000));
    QList<Track> tracks;
    for (int t = 0; t < 8; ++t) {
        ClipList clips;
        // Start and length both grow with t, which leaves a gap of 0.4 s between these clips in
        // every row while the rows' edges fall at different places.
        for (double start = 0.1 * t; start < 40; start += 3.3 + t)
            clips.append(t % 2 ? make::clip(tone, start, 2.9 + t)
                               : make::clip(QUuid::createUuid(), start, 2.9 + t));
        clips.append(make::placeholder(41 + t, 6));
        clips.append(make::text(48 + t, 5, QStringLiteral("Title")));
        tracks.append(make::track(t % 2 ? TrackKind::audio : TrackKind::video, clips));
    }
    QList<CaptionBar> bars;
    // Bars of 48 and of 12 points at this scale, so that labels are compared on wide and on narrow
    // bars.
    for (double start = 0; start < 60; start += 0.7)
        bars.append(make::bar(start, start + (int(start) % 3 ? 0.6 : 0.15), QStringLiteral("Words")));
    tracks.prepend(make::subtitles(QStringLiteral("S"), bars));
    const Project project = make::project(tracks);
    view.thumbnails = nullptr; // blank tiles: what they are matters here, not when frames come
    // The whole pass the scrolls start from. The scene then carries its records from step to step,
    // so an error left by one step can also show in a later one.
    scene.relayout(project, view);
    // Small moves, moves along one axis and along both, and a jump of 2500 points, more than the
    // view's width, after which nothing seen before is still in view. The last steps overshoot and
    // are held at 0, which brings the view back to where it began.
    const QPointF steps[] = {{37, 0},   {37, 0},   {512, 0},   {-53, 0},  {0, 40},    {0, 90},
                             {24, -25}, {2500, 0}, {-1200, 0}, {0, -300}, {-10000, 0}};
    for (const QPointF &step : steps) {
        view.scrollX = std::max(view.scrollX + step.x(), 0.0);
        view.scrollY = std::max(view.scrollY + step.y(), 0.0);
        scene.scroll(project, view);
        TimelineScene whole;
        whole.relayout(project, view);
        const auto at
            = [&] { return QStringLiteral("at %1, %2").arg(view.scrollX).arg(view.scrollY).toStdString(); };
        ASSERT_EQ(scene.clipsInView(), whole.clipsInView()) << at();
        for (const CaptionBar &bar : bars) {
            ASSERT_EQ(scene.captionLayers().value(bar.id).label.hidden,
                      whole.captionLayers().value(bar.id).label.hidden)
                << at();
        }
        for (const Track &track : tracks) {
            for (const Clip &clip : track.clips) {
                const ClipLayers &mine = layersOf(clip);
                const ClipLayers theirs = whole.clipLayers().value(clip.id);
                // The keys must agree first: value() would give an empty default tile for a
                // missing key, and the comparisons below would then mislead.
                ASSERT_EQ(mine.tiles.keys(), theirs.tiles.keys()) << at();
                for (auto it = mine.tiles.cbegin(); it != mine.tiles.cend(); ++it) {
                    EXPECT_EQ(it->frame, theirs.tiles.value(it.key()).frame) << at();
                    EXPECT_EQ(it->sample, theirs.tiles.value(it.key()).sample) << at();
                }
                EXPECT_EQ(mine.waveBars, theirs.waveBars) << at();
                if (!theirs.nameLabel.hidden) // a label once drawn is kept out of view
                    EXPECT_FALSE(mine.nameLabel.hidden) << at();
            }
        }
    }
}

TEST(WaveBars, BarsFollowPeakAndGainWithinTheirBoundsAndPastTheEndAreFlat)
{
    const QList<float> half(100, 0.5f);
    const struct
    {
        QList<float> peaks;
        double gain;
        double height; // of the first bar
        double lastHeight;
        const char *what;
    } rows[] = {
        {half, 1, 0.5 * 28, 0.5 * 28, "peak × gain × (height − 8)"},
        {half, 0, 1.5, 1.5, "silence keeps 1.5 points"},
        {QList<float>(100, 1.0f), 1.5, 32, 32, "capped at height − 4"},
        {QList<float>(10, 0.5f), 1, 0.5 * 28, 1.5, "flat past the end of short peaks"},
        {{}, 1, 1.5, 1.5, "no peaks"},
    };
    for (const auto &row : rows) {
        // With a height of 36 the factor is 28: a peak of 0.5 at gain 1 gives 14 points, and a
        // full peak at gain 1.5 would give 42 but stops at 32. The 160 points hold 80 bars.
        const QList<QRectF> bars = waveBars(row.peaks, {0, 160, 0, 80, row.gain, 36});
        ASSERT_EQ(bars.size(), 80) << row.what;
        EXPECT_DOUBLE_EQ(bars.first().height(), row.height) << row.what;
        EXPECT_DOUBLE_EQ(bars.last().height(), row.lastHeight) << row.what;
        // Bars grow evenly up and down from the middle of the 36 points, whatever their height.
        EXPECT_DOUBLE_EQ(bars.first().center().y(), 18) << row.what;
        // Of each 2-point step 1.4 is bar and 0.6 is gap.
        EXPECT_DOUBLE_EQ(bars.first().width(), 1.4) << row.what;
    }
}

} // namespace
