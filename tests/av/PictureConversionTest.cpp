#include "platform/av/pictures/PictureConversion.h"
#include "platform/av/libraries/FFmpeg.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

av::Frame planesOf(QSize size)
{
    av::Frame planes = av::makeFrame();
    planes->format = AV_PIX_FMT_YUV420P;
    planes->width = size.width();
    planes->height = size.height();
    EXPECT_EQ(av::ffmpeg().av_frame_get_buffer(planes.get(), 0), 0);
    return planes;
}

int sample(const AVFrame &planes, int plane, int x, int y)
{
    return planes.data[plane][y * planes.linesize[plane] + x];
}

} // namespace

// The BT.709 video-range values of full colours, and a 2 x 2 block's chroma from its mean.
TEST(PictureConversionTest, fullColoursTakeTheirBt709VideoRangeValues)
{
    struct Row
    {
        QRgb colour;
        int y, cb, cr;
    };
    const Row rows[] = {
        {qRgb(0, 0, 0), 16, 128, 128},   {qRgb(255, 255, 255), 235, 128, 128},
        {qRgb(255, 0, 0), 63, 102, 240}, {qRgb(0, 255, 0), 173, 42, 26},
        {qRgb(0, 0, 255), 32, 240, 118}, {qRgb(128, 128, 128), 126, 128, 128},
    };
    for (const Row &row : rows) {
        QImage image(6, 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(row.colour);
        av::Frame planes = planesOf(image.size());
        av::bgraToYuv420(image, *planes);
        EXPECT_EQ(sample(*planes, 0, 5, 3), row.y) << std::hex << row.colour;
        EXPECT_EQ(sample(*planes, 1, 2, 1), row.cb) << std::hex << row.colour;
        EXPECT_EQ(sample(*planes, 2, 2, 1), row.cr) << std::hex << row.colour;
    }
}

// Wide rows take the vector path sixteen pixels at a time with the rest one by one: every pixel of
// a varied picture keeps the luma it has alone, and every 2 x 2 block the chroma it has alone, so
// lanes neither mix nor swap.
TEST(PictureConversionTest, wideRowsGiveEachPixelAndBlockItsOwnValues)
{
    const QSize size(38, 2);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < size.width(); ++x) {
        image.setPixel(x, 0, qRgb(255 - x * 7, (x * 53) % 256, x % 2 ? 255 : x * 3));
        image.setPixel(x, 1, qRgb((x * 91) % 256, 255 - x * 5, x % 3 ? 40 : 220));
    }
    av::Frame planes = planesOf(size);
    av::bgraToYuv420(image, *planes);
    for (int x = 0; x < size.width(); x += 2) {
        const QImage block = image.copy(x, 0, 2, 2);
        av::Frame alone = planesOf(block.size());
        av::bgraToYuv420(block, *alone);
        for (int dx = 0; dx < 2; ++dx)
            for (int y = 0; y < 2; ++y)
                EXPECT_EQ(sample(*planes, 0, x + dx, y), sample(*alone, 0, dx, y))
                    << "x " << x + dx << " y " << y;
        EXPECT_EQ(sample(*planes, 1, x / 2, 0), sample(*alone, 1, 0, 0)) << "block " << x / 2;
        EXPECT_EQ(sample(*planes, 2, x / 2, 0), sample(*alone, 2, 0, 0)) << "block " << x / 2;
    }
}

// A picture with detail in every channel, against swscale's conversion of it: luma within a step,
// chroma close (swscale filters chroma with wider taps than the 2 x 2 mean).
TEST(PictureConversionTest, aDetailedPictureMatchesSwscaleLumaAndComesCloseInChroma)
{
    const QSize size(64, 32);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 8, (x + y) * 2));
    av::Frame ours = planesOf(size);
    av::bgraToYuv420(image, *ours);

    av::Frame theirs = planesOf(size);
    SwsContext *scaler
        = sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(), size.height(),
                         AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    ASSERT_NE(scaler, nullptr);
    const int *bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    const uint8_t *source[] = {image.constBits()};
    const int strides[] = {int(image.bytesPerLine())};
    sws_scale(scaler, source, strides, 0, size.height(), theirs->data, theirs->linesize);
    sws_freeContext(scaler);

    for (int plane = 0; plane < 3; ++plane) {
        const int width = plane == 0 ? size.width() : size.width() / 2;
        const int height = plane == 0 ? size.height() : size.height() / 2;
        // Rows and columns at the edges differ in how the filters reach past the picture.
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < width - 1; ++x)
                EXPECT_LE(std::abs(sample(*ours, plane, x, y) - sample(*theirs, plane, x, y)),
                          plane == 0 ? 1 : 2)
                    << plane << " " << x << "," << y;
    }
}
