/*
 * Encodes a two-colour picture to HEIC with libheif, then reads it back through av::decodeImage to
 * check orientation, size bound and refusal of other files. The sample is made at run time in a
 * temporary folder, so the first test needs a libheif that has an HEVC encoder; without one
 * writeHeic returns false and the test stops there.
 */
#include "platform/av/media/ImageDecoder.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <libheif/heif.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Left half red, right half blue.
QImage halves(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    // The blue part takes the remaining width, so an odd size leaves no unpainted column: 5 wide
    // gives 2 red and 3 blue.
    painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), Qt::blue);
    return image;
}

// Writes `image` as a HEIC file whose orientation tag is `orientation`.
bool writeHeic(const QString &path, const QImage &image, heif_orientation orientation)
{
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_image *picture = nullptr;
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = orientation;
    // The chain stops at the first failure. Both pointers start as null, so the cleanup below
    // releases just what was obtained.
    bool written
        = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok
        && heif_image_create(image.width(), image.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                             &picture)
                .code
            == heif_error_Ok
        && heif_image_add_plane(picture, heif_channel_interleaved, image.width(), image.height(), 8).code
            == heif_error_Ok;
    if (written) {
        int stride = 0;
        uint8_t *plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
        // Rows are copied one at a time because either side may pad its rows; 640 pixels are 1920
        // bytes, whatever the stride.
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(plane + y * stride, image.constScanLine(y), size_t(image.width()) * 3);
        heif_encoder_set_lossy_quality(encoder, 90);
        written = heif_context_encode_image(context, picture, encoder, options, nullptr).code == heif_error_Ok
            && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    }
    heif_encoding_options_free(options);
    if (picture)
        heif_image_release(picture);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return written;
}

// The wide margins allow for colour shifts from lossy encoding.
bool reddish(QRgb pixel)
{
    return qRed(pixel) > 180 && qBlue(pixel) < 80;
}

bool bluish(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 80;
}

} // namespace

TEST(HeifDecode, decodesAHeicPhotoUprightAndBounded)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("IMG_0001.HEIC"));
    ASSERT_TRUE(writeHeic(path, halves(QSize(640, 480)), heif_orientation_rotate_90_cw));

    const std::optional<QImage> upright = av::decodeImage(path, 2000);
    ASSERT_TRUE(upright.has_value());
    ASSERT_EQ(upright->size(), QSize(480, 640));
    // Turned clockwise, the left (red) half is now on top.
    EXPECT_TRUE(reddish(upright->pixel(240, 100)));
    // The colours meet at row 320, so rows 100 and 540 lie well clear of the blurred edge.
    EXPECT_TRUE(bluish(upright->pixel(240, 540)));

    // The bound applies to the longer side after turning: 640 becomes 320, and 480 halves with it.
    const std::optional<QImage> small = av::decodeImage(path, 320);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->size(), QSize(240, 320));
}

TEST(HeifDecode, givesNothingForAFileThatIsNoHeic)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fake.heic"));
    QFile fake(path);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture at all");
    // Closing flushes the text to disk before the decoder opens the file.
    fake.close();
    EXPECT_FALSE(av::decodeImage(path, 320).has_value());
    EXPECT_FALSE(av::decodeImage(folder.filePath(QStringLiteral("missing.heic")), 320).has_value());
}
