// Poster frames at ascending times: frames within the tolerance, keyframes that stand for a time,
// decoding on rather than seeking within a group of pictures, the frame shown where none falls
// inside the tolerance, and the bounds.

#include "platform/av/reading/PosterFrameReader.h"
#include "fixtures/MediaFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace av;

namespace {

std::unique_ptr<PosterFrameReader> reader(const QString &name)
{
    const auto asset = Asset::open(fixtures::media(name)).value();
    return PosterFrameReader::open(*asset, *asset->firstTrack(TrackType::video), {}).value();
}

// The number a frame of numbered.mp4 or variable.mp4 shows: its grey level is 16 + 7 n in video
// range.
int numberAt(PosterFrameReader &posters, double seconds)
{
    const Result<QImage> image = posters.imageAt(MediaTime::fromSeconds(seconds));
    EXPECT_TRUE(image.ok()) << seconds;
    if (!image)
        return -1;
    const int grey = qRed(image->pixel(image->width() / 2, image->height() / 2));
    return int(std::lround(grey * 219.0 / 255 / 7));
}

TEST(PosterFrameReaderTest, QuarterSecondsInOrderDecodeOnWithinEachGroupOfPictures)
{
    // 10 frames a second, a keyframe every second.
    auto posters = reader(QStringLiteral("numbered.mp4"));
    for (int bucket = 0; bucket < 12; ++bucket) {
        const double time = bucket * 0.25;
        EXPECT_LE(std::abs(numberAt(*posters, time) / 10.0 - time), 0.12 + 1e-9) << time;
    }
    EXPECT_LE(posters->seekCount(), 3) << "at most one seek to each keyframe ahead";
}

TEST(PosterFrameReaderTest, WhichFrameStandsForATime)
{
    const struct
    {
        const char *file;
        std::vector<double> times;
        std::vector<int> numbers;
        int seeks;
    } rows[] = {
        // A keyframe inside the tolerance stands for the time, before the frames that lead to it.
        {"numbered.mp4", {0.9}, {10}, 1},
        // The first frame inside the tolerance is taken.
        {"numbered.mp4", {0.5, 2.5}, {4, 24}, 2},
        // Frame n shows at n² / 100 s: at 3.43 s none lies within 0.12 s, and the one shown, 18
        // (3.24 s), stands for it; a time before the first frame takes the first.
        {"variable.mp4", {1.5, 1.6, 3.43}, {12, 13, 18}, 1},
        {"variable.mp4", {-1.0}, {0}, 1},
    };
    for (const auto &row : rows) {
        auto posters = reader(QString::fromLatin1(row.file));
        std::vector<int> numbers;
        for (double time : row.times)
            numbers.push_back(numberAt(*posters, time));
        EXPECT_EQ(numbers, row.numbers) << row.file << " from " << row.times.front();
        EXPECT_EQ(posters->seekCount(), row.seeks) << row.file << " from " << row.times.front();
    }
}

TEST(PosterFrameReaderTest, PicturesFitTheBoundsWithoutGrowing)
{
    const struct
    {
        const char *file;
        QSize size;
    } rows[] = {{"rotated.mp4", {180, 320}},
                {"landscape.mp4", {320, 180}},
                {"numbered.mp4", {64, 48}},
                {"hlg.mp4", {320, 180}}};
    for (const auto &row : rows) {
        const Result<QImage> image = reader(QString::fromLatin1(row.file))->imageAt(MediaTime());
        ASSERT_TRUE(image.ok()) << row.file;
        EXPECT_EQ(image->size(), row.size) << row.file;
    }
}

} // namespace
