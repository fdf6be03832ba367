/*
 * Shrinks two pictures to one small grid and finds the cell where a colour channel differs most.
 * mismatch rejects null pictures before difference, which divides by the picture's sides.
 */
#include "PictureMatch.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace PictureMatch {

namespace {

// A 270x480 picture gives 18 by 32 cells: 18 * 480 / 270 = 32.
QSize gridFor(const QImage &image)
{
    const double shorter = std::min(image.width(), image.height());
    return QSize(std::max(1, int(kCells * image.width() / shorter)),
                 std::max(1, int(kCells * image.height() / shorter)));
}

// Opaque pixels in cells: transparent ones count as black, as a picture shown on black.
QImage cells(const QImage &image, QSize grid)
{
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    {
        // The scope ends the painter before the image is read for scaling.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    return opaque.scaled(grid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A region that overlaps any part of a cell drops the whole cell, since its average already mixes
// in what the region covers.
bool leftOutAt(const QList<QRectF> &leftOut, QPointF centre, QSizeF cell)
{
    const QRectF area(centre - QPointF(cell.width() / 2, cell.height() / 2), cell);
    return std::any_of(leftOut.begin(), leftOut.end(),
                       [&](const QRectF &region) { return region.intersects(area); });
}

} // namespace

Difference difference(const QImage &first, const QImage &second, const QList<QRectF> &leftOut)
{
    // The first picture alone sets the grid and the second is stretched onto it, so their sizes
    // may differ.
    const QSize grid = gridFor(first);
    const QImage a = cells(first, grid), b = cells(second, grid);
    const QSizeF cell(1.0 / grid.width(), 1.0 / grid.height());
    Difference worst;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            const QPointF centre((x + 0.5) * cell.width(), (y + 0.5) * cell.height());
            if (leftOutAt(leftOut, centre, cell))
                continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int channel = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q))});
            // Only a larger difference replaces the worst, so the first of equal cells in row
            // order is reported, and equal pictures leave it at 0.
            if (channel > worst.worst)
                worst = {channel, centre};
        }
    }
    return worst;
}

std::optional<QString> mismatch(const QImage &first, const QImage &second, int tolerance,
                                const QList<QRectF> &leftOut)
{
    if (first.isNull() || second.isNull())
        return QStringLiteral("a picture is missing");
    const Difference found = difference(first, second, leftOut);
    if (found.worst <= tolerance)
        return std::nullopt;
    return QStringLiteral("differ by %1 levels at (%2, %3) of the picture")
        .arg(found.worst)
        .arg(found.at.x(), 0, 'f', 2)
        .arg(found.at.y(), 0, 'f', 2);
}

} // namespace PictureMatch
