#pragma once

// A symbol of the views' table (platform/SymbolNames.h) drawn as a white shape on a transparent
// bitmap, for views and badges to draw over their own colours. Needs a QGuiApplication; main thread.
//
// Failure: a symbol the table does not know, or whose icon file is missing from every resource
// folder or is not a drawable SVG, gives a null image; callers then draw without it.

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QStringList>
#include <QStringView>

// The symbol in a box of `points`, at `scale` pixels per point (its device pixel ratio).
QImage symbolImage(QStringView symbol, QSizeF points, double scale);
// The same, looking for the icon files only in the "Icons" subfolders of `resourceFolders`.
QImage symbolImage(QStringView symbol, QSizeF points, double scale, const QStringList &resourceFolders);
// The symbol's shape filled with `colour` instead of white.
QImage tintedSymbolImage(QStringView symbol, QSizeF points, const QColor &colour, double scale);
