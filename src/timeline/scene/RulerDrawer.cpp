/*
 * Works out the ticks that fall in the view from its scroll and scale, then paints them with their
 * labels into a bitmap. marks() does the arithmetic alone, in points, and draw() adds fonts,
 * colours and the backing scale.
 */
#include "timeline/scene/RulerDrawer.h"

#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "model/text/TimeFormat.h"
#include "timeline/scene/Viewport.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace timeline {

namespace {

// From a major tick to its label: past the playhead's head standing on the tick, and 3 points more.
constexpr double labelOffset = playheadHeadHalfWidth + 3;

} // namespace

QList<RulerDrawer::Mark> RulerDrawer::marks(double width) const
{
    const Viewport::RulerStep step = Viewport::rulerStep(pixelsPerSecond);
    const double minor = step.major / step.subdivisions;
    // Rounds down to the tick at or before the left edge, and the clamp keeps ticks from starting
    // before time 0. With scroll 416, scale 80 and a minor step of 0.5, the edge is at 5 s and the
    // first index is 10.
    const auto first = qint64(std::floor(std::max((scrollX - leftPad) / pixelsPerSecond, 0.0) / minor));
    const auto last = qint64(std::ceil((width + scrollX - leftPad) / pixelsPerSecond / minor));
    QList<Mark> marks;
    for (qint64 i = first; i <= last; ++i) {
        // Multiplying the index, rather than adding the step up, keeps rounding errors from
        // growing, and the whole index decides exactly which ticks are major.
        const double time = minor * double(i);
        const bool major = i % step.subdivisions == 0;
        marks.append({leftPad + time * pixelsPerSecond - scrollX, major,
                      major ? TimeFormat::timecode(time, step.major < 1) : QString()});
    }
    return marks;
}

QImage RulerDrawer::draw(double width, double height, double scale) const
{
    const QSize pixels(int(width * scale), int(height * scale));
    // Checked after the conversion to whole pixels, so a strip thinner than one pixel also returns
    // a null image before any painter is opened on it.
    if (pixels.isEmpty())
        return {};
    static const QFont font = kit::monoDigits(kit::TextRole::caption, kit::Weight::medium);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // From here the painter works in points, and Qt scales to pixels.
    image.setDevicePixelRatio(scale);
    image.fill(kit::colour(kit::Colour::canvas));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(kit::colour(kit::Colour::textSecondary));
    const QColor tick = kit::colour(kit::Colour::bright, 0.28);
    const double ascent = QFontMetricsF(font).ascent();
    for (const Mark &mark : marks(width)) {
        const double tall = mark.major ? 8 : 4;
        painter.fillRect(QRectF(mark.x - 0.5, height - tall, 1, tall), tick);
        if (mark.major)
            painter.drawText(QPointF(mark.x + labelOffset, 3 + ascent), mark.label);
    }
    return image;
}

} // namespace timeline
