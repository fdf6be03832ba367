#pragma once

// The timeline's small text bitmaps: one-line labels of clips and caption bars (caption tiles),
// the hints of empty tracks (hint tiles) and the volume badges of clips. Each is drawn once at a
// backing scale and kept in one cache for the whole process under a key of everything that
// shapes it; callers show it at its size in points.
//
// Invariants: a bitmap's pixel size is its point size × scale, truncated; the cache is emptied
// whole when a caption tile is missing and more than 600 bitmaps are held (volume badges never
// empty it). No tile is wider than maxTileWidth points, however wide the caller asks for.
//
// Threads: main thread only (the cache has no lock). Needs a QGuiApplication for fonts.

#include <QImage>
#include <QSizeF>
#include <QString>

struct Badge
{
    QImage image; // its device pixel ratio is the scale it was drawn at
    QSizeF pointSize;
};

namespace BadgeRenderer {

inline constexpr qsizetype cacheBound = 600;
inline constexpr double maxTileWidth = 4096;

// White text, vertically centred, left-aligned, ending in an ellipsis when it does not fit.
Badge captionTile(const QString &text, double width, double height, double scale);
// A caption tile 16 points tall and just wide enough for the text.
Badge hintTile(const QString &text, double scale);
// A dark pill 15 points tall with a speaker symbol and "<percent>%".
Badge volumeBadge(int percent, double scale);

// The width in points the caption tiles' font needs for a text on one line.
double labelTextWidth(const QString &text);
qsizetype cacheSize();

} // namespace BadgeRenderer
