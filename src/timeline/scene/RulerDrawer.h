#pragma once

// The time ruler: the 26-point strip at the top of the timeline with minor ticks, labelled major
// ticks and timecodes, for the view's scroll and scale. Only the visible ticks are made; nothing
// is drawn before time 0. The view keeps the drawn strip as a bitmap and asks for a new one only
// when the scroll, scale, width or backing scale changes. Main thread (fonts).

#include <QImage>
#include <QList>
#include <QString>

namespace timeline {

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
