#include "platform/av/reading/FrameSource.h"
#include "fixtures/MediaFixtures.h"
#include "platform/av/pictures/ColorMapping.h"
#include "platform/av/pictures/FrameConverter.h"
#include "platform/av/reading/ExactFrameReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace av;

namespace {

std::shared_ptr<const Asset> asset(const QString &name)
{
    return Asset::open(fixtures::media(name)).value();
}

MediaTime at(double seconds)
{
    return MediaTime::fromSeconds(seconds);
}

// One video track holding `source` seconds of the asset at `start`.
Composition placed(const std::shared_ptr<const Asset> &movie, MediaTimeRange source, MediaTime start = {})
{
    Composition composition;
    const int32_t id = composition.addTrack(TrackType::video);
    EXPECT_EQ(id, 1);
    composition.track(id)->insertTimeRange(source, movie, *movie->firstTrack(TrackType::video), start);
    return composition;
}

Composition whole(const std::shared_ptr<const Asset> &movie)
{
    return placed(movie, {MediaTime(), movie->duration()});
}

// The number a frame of numbered.mp4 shows: its grey level is 16 + 7 n in video range.
int frameNumber(const QImage &image)
{
    const int grey = qRed(image.pixel(image.width() / 2, image.height() / 2));
    return int(std::lround(grey * 219.0 / 255 / 7));
}

// The frame number shown at each time, -1 where the track shows nothing.
std::vector<int> numbersAt(FrameSource &source, const std::vector<double> &times)
{
    std::vector<int> numbers;
    for (double t : times) {
        Result<std::optional<SourceFrame>> frame = source.frame(1, at(t), DynamicRange::sdr, {});
        EXPECT_TRUE(frame.ok()) << t << (frame.ok() ? "" : frame.error().message.toStdString());
        numbers.push_back(frame.ok() && *frame ? frameNumber((*frame)->image) : -1);
    }
    return numbers;
}

TEST(FrameSourceTest, eachTimeGivesTheFrameWhoseIntervalHoldsIt)
{
    CompositionFrameSource source(whole(asset(QStringLiteral("numbered.mp4"))), {});
    const std::vector<double> times {0, 59 / 600.0, 0.1, 0.95, 1.0, 1.05, 2.0, 2.95};
    const std::vector<int> expected {0, 0, 1, 9, 10, 10, 20, 29};
    EXPECT_EQ(numbersAt(source, times), expected);
    // Backwards and far jumps seek and still land on the same frames.
    const std::vector<double> jumps {2.95, 0.1, 2.0, 0, 1.05, 0.95, 1.0, 59 / 600.0};
    const std::vector<int> jumped {29, 1, 20, 0, 10, 9, 10, 0};
    EXPECT_EQ(numbersAt(source, jumps), jumped);
}

// A fresh source seeks to the keyframe before each time and passes over the pictures in between,
// leaving out those nothing refers to; the picture shown must still be the time's own, on one
// decoder thread and on many, up to the last frame and past the end.
TEST(FrameSourceTest, aFreshSourceShowsEachTimesOwnFrame)
{
    const auto movie = asset(QStringLiteral("numbered.mp4"));
    for (const int threads : {1, 0}) {
        for (int step = 0; step < 68; ++step) {
            const double t = step * 0.05;
            CompositionFrameSource source(placed(movie, {at(0), at(3.4)}), {threads, nullptr});
            EXPECT_EQ(numbersAt(source, {t}), std::vector<int> {std::min(int(std::floor(t * 10 + 1e-9)), 29)})
                << "at " << t << " s on " << threads << " threads";
        }
    }
}

TEST(FrameSourceTest, segmentsMapCompositionTimeToSourceTime)
{
    const auto movie = asset(QStringLiteral("numbered.mp4"));
    CompositionFrameSource source(placed(movie, {at(1), at(1)}, at(5)), {});
    EXPECT_EQ(numbersAt(source, {4.9, 5.0, 5.55, 5.99, 6.0, 100}),
              (std::vector<int> {-1, 10, 15, 19, -1, -1}));
    EXPECT_FALSE(source.frame(2, at(5), DynamicRange::sdr, {}).value());
}

TEST(FrameSourceTest, aSegmentRunningPastTheMediaShowsTheLastFrame)
{
    const auto movie = asset(QStringLiteral("numbered.mp4"));
    CompositionFrameSource source(placed(movie, {at(2.5), at(1)}), {});
    EXPECT_EQ(numbersAt(source, {0, 0.45, 0.6, 0.99}), (std::vector<int> {25, 29, 29, 29}));
}

// Track 1 cuts at 1 s from source 0–1 to source 2–3; track 2 runs on under it, not asked for
// until then (as a layer hidden under another). The readers prepared for the cut show exactly
// the frames a request would have decoded itself.
TEST(FrameSourceTest, readersPreparedForACutShowTheSameFrames)
{
    const auto movie = asset(QStringLiteral("numbered.mp4"));
    const AssetTrack video = *movie->firstTrack(TrackType::video);
    Composition composition;
    const int32_t cutting = composition.addTrack(TrackType::video);
    const int32_t under = composition.addTrack(TrackType::video);
    composition.track(cutting)->insertTimeRange({at(0), at(1)}, movie, video, at(0));
    composition.track(cutting)->insertTimeRange({at(2), at(1)}, movie, video, at(1));
    composition.track(under)->insertTimeRange({at(0), at(3)}, movie, video, at(0));
    const auto number = [](FrameSource &source, int32_t track, double t) {
        Result<std::optional<SourceFrame>> frame = source.frame(track, at(t), DynamicRange::sdr, {});
        return frame.ok() && *frame ? frameNumber((*frame)->image) : -1;
    };

    CompositionFrameSource source(composition, {});
    EXPECT_EQ(number(source, cutting, 0.5), 5);
    source.prepare(at(0.5), at(1));
    EXPECT_EQ(numbersAt(source, {0.9, 1.0, 1.5, 1.95}), (std::vector<int> {9, 20, 25, 29}));
    EXPECT_EQ(number(source, under, 1.0), 10);
    EXPECT_EQ(number(source, under, 1.45), 14);
    // Past the cut and back: what was prepared is used once, then requests decode as usual.
    EXPECT_EQ(numbersAt(source, {0.3, 1.0, 2.5}), (std::vector<int> {3, 20, -1}));

    // Destroyed while its readers are still being prepared.
    CompositionFrameSource gone(composition, {});
    gone.prepare(at(0.5), at(1));
}

// A layer over the main one with a gap between two clips, the most common shape of a short video
// (cut-aways over a talking head): preparing the cuts ahead passes the clip that ends into the gap.
TEST(FrameSourceTest, preparingAcrossAGapBetweenTwoClipsShowsBoth)
{
    const auto movie = asset(QStringLiteral("numbered.mp4"));
    const AssetTrack video = *movie->firstTrack(TrackType::video);
    Composition composition;
    const int32_t upper = composition.addTrack(TrackType::video);
    composition.track(upper)->insertTimeRange({at(0), at(0.5)}, movie, video, at(0.5));
    composition.track(upper)->insertTimeRange({at(2), at(0.5)}, movie, video, at(1.5));
    ASSERT_EQ(composition.track(upper)->segments().size(), 4) << "a gap before each clip";

    CompositionFrameSource source(composition, {});
    for (double t = 0; t < 2.0; t += 0.25)
        source.prepare(at(t), at(2));
    EXPECT_EQ(numbersAt(source, {0.25, 0.5, 0.95, 1.2, 1.5, 1.9, 2.1}),
              (std::vector<int> {-1, 0, 4, -1, 20, 24, -1}));
}

TEST(FrameSourceTest, sequentialReadingNeverSeeks)
{
    const auto movie = asset(QStringLiteral("numbered.mp4"));
    auto reader = ExactFrameReader::open(*movie, *movie->firstTrack(TrackType::video), {}).value();
    for (int tick = 0; tick < 90; ++tick)
        ASSERT_TRUE(reader->frameAt(MediaTime(tick, 30)).ok());
    EXPECT_EQ(reader->seekCount(), 0);
    ASSERT_TRUE(reader->frameAt(MediaTime(1, 2)).ok());
    EXPECT_EQ(reader->seekCount(), 1);
}

// Jumps ahead within the reader's reach: decoding on while the next keyframe is near, a seek to it
// once it lies more than a few frames ahead (numbered.mp4: 10 fps, a keyframe every second).
TEST(FrameSourceTest, aJumpToAKeyframeWellAheadSeeksThere)
{
    const auto movie = asset(QStringLiteral("numbered.mp4"));
    const AssetTrack track = *movie->firstTrack(TrackType::video);
    auto reader = ExactFrameReader::open(*movie, track, {}).value();
    FrameConverter converter;
    struct Row
    {
        double time;
        int frame;
        int seeks;
    };
    const std::vector<Row> rows {{0.1, 1, 0},  {0.5, 5, 0},  {1.1, 11, 0},
                                 {2.3, 23, 1}, {2.6, 26, 1}, {2.95, 29, 1}};
    for (const Row &row : rows) {
        const Result<const AVFrame *> frame = reader->frameAt(at(row.time));
        ASSERT_TRUE(frame.ok() && *frame) << row.time;
        EXPECT_EQ(frameNumber(converter.convert(**frame, track.transfer, DynamicRange::sdr)), row.frame)
            << row.time;
        EXPECT_EQ(reader->seekCount(), row.seeks) << row.time;
    }
}

// numbered.mp4 has B-frames, so decoding order is not presentation order.
TEST(FrameSourceTest, nextFrameWalksTheFramesInPresentationOrderFromWhereTheReaderStands)
{
    const auto movie = asset(QStringLiteral("numbered.mp4"));
    const AssetTrack track = *movie->firstTrack(TrackType::video);
    auto reader = ExactFrameReader::open(*movie, track, {}).value();
    FrameConverter converter;
    const auto number = [&](const AVFrame *frame) {
        return frameNumber(converter.convert(*frame, track.transfer, DynamicRange::sdr));
    };
    std::vector<int> numbers;
    std::vector<MediaTime> times;
    for (Result<const AVFrame *> frame = reader->nextFrame(); frame.ok() && *frame;
         frame = reader->nextFrame()) {
        numbers.push_back(number(*frame));
        times.push_back(reader->timeOf(**frame));
    }
    ASSERT_EQ(numbers.size(), 30u);
    for (int n = 0; n < 30; ++n) {
        EXPECT_EQ(numbers[n], n);
        EXPECT_EQ(times[n], MediaTime(n, 10));
    }
    // The last frame stays shown; a jump back and a step on continue from the frame reached.
    EXPECT_EQ(number(reader->frameAt(at(2.95)).value()), 29);
    EXPECT_EQ(number(reader->frameAt(at(1.05)).value()), 10);
    EXPECT_EQ(number(reader->nextFrame().value()), 11);
}

TEST(FrameSourceTest, variableFrameTimesAreHonoured)
{
    // Frame n starts at n^2 / 100 s.
    CompositionFrameSource source(whole(asset(QStringLiteral("variable.mp4"))), {});
    EXPECT_EQ(numbersAt(source, {0, 0.05, 0.5, 1.0, 1.5, 0.089, 0.09}),
              (std::vector<int> {0, 2, 7, 10, 12, 2, 3}));
}

TEST(FrameSourceTest, damagedPacketsMidStreamAreSkipped)
{
    CompositionFrameSource source(whole(asset(QStringLiteral("damaged.ts"))), {});
    std::vector<double> times;
    for (int i = 0; i < 29; ++i)
        times.push_back(i / 10.0 + 0.05);
    const std::vector<int> numbers = numbersAt(source, times);
    EXPECT_EQ(numbers.front(), 0);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
}

TEST(FrameSourceTest, unusualPictureFormatsConvertAtTheirOwnSize)
{
    struct Row
    {
        QString name;
        QSize size;
        int grey; // the centre's red level at 0.55 s, -1 when not checked
    };
    // 10-bit full range: the grey 16 + 7 * 5 of 1023 is 13 of 255, not the black a video-range
    // reading would clamp it to.
    const Row rows[] = {
        {QStringLiteral("odd-size.mkv"), QSize(65, 49), -1},
        {QStringLiteral("full-422-10bit.mkv"), QSize(66, 50), 13},
        {QStringLiteral("rotated.mp4"), QSize(1920, 1080), -1},
    };
    for (const Row &row : rows) {
        CompositionFrameSource source(whole(asset(row.name)), {});
        Result<std::optional<SourceFrame>> frame = source.frame(1, at(0.55), DynamicRange::sdr, {});
        ASSERT_TRUE(frame.ok() && *frame) << row.name.toStdString();
        EXPECT_EQ((*frame)->image.size(), row.size) << row.name.toStdString();
        if (row.grey >= 0) {
            EXPECT_NEAR(qRed((*frame)->image.pixel(10, 10)), row.grey, 2) << row.name.toStdString();
        }
    }
}

TEST(FrameSourceTest, framesComeInTheWorkingFormatOfTheOutputRange)
{
    struct Row
    {
        QString name;
        DynamicRange range;
        QImage::Format format;
        ColorTransfer transfer;
    };
    const Row rows[] = {
        {QStringLiteral("numbered.mp4"), DynamicRange::sdr, QImage::Format_ARGB32_Premultiplied,
         ColorTransfer::unspecified},
        {QStringLiteral("hlg.mp4"), DynamicRange::sdr, QImage::Format_ARGB32_Premultiplied,
         ColorTransfer::hlg},
        {QStringLiteral("hlg.mp4"), DynamicRange::hlg, QImage::Format_RGBA64_Premultiplied,
         ColorTransfer::hlg},
        {QStringLiteral("sdr-hevc.mp4"), DynamicRange::hlg, QImage::Format_RGBA64_Premultiplied,
         ColorTransfer::bt709},
    };
    for (const Row &row : rows) {
        CompositionFrameSource source(whole(asset(row.name)), {});
        Result<std::optional<SourceFrame>> frame = source.frame(1, at(0.5), row.range, {});
        ASSERT_TRUE(frame.ok() && *frame) << row.name.toStdString();
        EXPECT_EQ((*frame)->image.format(), row.format) << row.name.toStdString();
        EXPECT_EQ((*frame)->transfer, row.transfer) << row.name.toStdString();
    }
}

namespace {

// How far `pixel` lies from the nearest mix of two colours, in levels of its farthest channel.
int offTheMix(QRgb pixel, QRgb one, QRgb other)
{
    const int p[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int a[] = {qRed(one), qGreen(one), qBlue(one)};
    const int b[] = {qRed(other), qGreen(other), qBlue(other)};
    double along = 0, length = 0;
    for (int c = 0; c < 3; ++c) {
        along += double(p[c] - b[c]) * (a[c] - b[c]);
        length += double(a[c] - b[c]) * (a[c] - b[c]);
    }
    const double share = length == 0 ? 0 : std::clamp(along / length, 0.0, 1.0);
    double farthest = 0;
    for (int c = 0; c < 3; ++c)
        farthest = std::max(farthest, std::abs(p[c] - (share * a[c] + (1 - share) * b[c])));
    return int(std::lround(farthest));
}

} // namespace

// A picture wanted smaller is reduced with its colour and its brightness kept together: each pixel
// across the edge between two bars is a mix of the two bars' colours (HLG read in its own range:
// mapped to SDR afterwards, a mix may leave BT.709's gamut). Colour averaged apart from brightness
// drew a light and a dark column between yellow and blue, and moved the edges of a framed HLG
// clip in the preview away from where the export put them.
TEST(FrameSourceTest, reducedPicturesMixTheColoursOnEitherSideOfAnEdge)
{
    struct Row
    {
        QString name;
        DynamicRange range;
        QSize size;
    };
    const Row rows[] = {
        {QStringLiteral("bars.mp4"), DynamicRange::sdr, QSize(138, 78)},
        {QStringLiteral("bars.mp4"), DynamicRange::sdr, QSize(100, 56)},
        {QStringLiteral("hlg-bars.mp4"), DynamicRange::hlg, QSize(138, 78)},
        {QStringLiteral("hlg-bars.mp4"), DynamicRange::hlg, QSize(100, 56)},
    };
    for (const Row &row : rows) {
        const std::string name = row.name.toStdString() + " at " + std::to_string(row.size.width());
        CompositionFrameSource source(whole(asset(row.name)), {});
        Result<std::optional<SourceFrame>> frame
            = source.frame(1, at(0.5), row.range, [&](QSize) { return row.size; });
        ASSERT_TRUE(frame.ok() && *frame) << name;
        const QImage picture = (*frame)->image.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), row.size) << name;
        const int y = picture.height() / 2;
        int worst = 0;
        for (int x = 2; x < picture.width() - 2; ++x)
            worst = std::max(
                worst, offTheMix(picture.pixel(x, y), picture.pixel(x - 2, y), picture.pixel(x + 2, y)));
        EXPECT_LE(worst, 16) << name;
    }
}

// A picture of the canvas' size is written straight into it, as `frame` would give it; another
// size, a source that needs mapping, or a gap leaves the canvas alone.
TEST(FrameSourceTest, framesOfTheCanvasSizeConvertStraightIntoIt)
{
    struct Row
    {
        QString name;
        double time;
        int widthChange;
        bool written;
    };
    const Row rows[] = {
        {QStringLiteral("rotated.mp4"), 0.5, 0, true},
        {QStringLiteral("rotated.mp4"), 0.5, 2, false},
        {QStringLiteral("hlg.mp4"), 0.5, 0, false},
        {QStringLiteral("rotated.mp4"), 50, 0, false},
    };
    for (const Row &row : rows) {
        const std::shared_ptr<const Asset> movie = asset(row.name);
        CompositionFrameSource source(whole(movie), {});
        const QSize size = movie->firstTrack(TrackType::video)->naturalSize;
        // Rows padded and a spare row, as swscale needs.
        const int stride = (size.width() + row.widthChange) * 4 + 64;
        std::vector<uchar> pixels(size_t(stride) * (size.height() + 1), 0x5a);
        QImage canvas(pixels.data(), size.width() + row.widthChange, size.height(), stride,
                      QImage::Format_ARGB32_Premultiplied);
        Result<bool> written = source.frameInto(1, at(row.time), canvas);
        ASSERT_TRUE(written.ok()) << row.name.toStdString();
        EXPECT_EQ(*written, row.written) << row.name.toStdString() << " " << row.widthChange;
        if (!row.written) {
            EXPECT_EQ(canvas.pixel(4, 4), 0x5a5a5a5au) << row.name.toStdString();
            continue;
        }
        Result<std::optional<SourceFrame>> frame = source.frame(1, at(row.time), DynamicRange::sdr, {});
        ASSERT_TRUE(frame.ok() && *frame);
        for (int y = 0; y < size.height(); y += 97)
            for (int x = 0; x < size.width(); x += 89)
                EXPECT_EQ(canvas.pixel(x, y), (*frame)->image.pixel(x, y)) << x << "," << y;
    }
}

TEST(FrameSourceTest, aSourceDeletedAfterLoadingFailsThatRequestWithItsName)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("gone.mp4"));
    ASSERT_TRUE(QFile::copy(fixtures::media(QStringLiteral("numbered.mp4")), copy));
    const auto movie = Asset::open(copy).value();
    ASSERT_TRUE(QFile::remove(copy));
    CompositionFrameSource source(whole(movie), {});
    Result<std::optional<SourceFrame>> frame = source.frame(1, at(0.5), DynamicRange::sdr, {});
    ASSERT_FALSE(frame.ok());
    EXPECT_TRUE(frame.error().message.contains(QStringLiteral("gone.mp4")));
}

TEST(ColorMappingTest, referenceWhiteAndTheCurvesMeet)
{
    struct Row
    {
        const char *what;
        double value;
        double expected;
    };
    const double pq203 = ColorMapping::fromLight(DynamicRange::pq, 1.0);
    const Row rows[] = {
        {"HLG 75 % is SDR white", ColorMapping::toLight(ColorTransfer::hlg, 0.75), 1.0},
        {"SDR white in HLG output", ColorMapping::fromLight(DynamicRange::hlg, 1.0), 0.75},
        {"PQ at 203 nits back to light", ColorMapping::toLight(ColorTransfer::pq, pq203), 1.0},
        {"PQ 203 nits signal", pq203, 0.58},
        {"HDR reference white just below SDR white", ColorMapping::fromLight(DynamicRange::sdr, 1.0), 0.9570},
        {"SDR black", ColorMapping::fromLight(DynamicRange::sdr, 0), 0},
        {"HLG peak tone-mapped below white", ColorMapping::fromLight(DynamicRange::sdr, 4.93), 0.9961},
        {"doubled SDR white in HLG", ColorMapping::fromLight(DynamicRange::hlg, 2.0), 0.8607},
    };
    for (const Row &row : rows)
        EXPECT_NEAR(row.value, row.expected, 0.005) << row.what;
}

} // namespace
