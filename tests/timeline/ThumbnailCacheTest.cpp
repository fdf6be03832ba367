// The thumbnail cache over real media: lookups that answer at once and queue once, runs per asset,
// the listeners' throttle, photos, orientation, colours, failures that are not retried, assets that
// are not loaded yet, and a cache destroyed while its runs decode.

#include "ImportedMedia.h"

#include "timeline/media/ThumbnailCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Runs the thumbnail cache against imported fixture files, with real decoding and a clock the
// tests control. A lookup answers from the cache or queues the time's quarter-second bucket; a run
// then takes an asset's queued buckets, and listeners are told as frames arrive. The tests follow
// a bucket through the cache's pending, active and requested sets, and must wait until pending and
// active are empty before they judge a result. The fixture inherits the store as a base, so the
// store is built before the cache that uses it and destroyed after it.
struct ThumbnailCacheTest
    : testing::Test
    , ImportedMedia
{
    // Seconds on the cache's clock. It moves only when the cache reads it, so the throttle does
    // not depend on how fast the machine decodes.
    double now = 0;
    // Seconds the clock moves at each reading; 0 delivers every frame of a run at one instant.
    double step = 0;
    ThumbnailCache cache {store, [this] { return now += step; }};
    int notices = 0;

    ThumbnailCacheTest()
    {
        // The listener counts each notice, which lets a test tell the number of runs and of
        // throttled frames apart.
        cache.listeners.insert(QUuid::createUuid(), [this] { ++notices; });
    }

    // Waits until every queued bucket has been through its run.
    void settle()
    {
        // Both sets are checked because buckets leave pending when a run takes them, and buckets
        // asked for during a run wait in pending for the next one. A timeout ends only this
        // function; the caller goes on with the failure recorded.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return cache.pending().isEmpty() && cache.active().isEmpty(); }, 60000));
    }
    // The frame at `time`, asked for and waited for.
    std::optional<QImage> frame(const QUuid &asset, double time)
    {
        // A frame already kept is answered without waiting. Otherwise the lookup itself has queued
        // the bucket, and the second lookup after the run gives the frame, or nothing if it
        // failed.
        if (std::optional<QImage> image = cache.image(asset, time))
            return image;
        settle();
        return cache.image(asset, time);
    }
};

// A pixel from the middle keeps clear of the picture's edges, where scaling and compression can
// blend colours. The tests compare it with wide limits, since decoded video does not give exact
// values.
QRgb centre(const QImage &image)
{
    return image.pixel(image.width() / 2, image.height() / 2);
}

TEST(ThumbnailBuckets, TimesRoundToQuarterSecondsHalvesAwayFromZero)
{
    // The time is divided by 0.25 and rounded: 0.374 gives 1.496 and bucket 1, 0.375 gives 1.5 and
    // bucket 2, and -0.125 gives -0.5 and bucket -1. Times that are not finite, or whose bucket
    // would not fit in 64 bits such as 1e300, have no bucket.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        double time;
        std::optional<qint64> bucket;
    } rows[] = {
        {0.125, 1},
        {0.374, 1},
        {0.375, 2},
        {0, 0},
        {-0.125, -1},
        {-0.3, -1},
        {59.99, 240},
        {nan, std::nullopt},
        {infinity, std::nullopt},
        {-infinity, std::nullopt},
        {1e300, std::nullopt},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ThumbnailCache::bucketOf(row.time), row.bucket) << row.time;
}

TEST_F(ThumbnailCacheTest, ALookupAnswersNothingThenTheFrameOfItsHalf)
{
    const QUuid clip = import(QStringLiteral("two-colours.mp4"));
    EXPECT_EQ(cache.image(clip, 0.5), std::nullopt);
    // The lookup has queued 0.5 / 0.25 = bucket 2 at once. The run starts later, so the set can
    // still be read here.
    EXPECT_EQ(cache.pending().value(clip), QSet<qint64> {2});

    const std::optional<QImage> red = frame(clip, 0.5);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->size(), QSize(320, 180)) << "640 x 360 fits 320 x 320 at half its size";
    EXPECT_GT(qRed(centre(*red)), 200);
    EXPECT_LT(qBlue(centre(*red)), 60);
    EXPECT_EQ(notices, 2) << "at the first frame and at the end of the run";

    const std::optional<QImage> blue = frame(clip, 1.5);
    ASSERT_TRUE(blue);
    EXPECT_GT(qBlue(centre(*blue)), 200);
    EXPECT_LT(qRed(centre(*blue)), 60);
}

TEST_F(ThumbnailCacheTest, ListenersHearTheFirstFrameThenEveryTwentiethOfASecondAndTheEnd)
{
    const struct
    {
        double step;
        int notices;
    } rows[] = {{0, 2}, {1, 9}};
    // With the clock standing still, no frame after the first passes the throttle, leaving the
    // first notice and the one at the end. With a second between readings each of the eight frames
    // passes, and the end makes nine.
    for (const auto &row : rows) {
        const QUuid clip = import(QStringLiteral("two-colours.mp4"));
        step = row.step;
        notices = 0;
        for (int bucket = 0; bucket < 8; ++bucket)
            cache.image(clip, bucket * 0.25);
        EXPECT_EQ(cache.pending().value(clip).size(), 8) << "one drain takes them all";
        settle();
        EXPECT_EQ(notices, row.notices) << "clock step " << row.step;
        for (int bucket = 0; bucket < 8; ++bucket)
            EXPECT_TRUE(cache.image(clip, bucket * 0.25)) << bucket;
    }
}

TEST_F(ThumbnailCacheTest, ABucketIsQueuedOnceAndBucketsAskedDuringARunMakeTheNextRun)
{
    const QUuid clip = import(QStringLiteral("two-colours.mp4"));
    EXPECT_EQ(cache.image(clip, 0.1), std::nullopt);
    // Both times round to bucket 0, as 0.1 / 0.25 is 0.4, so the second lookup finds it already
    // requested and adds nothing.
    EXPECT_EQ(cache.image(clip, 0.0), std::nullopt);
    EXPECT_EQ(cache.requested().size(), 1);
    EXPECT_EQ(cache.pending().value(clip).size(), 1);

    bool askedDuringRun = false;
    cache.listeners.insert(QUuid::createUuid(), [&] {
        if (askedDuringRun)
            return;
        // Set before the lookup, so that the check and the request belong to the first notice
        // alone. That one comes at the first frame, while the run is still active, and bucket 7
        // therefore has to wait for a run of its own.
        askedDuringRun = true;
        EXPECT_TRUE(cache.active().contains(clip));
        cache.image(clip, 1.75);
    });
    settle();
    EXPECT_TRUE(cache.image(clip, 0));
    EXPECT_TRUE(cache.image(clip, 1.75)) << "made by a second run once the first ended";
    EXPECT_EQ(notices, 4) << "two runs, each at its first frame and its end";
}

TEST_F(ThumbnailCacheTest, APhotoAnswersItsStillWithoutARun)
{
    const QUuid photo = import(QStringLiteral("photo.png"));
    for (double time : {0.0, 3.0, 59.0}) {
        const std::optional<QImage> still = cache.image(photo, time);
        ASSERT_TRUE(still) << time;
        // The picture comes from the store's own still image, whatever the time, so no bucket is
        // recorded as requested.
        EXPECT_EQ(*still, *store.find(photo)->stillImage);
    }
    EXPECT_TRUE(cache.requested().isEmpty());
    EXPECT_TRUE(cache.pending().isEmpty());
}

TEST_F(ThumbnailCacheTest, TheRotatedClipComesUpright)
{
    const QUuid clip = import(QStringLiteral("rotated.mp4"));
    const std::optional<QImage> poster = frame(clip, 0);
    ASSERT_TRUE(poster);
    // Checked before the comparison, because the scaling below ignores the aspect ratio and would
    // squeeze a frame lying on its side into the same 9 x 16.
    ASSERT_EQ(poster->size(), QSize(180, 320));
    // Both pictures are shrunk to 9 x 16 so that small differences in decoding and scaling average
    // out, and brought to one pixel format so that their channels compare directly.
    const QImage upright = QImage(fixtures::media(QStringLiteral("rotated-upright.png")))
                               .scaled(9, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    const QImage ours = poster->scaled(9, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    double difference = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 9; ++x) {
            const QRgb a = upright.pixel(x, y), b = ours.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                + std::abs(qBlue(a) - qBlue(b));
        }
    }
    // The sum runs over 144 pixels of three channels, so this is the mean difference per channel,
    // out of 255.
    EXPECT_LT(difference / (9 * 16 * 3), 12) << "the same picture as ffmpeg shows upright";
}

TEST_F(ThumbnailCacheTest, FailedFramesNotifyNobodyAndAreNotAskedForAgain)
{
    QTemporaryDir dir;
    QList<std::pair<QString, QUuid>> rows {
        {QStringLiteral("undecodable pictures"), import(QStringLiteral("undecodable.mp4"))},
        {QStringLiteral("sound alone"), import(QStringLiteral("tone.wav"))}};
    // Each breakage is imported while the file is still whole and broken afterwards, so the store
    // knows the asset and the failure comes up in the cache's run.
    for (const char *breakage : kBreakages)
        rows.append(
            {QString::fromLatin1(breakage), importBroken(QStringLiteral("landscape.mp4"), dir, breakage)});
    for (const auto &[what, asset] : rows) {
        notices = 0;
        EXPECT_EQ(frame(asset, 0.5), std::nullopt) << qPrintable(what);
        EXPECT_EQ(notices, 0) << qPrintable(what);
        EXPECT_EQ(cache.image(asset, 0.5), std::nullopt) << qPrintable(what);
        EXPECT_TRUE(cache.pending().isEmpty()) << qPrintable(what) << ": not queued again";
        // The failed bucket stays in the requested set, and that is what keeps the second lookup
        // from queueing it again.
        EXPECT_TRUE(cache.requested().contains({asset, 2})) << qPrintable(what);
    }
}

TEST_F(ThumbnailCacheTest, AnAssetNotLoadedYetIsAskedForAgainOnceItIs)
{
    const QUuid later = QUuid::createUuid();
    EXPECT_EQ(cache.image(later, 1.0), std::nullopt);
    // An id the store does not know must leave no trace in the requested set. If it did, the
    // lookup after the import would take the bucket for one already asked for and never queue it.
    EXPECT_TRUE(cache.requested().isEmpty());
    EXPECT_TRUE(cache.pending().isEmpty());

    importPath(fixtures::media(QStringLiteral("two-colours.mp4")), later);
    EXPECT_TRUE(frame(later, 1.0));
}

TEST_F(ThumbnailCacheTest, TimesThatAreNotFiniteQueueNothingAndHugeOnesDoNoHarm)
{
    const QUuid clip = import(QStringLiteral("two-colours.mp4"));
    for (double time :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300})
        EXPECT_EQ(cache.image(clip, time), std::nullopt);
    EXPECT_TRUE(cache.requested().isEmpty());

    // These are finite and have buckets, -20 and plus or minus 4 billion. The run has to finish
    // with them, and each stays recorded as requested; whether a frame comes back is left open.
    for (double time : {-5.0, 1e9, -1e9})
        cache.image(clip, time);
    settle();
    EXPECT_EQ(cache.requested().size(), 3);
}

// A long timeline's frames would fill the memory: past the bound the frames looked at least
// recently go, but never those a view on screen still holds, and a frame let go is made again.
TEST(ThumbnailCacheMemory, FramesOnlyTheCacheHoldsStayWithinTheBoundLeastRecentlyUsedFirst)
{
    ImportedMedia media;
    const QUuid clip = media.import(QStringLiteral("long.mp4"));
    const qsizetype frameBytes = QImage(64, 36, QImage::Format_RGB32).sizeInBytes();
    // Room for four frames, given in bytes. The size comes from a QImage of the same dimensions,
    // and the fixture's frames are checked against it below.
    ThumbnailCache cache(media.store, {}, 4 * frameBytes);
    const auto settle = [&] {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return cache.pending().isEmpty() && cache.active().isEmpty(); }, 60000));
    };
    const auto ask = [&](std::initializer_list<int> buckets) {
        for (int bucket : buckets)
            cache.image(clip, bucket * 0.25);
        settle();
    };
    // Reads the requested set instead of looking the frame up, since a lookup counts as a use and
    // would queue a missing frame, changing what is being checked.
    const auto kept = [&](int bucket) { return cache.requested().contains({clip, bucket}); };

    ask({0, 1});
    // These copies share their pixels with the cache's images, and that is how the cache can tell
    // that a view still holds them.
    QList<QImage> onScreen {*cache.image(clip, 0), *cache.image(clip, 0.25)};
    ASSERT_EQ(onScreen.first().sizeInBytes(), frameBytes);
    ask({2, 3, 4, 5});
    ASSERT_TRUE(cache.image(clip, 0.5)) << "bucket 2 looked at again";
    ask({6, 7, 8});
    // Buckets 2 to 8 are seven frames held by the cache alone, three over the bound. Bucket 2 was
    // looked at after 3, 4 and 5, so those three go, and 0 and 1 stay on top of the four.
    EXPECT_EQ(cache.bytes(), 6 * frameBytes) << "four of the cache's own and the two on screen";
    const struct
    {
        int bucket;
        bool kept;
    } rows[] = {{0, true},  {1, true}, {2, true}, {3, false}, {4, false},
                {5, false}, {6, true}, {7, true}, {8, true}};
    for (const auto &row : rows)
        EXPECT_EQ(kept(row.bucket), row.kept) << "bucket " << row.bucket;

    EXPECT_EQ(cache.image(clip, 0.75), std::nullopt);
    EXPECT_EQ(cache.pending().value(clip), QSet<qint64> {3}) << "a frame let go is asked for again";
    settle();
    EXPECT_TRUE(cache.image(clip, 0.75));

    // With the copies gone, buckets 0 and 1 count toward the bound like the others, and four new
    // frames are enough to push out what was there before.
    onScreen.clear();
    ask({9, 10, 11, 12});
    EXPECT_EQ(cache.bytes(), 4 * frameBytes) << "frames no view holds any more go too";
}

TEST(ThumbnailCacheLife, DestroyingTheCacheStopsItsRunsInFlight)
{
    ImportedMedia media;
    const QUuid clip = media.import(QStringLiteral("long.mp4"));
    bool heard = false;
    auto cache = std::make_unique<ThumbnailCache>(media.store);
    cache->listeners.insert(QUuid::createUuid(), [&] { heard = true; });
    for (int bucket = 0; bucket < 120; ++bucket)
        cache->image(clip, bucket * 0.25);
    // Waits for the first notice, which comes while the run still has most of its 120 buckets
    // ahead. Destroying the cache earlier could miss the decoding altogether.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard; }, 60000));
    cache.reset();
    // Delivers what the run had already posted to this thread. Nothing is compared: the test
    // passes when destroying the cache and handling these events both come to an end without a
    // crash.
    QCoreApplication::processEvents();
}

} // namespace
