#pragma once

// A symbol of the views' table drawn in one colour, kept process-wide by everything that shapes it,
// so the many headers and toggles that show the same symbol share one bitmap and a repaint never
// reads an SVG file again.
//
// Threads: main thread (it needs a QGuiApplication). Failure: a symbol without an icon gives a null
// image, which callers skip.

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QStringView>

namespace timeline {

// `symbol` in a box of `points` at `scale` pixels per point, its shape filled with `colour`.
QImage tintedSymbol(QStringView symbol, QSizeF points, const QColor &colour, double scale);

} // namespace timeline
