// The range sheet's geometry with the numbers a 576-wide strip over real file lengths gives: the
// window, the press and the clamped drag, the frame boxes, the strip's tiles and waveform bars.
#include "inspectors/RangeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace RangeGeometry;

constexpr double strip = 576;
const Span tenOfForty {40, 10};

TEST(RangeGeometry, theWindowCoversThePieceAndNeverShrinksBelowSix)
{
    struct Case
    {
        double width, start;
        Span span;
        Window expected;
    };
    for (const Case &c : {
             Case {strip, 0, tenOfForty, {0, 144}},
             Case {strip, 15, tenOfForty, {216, 144}},
             Case {strip, 30, tenOfForty, {432, 144}},
             Case {strip, 0, {3600, 0.2}, {0, 6}},
             Case {strip, 0, {36000, 0.01}, {0, 6}},
             Case {strip, 0, {0, 10}, {0, strip}},
             Case {strip, 0, {40, 40}, {0, strip}},
             Case {0, 0, tenOfForty, {0, 6}},
         }) {
        EXPECT_EQ(window(c.width, c.start, c.span), c.expected)
            << c.width << " wide, from " << c.start << " of " << c.span.duration;
    }
}

TEST(RangeGeometry, aDragMovesTheStartByTheFileTimeUnderThePointerWithinTheSlack)
{
    const double origin = dragOrigin(72, strip, 0, tenOfForty);
    EXPECT_EQ(origin, 0) << "a press on the window keeps the start";
    struct Case
    {
        double translation, start;
    };
    for (const Case &c : {Case {0, 0}, Case {144, 10}, Case {288, 20}, Case {432, 30}, Case {1000, 30},
                          Case {-50, 0}, Case {57.6, 4}}) {
        EXPECT_DOUBLE_EQ(dragged(origin, c.translation, strip, tenOfForty), c.start) << c.translation;
    }
    EXPECT_DOUBLE_EQ(dragged(20, -144, strip, tenOfForty), 10) << "leftwards from the middle";
}

TEST(RangeGeometry, aPressOffTheWindowCentresItThereAndBothEdgesOfTheWindowAreOnIt)
{
    struct Case
    {
        double pressX, start, origin;
    };
    for (const Case &c : {
             Case {288, 0, 15}, // the strip's centre: the window centred on 20 s
             Case {144, 0, 0}, // the window's right edge is on it
             Case {216, 15, 15}, // and its left edge
             Case {145, 0, 5.069444444444445}, // a pixel past it: centred there
             Case {10, 15, 0}, // held at the file's start
             Case {570, 0, 30}, // and at its end
         }) {
        EXPECT_DOUBLE_EQ(dragOrigin(c.pressX, strip, c.start, tenOfForty), c.origin) << c.pressX;
    }
}

TEST(RangeGeometry, nothingDragsWithoutADurationRoomOrWidth)
{
    EXPECT_TRUE(canDrag(strip, tenOfForty));
    EXPECT_FALSE(canDrag(strip, {0, 10}));
    EXPECT_FALSE(canDrag(strip, {40, 40}));
    EXPECT_FALSE(canDrag(strip, {40, 50}));
    EXPECT_FALSE(canDrag(0, tenOfForty));
    EXPECT_EQ((Span {40, 50}).slack(), 0);
}

TEST(RangeGeometry, frameBoxesFollowThePicturesProportions)
{
    struct Case
    {
        double aspect;
        QSizeF box;
    };
    for (const Case &c : {Case {1, {130, 130}}, Case {16.0 / 9, {208, 73.125}},
                          Case {9.0 / 16, {73.125, 130}}, Case {missingAspect, {73.125, 130}}}) {
        EXPECT_EQ(frameBox(c.aspect), c.box) << c.aspect;
    }
    EXPECT_EQ(pictureAspect({1920, 1080}), 16.0 / 9);
    EXPECT_EQ(pictureAspect({180, 320}), 9.0 / 16);
    EXPECT_EQ(pictureAspect({320, 0}), 16.0 / 9) << "no height";
    EXPECT_EQ(pictureAspect({0, 0}), 16.0 / 9);
}

TEST(RangeGeometry, theLastFrameIsATwentiethBeforeThePiecesEndAndLookupsStayInTheFile)
{
    EXPECT_DOUBLE_EQ(lastFrameTime(15, 10), 24.95);
    EXPECT_EQ(lastFrameTime(3, 0.01), 3) << "never before the start";
    EXPECT_EQ(frameLookupTime(-1, 40), 0);
    EXPECT_EQ(frameLookupTime(45, 40), 40);
    EXPECT_EQ(frameLookupTime(12.5, 40), 12.5);
    EXPECT_EQ(frameLookupTime(3, 0), 0) << "a file of no duration";
}

TEST(RangeGeometry, stripTilesFillTheWidthEachAskingForTheTimeUnderItsCentre)
{
    const QList<Tile> portrait = stripTiles({strip, 96}, 9.0 / 16, 40);
    ASSERT_EQ(portrait.size(), 11) << "54-wide tiles, the last one cut";
    EXPECT_EQ(portrait.first(), (Tile {{0, 0, 54, 96}, 27 * 40 / strip}));
    EXPECT_EQ(portrait.last().rect, QRectF(540, 0, 54, 96));
    EXPECT_DOUBLE_EQ(portrait.last().time, 567 * 40 / strip);

    const QList<Tile> landscape = stripTiles({strip, 96}, 16.0 / 9, 40);
    EXPECT_EQ(landscape.size(), 4);
    EXPECT_EQ(landscape.last().time, 40) << "past the file's end is its end";

    EXPECT_EQ(stripTiles({strip, 96}, 0.01, 40).first().rect.width(), 12) << "never narrower than 12";
    EXPECT_EQ(stripTiles({strip, 96}, 9.0 / 16, 0).last().time, 0) << "a file of no duration";
    EXPECT_TRUE(stripTiles({0, 96}, 9.0 / 16, 40).isEmpty()) << "a strip of no width";
    EXPECT_EQ(stripTiles({5, 96}, 9.0 / 16, 40).size(), 1);
}

TEST(RangeGeometry, everyTwoPixelColumnGetsABarOfItsLoudestPeakSilenceIncluded)
{
    // 40 s at 50 peaks a second: full level for the first 20 s, silence after.
    QList<float> peaks(2000, 0.0f);
    std::fill(peaks.begin(), peaks.begin() + 1000, 1.0f);
    const QList<QRectF> bars = waveformBars({strip, 72}, 40, peaks);
    ASSERT_EQ(bars.size(), 288);
    for (qsizetype i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].x(), 2.0 * i);
        EXPECT_EQ(bars[i].width(), 1.4);
        EXPECT_GE(bars[i].height(), 1.5) << i;
        EXPECT_DOUBLE_EQ(bars[i].center().y(), 36) << i;
    }
    EXPECT_EQ(bars.first().height(), 64) << "the strip's height less 8";
    EXPECT_EQ(bars.last().height(), 1.5);

    // One spike shows in the one column over it, however many peaks a column spans.
    QList<float> spiked(2000, 0.0f);
    spiked[1234] = 0.5f;
    const QList<QRectF> spikedBars = waveformBars({strip, 72}, 40, spiked);
    const qsizetype column = qsizetype(1234 / (2000.0 / 288));
    for (qsizetype i = 0; i < spikedBars.size(); ++i)
        EXPECT_EQ(spikedBars[i].height(), i == column ? 32 : 1.5) << i;
}

TEST(RangeGeometry, waveformsOfOddLengthsAndSizes)
{
    EXPECT_TRUE(waveformBars({strip, 72}, 40, {}).isEmpty()) << "no peaks";
    EXPECT_TRUE(waveformBars({0, 72}, 40, {0.5f}).isEmpty()) << "no width";
    // Fewer peaks than the duration promises: the columns past them are silent.
    const QList<QRectF> cutShort = waveformBars({strip, 72}, 40, QList<float>(100, 1.0f));
    EXPECT_EQ(cutShort.first().height(), 64);
    EXPECT_EQ(cutShort.last().height(), 1.5);
    // Ten hours: 6,250 peaks a column, the last one at the strip's end.
    QList<float> tenHours(36000 * 50, 0.0f);
    tenHours.last() = 1.0f;
    const QList<QRectF> tenHourBars = waveformBars({strip, 72}, 36000, tenHours);
    EXPECT_EQ(tenHourBars.last().height(), 64);
    EXPECT_EQ(tenHourBars[tenHourBars.size() - 2].height(), 1.5);
    // A file with no duration asks for the first peak in every column.
    EXPECT_EQ(waveformBars({strip, 72}, 0, {1.0f}).last().height(), 64);
    // A huge duration never turns into an index past the peaks.
    EXPECT_EQ(waveformBars({strip, 72}, 1e300, {1.0f}).last().height(), 1.5);
}

} // namespace
