#pragma once

// Whether two pictures of one moment show the same layers at the same places. Both are reduced to
// a coarse grid of cells (averaged, so codec noise and text edges wash out) and compared cell by
// cell: the worst cell's difference, in 8-bit levels of the worst channel, must stay within the
// tolerance. Regions the caller names (fractions of the picture) are left out, for what is drawn
// differently on purpose in one of them.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace PictureMatch {

// Cells along the shorter side; the other side keeps the picture's shape.
inline constexpr int kCells = 18;

struct Difference
{
    int worst = 0;
    // The worst cell's centre, in fractions of the picture.
    QPointF at;
};

Difference difference(const QImage &first, const QImage &second, const QList<QRectF> &leftOut = {});
// Nothing when they match within `tolerance`; else a sentence naming the worst cell.
std::optional<QString> mismatch(const QImage &first, const QImage &second, int tolerance,
                                const QList<QRectF> &leftOut = {});

} // namespace PictureMatch
