/*
 * Converts between seconds of a file and pixels of its strip through the ratio of duration to
 * strip width. window() gives the piece its place, dragOrigin() tests a press against that same
 * window to fix where a drag measures from, and dragged() adds the pointer's whole movement to
 * that fixed origin. The tiles and waveform bars use the same ratio to find the time or the peaks
 * under a pixel. No state is kept between calls, so the caller has to hold on to the origin during
 * a drag.
 */
#include "RangeGeometry.h"

#include <algorithm>
#include <cmath>

namespace RangeGeometry {

namespace {

constexpr double narrowestWindow = 6;
constexpr double frameSide = 130;
constexpr double landscapeWidening = 1.6;
constexpr double lastFrameLead = 0.05;
constexpr double narrowestTile = 12;
constexpr double peaksPerSecond = 50;
constexpr double columnStep = 2;
constexpr double barWidth = 1.4;
constexpr double lowestBar = 1.5;
constexpr double barInset = 8;

// The peak index under x, held below `count` before it becomes an integer, so that a long file
// in a narrow strip never overflows one.
qsizetype peakIndex(double x, double stripWidth, double duration, qsizetype count)
{
    // On a strip 200 wide for 10 s, x = 2 lies at 0.1 s and gives index 5.
    const double index = std::trunc(x / stripWidth * duration * peaksPerSecond);
    return index < double(count) ? qsizetype(std::max(index, 0.0)) : count;
}

// The loudest peak of the column from x, or 0 past the last peak.
double columnValue(double x, double stripWidth, double duration, const QList<float> &peaks)
{
    const qsizetype first = peakIndex(x, stripWidth, duration, peaks.size());
    if (first >= peaks.size())
        return 0;
    const qsizetype past = peakIndex(x + columnStep, stripWidth, duration, peaks.size());
    // Reads at least one peak: 1 s over 200 pixels leaves half a peak per column, so neighbouring
    // columns can share one.
    const qsizetype end = std::min(std::max(first + 1, past), peaks.size());
    double value = 0;
    for (qsizetype i = first; i < end; ++i)
        value = std::max(value, double(peaks[i]));
    return value;
}

} // namespace

double Span::slack() const
{
    return std::max(0.0, duration - length);
}

Window window(double stripWidth, double start, Span span)
{
    // Written as a negation so that a NaN duration takes this branch too.
    if (!(span.duration > 0))
        return {0, stripWidth};
    return {stripWidth * start / span.duration,
            std::max(stripWidth * span.length / span.duration, narrowestWindow)};
}

bool canDrag(double stripWidth, Span span)
{
    return span.duration > 0 && span.slack() > 0 && stripWidth > 0;
}

double dragOrigin(double pressX, double stripWidth, double start, Span span)
{
    // The minimum width counts here, so a press on a window widened to 6 pixels still grabs it
    // without a jump.
    const Window shown = window(stripWidth, start, span);
    if (pressX >= shown.x && pressX <= shown.x + shown.width)
        return start;
    // With D = 100, L = 20 and W = 200, a press at 150 starts at 75 − 10 = 65, and one at 195 is
    // held at the slack of 80.
    return std::min(span.slack(), std::max(0.0, span.duration * pressX / stripWidth - span.length / 2));
}

double dragged(double origin, double translation, double stripWidth, Span span)
{
    // The 0.0 has to stay the first argument: std::max then answers 0 when 0 / 0 makes the sum
    // NaN.
    return std::min(span.slack(), std::max(0.0, origin + span.duration * translation / stripWidth));
}

double pictureAspect(QSizeF displaySize)
{
    if (!(displaySize.height() > 0))
        return 16.0 / 9.0;
    return displaySize.width() / displaySize.height();
}

QSizeF frameBox(double aspect)
{
    // An aspect of 16/9 gives 208 by 73.125, and 9/16 gives 73.125 by 130.
    const double width = (aspect > 1 ? landscapeWidening : 1) * (aspect < 1 ? aspect * frameSide : frameSide);
    return {width, std::min(1 / aspect, 1.0) * frameSide};
}

double lastFrameTime(double start, double length)
{
    return std::max(start, start + length - lastFrameLead);
}

double frameLookupTime(double time, double duration)
{
    return std::min(std::max(time, 0.0), duration);
}

QList<Tile> stripTiles(QSizeF size, double aspect, double duration)
{
    const double stripWidth = size.width();
    if (!(stripWidth > 0))
        return {};
    const double tileWidth = std::max(size.height() * aspect, narrowestTile);
    // Rounded up so the tiles cover the whole strip; the last one may reach past its end.
    const int count = std::max(int(std::ceil(stripWidth / tileWidth)), 1);
    QList<Tile> tiles;
    tiles.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double x = tileWidth * i;
        // The centre of the last tile can lie beyond the strip, so its time is capped at the
        // file's end.
        const double time = std::min((x + tileWidth / 2) * duration / stripWidth, duration);
        tiles.append({QRectF(x, 0, tileWidth, size.height()), time});
    }
    return tiles;
}

QList<QRectF> waveformBars(QSizeF size, double duration, const QList<float> &peaks)
{
    const double stripWidth = size.width();
    if (peaks.isEmpty() || !(stripWidth > 0))
        return {};
    QList<QRectF> bars;
    bars.reserve(qsizetype(std::ceil(stripWidth / columnStep)));
    for (double x = 0; x < stripWidth; x += columnStep) {
        const double value = columnValue(x, stripWidth, duration, peaks);
        // A full peak in a strip 48 high gives a bar of 40, leaving 4 pixels above and below.
        const double height = std::max((size.height() - barInset) * value, lowestBar);
        bars.append(QRectF(x, size.height() / 2 - height / 2, barWidth, height));
    }
    return bars;
}

} // namespace RangeGeometry
