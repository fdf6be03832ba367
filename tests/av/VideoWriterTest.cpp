/*
 * Writes ten two-coloured pictures with VideoWriter, finishes the file, then opens it as an Asset
 * and decodes it with ExactFrameReader to compare size, colours and times. The file is read back
 * only after finish() has succeeded. A second test expects create() itself to fail when the folder
 * is missing.
 */
#include "platform/av/writing/VideoWriter.h"
#include "platform/av/media/Asset.h"
#include "platform/av/pictures/FrameConverter.h"
#include "platform/av/reading/ExactFrameReader.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace av;

namespace {

// Left half red, right half blue: shows whether a picture arrives unscaled and unmirrored.
QImage halves(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    // Taking the rest of the width covers the last column of an odd width too; the image starts
    // uninitialised.
    painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), Qt::blue);
    return image;
}

bool near(QRgb pixel, QColor expected)
{
    // Leaves room for lossy coding: red passes with red above 215 and green and blue below 40.
    return std::abs(qRed(pixel) - expected.red()) < 40 && std::abs(qGreen(pixel) - expected.green()) < 40
        && std::abs(qBlue(pixel) - expected.blue()) < 40;
}

} // namespace

TEST(VideoWriter, writesAConstantRateMovieThatReadsBackFrameByFrame)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("halves.mov"));
    const QSize size(64, 48);
    auto writer = VideoWriter::create({path, QStringLiteral("mov"), QStringLiteral("libx264"), size, 2});
    ASSERT_TRUE(writer.ok()) << writer.error().message.toStdString();
    const QImage picture = halves(size);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(writer.value()->append(picture, MediaTime(i, 2)).ok());
    ASSERT_TRUE(writer.value()->finish().ok());

    const auto asset = Asset::open(path);
    ASSERT_TRUE(asset.ok());
    // The tenth picture starts at 4.5 s, so 5 s includes its own half second.
    EXPECT_EQ(asset.value()->duration(), MediaTime(5, 1));
    const AssetTrack track = *asset.value()->firstTrack(TrackType::video);
    EXPECT_EQ(track.naturalSize, size);
    EXPECT_EQ(track.transfer, ColorTransfer::bt709);

    auto reader = ExactFrameReader::open(*asset.value(), track, {});
    ASSERT_TRUE(reader.ok());
    FrameConverter converter;
    QList<MediaTime> times;
    while (true) {
        auto frame = reader.value()->nextFrame();
        ASSERT_TRUE(frame.ok());
        // A null frame in a good result is the end of the track, unlike an error.
        if (!frame.value())
            break;
        times.append(reader.value()->timeOf(*frame.value()));
        const QImage image = converter.convert(*frame.value(), track.transfer, DynamicRange::sdr);
        // x = 8 and x = 56 lie well away from the seam at 32, where coding may blend the colours.
        EXPECT_TRUE(near(image.pixel(8, 24), Qt::red));
        EXPECT_TRUE(near(image.pixel(56, 24), Qt::blue));
    }
    ASSERT_EQ(times.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(times[i], MediaTime(i, 2));
}

TEST(VideoWriter, reportsAFolderItCannotWriteInto)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no-such-folder/movie.mov"));
    auto writer
        = VideoWriter::create({path, QStringLiteral("mov"), QStringLiteral("libx264"), QSize(16, 16), 2});
    ASSERT_FALSE(writer.ok());
    // The message names the file alone, not its folder.
    EXPECT_EQ(writer.error().message,
              QStringLiteral("Could not create movie.mov: No such file or directory."));
}
