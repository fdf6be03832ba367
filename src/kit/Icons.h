#pragma once

// The one way to draw a symbol. The views name symbols as the designs do ("film",
// "xmark.circle.fill"); the table in platform/desktop/SymbolNames.h gives each its icon file, drawn here in
// one colour at a size in points and a device pixel ratio. Drawn images are kept process-wide by
// symbol, size, colour and ratio, so the many rows and headers that show one symbol share a bitmap
// and a repaint never reads an SVG file again.
//
// Threads: main thread (it needs a QGuiApplication). Failure: a symbol the table does not know, or
// whose icon file is missing from every resource folder or is no drawable SVG, gives a null image
// or pixmap and an empty icon; callers draw without it.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QStringList>
#include <QStringView>

namespace kit::Icons {

// The symbol in a box of `points`, its shape filled with `tint`, at `scale` pixels per point.
QImage image(QStringView symbol, QSizeF points, const QColor &tint, double scale);
// The same in a square of `points`, as a pixmap of that device pixel ratio.
QPixmap pixmap(QStringView symbol, double points, const QColor &tint, double scale);
// The same for buttons and menus, at the application's device pixel ratio.
QIcon icon(QStringView symbol, double points, const QColor &tint);

// The symbol's shape in white, looking for its file in the "Icons" subfolders of `folders`; not
// kept. For drawing over colours of one's own by composition.
QImage shape(QStringView symbol, QSizeF points, double scale, const QStringList &folders);
QImage shape(QStringView symbol, QSizeF points, double scale);

// The program's mark, as the welcome window and the application icon show it: the film symbol on
// a rounded square of the accent's gradient, `points` wide.
QPixmap appMark(int points, double scale);

} // namespace kit::Icons
