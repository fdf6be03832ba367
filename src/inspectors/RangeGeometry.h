#pragma once

// The range sheet's geometry: where the bright window over a file's strip stands, how a press and a
// drag move the piece it shows, and where the strip's picture tiles, its waveform bars and the two
// frame tiles go. Pure functions of sizes, times and pointer positions; the sheet's widgets only
// feed them and draw what they answer.
//
// Units: x and widths are device-independent pixels from the strip's leading edge, times are
// seconds of the file. D is the file's duration, L the piece's length and W the strip's width.
//
// Invariants: every answer is finite for finite inputs, also for a file of no duration, a strip of
// no width and a piece longer than its file; a start that a drag answers lies within 0 … slack.
//
// Threads: none of their own; any thread.

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace RangeGeometry {

// A piece of a file: the file's duration D and the piece's length L.
struct Span
{
    double duration = 0;
    double length = 0;

    // How far the piece can slide: max(0, D − L).
    double slack() const;
};

struct Window
{
    double x = 0;
    double width = 0;

    bool operator==(const Window &) const = default;
};

// The window over the piece starting at `start`: W × L / D wide but never narrower than 6, at
// W × start / D; the whole strip for a file of no duration.
Window window(double stripWidth, double start, Span span);

// Whether a drag moves anything: a file with a duration, room to slide and a strip with a width.
bool canDrag(double stripWidth, Span span);
// The first change of a drag pressed at `pressX`: the start the drag measures from. A press on the
// window keeps `start`; elsewhere the window jumps to be centred on the press.
double dragOrigin(double pressX, double stripWidth, double start, Span span);
// The start after the pointer moved `translation` from where the drag began, kept within 0 … slack.
double dragged(double origin, double translation, double stripWidth, Span span);

// The picture's width over its height from its displayed size: 16/9 when the height is not above 0.
double pictureAspect(QSizeF displaySize);
// The aspect of a file whose loaded form is missing.
constexpr double missingAspect = 9.0 / 16.0;

// A frame tile's picture box for the aspect A: A × 130 by 130 for a portrait picture, 130 square,
// and 208 by 130 / A for a landscape one.
QSizeF frameBox(double aspect);
// The time the "Last frame" tile shows: a twentieth of a second before the piece ends, never
// before its start.
double lastFrameTime(double start, double length);
// The file time a frame tile asks for: t held within 0 … D.
double frameLookupTime(double time, double duration);

// One picture of the strip: its rectangle, cut by nothing yet, and the file time under its centre.
struct Tile
{
    QRectF rect;
    double time = 0;

    bool operator==(const Tile &) const = default;
};
// The picture tiles filling a strip of `size`, each H × A wide (at least 12) and H high; none when
// the strip has no width.
QList<Tile> stripTiles(QSizeF size, double aspect, double duration);

// The waveform's bars, one every 2 pixels across the strip, each 1.4 wide and centred on the
// middle, as high as the loudest peak under its column (at least 1.5, silence included); none
// without peaks or width. `peaks` hold 50 values a second of the file, each 0 … 1.
QList<QRectF> waveformBars(QSizeF size, double duration, const QList<float> &peaks);

} // namespace RangeGeometry
