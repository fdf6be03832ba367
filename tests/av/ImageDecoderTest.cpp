/*
 * Runs decodeImage over stored sample pictures and checks the size, orientation and refusals, then
 * checks the size arithmetic of boundedSize by itself. Sizes are those of the upright picture, and
 * the bound limits its longer side.
 */
#include "platform/av/media/ImageDecoder.h"
#include "fixtures/MediaFixtures.h"

#include <gtest/gtest.h>

using namespace av;

TEST(ImageDecoder, decodesUprightAndWithinTheBound)
{
    struct Row
    {
        const char *file;
        int maxPixel;
        QSize size;
    };
    const Row rows[] = {
        {"photo.png", 320, {320, 200}}, // already small enough: never enlarged
        {"photo.png", 160, {160, 100}},
        {"photo-rotated.jpg", 2000, {480, 640}}, // EXIF orientation 6 turns the stored 640x480
        {"photo-rotated.jpg", 320, {240, 320}},
        {"camera.jpg", 1920, {1920, 1440}},
        {"camera.jpg", 320, {320, 240}},
        {"odd.png", 4000, {1919, 1080}},
        {"pixel.png", 320, {1, 1}},
    };
    for (const Row &row : rows) {
        const std::optional<QImage> image
            = decodeImage(fixtures::media(QString::fromLatin1(row.file)), row.maxPixel);
        // Stops the whole test at the first picture that fails to decode, since the next line
        // dereferences the result.
        ASSERT_TRUE(image.has_value()) << row.file;
        EXPECT_EQ(image->size(), row.size) << row.file << " at " << row.maxPixel;
    }
}

TEST(ImageDecoder, anUprightPhotoKeepsItsStoredTopRowOnTheRight)
{
    // Orientation 6 means the stored picture's top row is shown as the right-hand column.
    const QImage stored = *decodeImage(fixtures::media(QStringLiteral("landscape-photo.jpg")), 2000);
    const QImage upright = *decodeImage(fixtures::media(QStringLiteral("photo-rotated.jpg")), 2000);
    // Must hold before sampling: the loop uses x as a column of the stored picture and as a row of
    // the upright one.
    ASSERT_EQ(upright.size(), stored.size().transposed());
    int differences = 0;
    for (int x = 0; x < stored.width(); x += 16) {
        const QColor a = stored.pixelColor(x, 2);
        // Stored row y lands in column width - 1 - y, so row 2 is found at width - 3.
        const QColor b = upright.pixelColor(upright.width() - 3, x);
        differences
            += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
    // Mean difference per sample, summed over three channels: a 640-wide picture gives 40 samples,
    // and about 10 levels per channel are allowed for JPEG loss.
    EXPECT_LT(differences / (stored.width() / 16), 30);
}

TEST(ImageDecoder, givesNothingForFilesThatAreNoPictures)
{
    // huge.png claims 50000 x 50000 pixels in its header: refused before any buffer is made.
    for (const char *file : {"huge.png", "notes.txt", "empty.mp4", "missing.png", "garbage.mp4"})
        EXPECT_FALSE(decodeImage(fixtures::media(QString::fromLatin1(file)), 320).has_value()) << file;
}

TEST(ImageDecoder, boundedSizeKeepsProportions)
{
    EXPECT_EQ(boundedSize(QSize(4032, 3024), 1920), QSize(1920, 1440));
    EXPECT_EQ(boundedSize(QSize(3024, 4032), 320), QSize(240, 320));
    // In proportion the height would be 0.01, yet a side never drops below one pixel.
    EXPECT_EQ(boundedSize(QSize(10000, 1), 100), QSize(100, 1));
    EXPECT_EQ(boundedSize(QSize(100, 50), 320), QSize(100, 50));
}
