// The quick PNG encoder: what it writes opens in Qt (libpng, which checks every CRC and the zlib
// checksum) and in FFmpeg's own PNG decoder with the very pixels it was given, whether the rows
// went in one band or in many, opaque pictures as RGB and others with their alpha; and it stays
// compressed.
#include "render/frames/PNGEncoder.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// PNG's colour types, byte 25 of the file: in the header chunk after the width, height and depth.
constexpr int kColourTypeAt = 25;
constexpr char kRGB = 2;
constexpr char kRGBA = 6;

enum class Fill { noise, gradient, translucentNoise };

struct EncodingCase
{
    const char *name;
    QSize size;
    QImage::Format format;
    Fill fill;
    char colourType;
};

void PrintTo(const EncodingCase &row, std::ostream *out)
{
    *out << row.name;
}

QImage picture(const EncodingCase &row)
{
    QImage image(row.size, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 bits = random.generate();
            switch (row.fill) {
            case Fill::noise:
                line[x] = bits | 0xff000000u;
                break;
            case Fill::gradient:
                line[x] = qRgb(x * 255 / image.width(), y * 255 / image.height(), (x + y) % 256);
                break;
            case Fill::translucentNoise:
                line[x] = bits;
                break;
            }
        }
    }
    return image.convertToFormat(row.format);
}

class PNGEncoderTest : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(PNGEncoderTest, qtReadsBackTheSamePixels)
{
    const EncodingCase &row = GetParam();
    const QImage image = picture(row);
    const std::optional<QByteArray> png = PNGEncoder::encode(image);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->at(kColourTypeAt), row.colourType);
    const QImage read = QImage::fromData(*png, "PNG");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.hasAlphaChannel(), row.colourType == kRGBA);
    // Compared in the picture's own format: a premultiplied picture goes out with straight alpha,
    // which premultiplies back to the very pixels it was.
    EXPECT_EQ(read.convertToFormat(image.format()), image);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PNGEncoderTest,
    ::testing::Values(
        EncodingCase {"onePixel", {1, 1}, QImage::Format_RGB32, Fill::noise, kRGB},
        EncodingCase {"oddSizeOneBand", {37, 11}, QImage::Format_RGB888, Fill::noise, kRGB},
        EncodingCase {
            "portraitStillManyBands", {1080, 1920}, QImage::Format_ARGB32_Premultiplied, Fill::noise, kRGB},
        EncodingCase {"fewerRowsThanCores", {4000, 3}, QImage::Format_RGB32, Fill::gradient, kRGB},
        EncodingCase {"straightAlpha", {301, 701}, QImage::Format_ARGB32, Fill::translucentNoise, kRGBA},
        EncodingCase {"premultipliedAlpha",
                      {640, 480},
                      QImage::Format_ARGB32_Premultiplied,
                      Fill::translucentNoise,
                      kRGBA},
        EncodingCase {"otherFormatConverted", {200, 300}, QImage::Format_RGB16, Fill::gradient, kRGB}),
    [](const ::testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

// FFmpeg's decoder shares no code with libpng or Qt: the joined deflate stream must stand on its own.
TEST(PNGEncoder, ffmpegDecodesTheSamePixels)
{
    const EncodingCase row {"still", {1080, 1920}, QImage::Format_ARGB32_Premultiplied, Fill::noise, kRGB};
    const QImage image = picture(row);
    const std::optional<QByteArray> png = PNGEncoder::encode(image);
    ASSERT_TRUE(png);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("still.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*png);
    file.close();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-nostdin", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    ASSERT_TRUE(ffmpeg.waitForFinished(-1));
    EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray expected;
    for (int y = 0; y < rgb.height(); ++y)
        expected.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    EXPECT_TRUE(ffmpeg.readAllStandardOutput() == expected);
}

// A picture that compresses well comes out compressed, not as the stored blocks of raw rows.
TEST(PNGEncoder, smoothPictureIsCompressed)
{
    const EncodingCase row {"gradient", {1080, 1920}, QImage::Format_RGB32, Fill::gradient, kRGB};
    const std::optional<QByteArray> png = PNGEncoder::encode(picture(row));
    ASSERT_TRUE(png);
    EXPECT_LT(png->size(), 1080 * 1920 * 3 / 20);
}

TEST(PNGEncoder, nullPictureGivesNothing)
{
    EXPECT_FALSE(PNGEncoder::encode(QImage()));
}

} // namespace
