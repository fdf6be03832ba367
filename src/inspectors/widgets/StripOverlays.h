#pragma once

// The parts of the range strip's drawing that change only with its size: its rounded edge (the
// corners filled in the colour the strip stands on, and the faint outline inside them) and the
// window's white border over its soft shadow. Each is drawn once into an image and blended at
// every paint, which costs a few microseconds where clipping to a rounded shape and stroking the
// border anew cost several times the strip's own pictures; a change of size, colour or pixel
// ratio draws the image again.
//
// Threads: main thread (the painter's).

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

class StripOverlays
{
public:
    // The window's border and shadow over `window`, in the painter's coordinates. A window far
    // wider than the strip of `stripWidth` is drawn only as far as it shows.
    void paintWindow(QPainter &painter, QRectF window, double stripWidth, double ratio);
    // The strip's rounded corners in `background` and its outline, over a strip of `size`.
    void paintEdge(QPainter &painter, QSizeF size, const QColor &background, double ratio);

private:
    struct Cached
    {
        QImage image;
        QSizeF size;
        QColor colour;
        double ratio = 0;

        bool matches(QSizeF wanted, const QColor &wantedColour, double wantedRatio) const;
        // A transparent image of `wanted` logical pixels at `wantedRatio`, remembered as such.
        QImage &remake(QSizeF wanted, const QColor &wantedColour, double wantedRatio);
    };

    Cached m_window;
    Cached m_edge;
};
