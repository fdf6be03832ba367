#pragma once

// The time ruler: the 26-point strip at the top of the timeline with minor ticks, labelled major
// ticks and timecodes, for the view's scroll and scale. Only the visible ticks are made; nothing
// is drawn before time 0. The view keeps the drawn strip as a bitmap and asks for a new one only
// when the scroll, scale, width or backing scale changes. Main thread (fonts).

#include <QImage>
#include <QList>
#include <QString>

namespace timeline {

// The playhead's head stands on the ruler's tick band, under the labels: it reaches this far either
// side of its time and this high up from the ruler's foot. Each label starts clear of the head
// standing on its tick, so the time the playhead rests on stays readable.
inline constexpr double playheadHeadHalfWidth = 5;
inline constexpr double playheadHeadHeight = 12;

class RulerDrawer
{
public:
    struct Mark
    {
        double x = 0; // in the view
        bool major = false;
        QString label; // major marks only
    };

    double scrollX = 0;
    double pixelsPerSecond = 80; // expected within the view's zoom range
    double leftPad = 16;

    QList<Mark> marks(double width) const;
    // The strip `width` × `height` points at `scale` pixels a point; null when it has no area.
    QImage draw(double width, double height, double scale) const;
};

} // namespace timeline
