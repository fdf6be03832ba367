#include "platform/av/pictures/OutputFrame.h"
#include "platform/av/writing/PlanesWriter.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/av/libraries/FFmpegLibraries.h"

using namespace av;

namespace {

const void *bufferOf(const OutputFrame &frame)
{
    return frame.planes() ? static_cast<const void *>(frame.planes()->data[0]) : frame.image().constBits();
}

// A buffer goes back to the pool when its last copy goes and comes out again; a frame still held
// keeps its own; frames may outlive their pool.
TEST(OutputFramePoolTest, buffersComeBackWhenTheLastCopyGoesAndMayOutliveThePool)
{
    for (DynamicRange range : {DynamicRange::sdr, DynamicRange::hlg}) {
        SCOPED_TRACE(int(range));
        std::optional<OutputFramePool> pool(std::in_place);
        std::optional<OutputFrame> first = pool->take(QSize(64, 36), range).value();
        const void *buffer = bufferOf(*first);
        OutputFrame copy = *first;
        first.reset();
        const OutputFrame held = pool->take(QSize(64, 36), range).value();
        EXPECT_NE(bufferOf(held), buffer);
        copy = held;
        EXPECT_EQ(bufferOf(pool->take(QSize(64, 36), range).value()), buffer);
        EXPECT_EQ(pool->poolsMade(), 1);
        pool.reset();
        EXPECT_EQ(bufferOf(copy), bufferOf(held));
    }
}

// An encoder may keep a reference to the planes after the frame came back (av_frame_ref): the
// pool hands them out again only once that reference is gone, never while it may still be read.
TEST(OutputFramePoolTest, planesAnEncoderStillReferencesAreNotReused)
{
    OutputFramePool pool;
    std::optional<OutputFrame> frame
        = pool.take(QSize(64, 36), DynamicRange::sdr, OutputLayout::planes).value();
    const void *buffer = bufferOf(*frame);
    AVFrame *encoderHeld = ffmpeg().av_frame_clone(frame->planes());
    ASSERT_NE(encoderHeld, nullptr);
    frame.reset();
    const OutputFrame other = pool.take(QSize(64, 36), DynamicRange::sdr, OutputLayout::planes).value();
    EXPECT_NE(bufferOf(other), buffer);
    ffmpeg().av_frame_free(&encoderHeld);
    EXPECT_EQ(bufferOf(pool.take(QSize(64, 36), DynamicRange::sdr, OutputLayout::planes).value()), buffer);
}

TEST(OutputFramePoolTest, aNewSizeOrRangeMakesANewPoolAndAnEmptySizeNone)
{
    OutputFramePool pool;
    ASSERT_TRUE(pool.take(QSize(64, 36), DynamicRange::sdr).ok());
    EXPECT_EQ(pool.key(), QStringLiteral("64x36/BGRA"));
    ASSERT_TRUE(pool.take(QSize(64, 36), DynamicRange::pq).ok());
    EXPECT_EQ(pool.key(), QStringLiteral("64x36/x420"));
    EXPECT_EQ(pool.poolsMade(), 2);
    const Result<OutputFrame> none = pool.take(QSize(0, 36), DynamicRange::sdr);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().message, QStringLiteral("The frame compositor could not get an output buffer."));
}

// HLG signal 0.75 in the canvas is luma 16 + 0.75 x 219 in 8-bit steps, four times that in 10 bits.
TEST(PlanesWriterTest, writesTheCanvasIntoTheFramesPlanesAndRefusesOneThatDoesNotFit)
{
    OutputFramePool pool;
    OutputFrame frame = pool.take(QSize(64, 36), DynamicRange::hlg).value();
    QImage canvas(64, 36, QImage::Format_RGBA64_Premultiplied);
    canvas.fill(QColor::fromRgba64(49151, 49151, 49151));
    PlanesWriter writer;
    ASSERT_TRUE(writer.write(canvas, frame).ok());
    const AVFrame &planes = *frame.planes();
    for (const QPoint &at : {QPoint(0, 0), QPoint(63, 35)}) {
        const auto *row = reinterpret_cast<const uint16_t *>(planes.data[0] + at.y() * planes.linesize[0]);
        EXPECT_NEAR(row[at.x()], 4 * (16 + 0.75 * 219), 4);
    }

    OutputFrame sdr = pool.take(QSize(64, 36), DynamicRange::sdr).value();
    const Result<void> refusals[] = {
        writer.write(canvas.copy(0, 0, 32, 36), frame),
        writer.write(canvas.convertToFormat(QImage::Format_ARGB32_Premultiplied), frame),
        writer.write(canvas, sdr),
    };
    for (const Result<void> &refused : refusals) {
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().message,
                  QStringLiteral("The frame compositor could not write an HDR frame."));
    }
}

} // namespace
