#pragma once

// Filled rounded rectangles drawn from bitmaps: the bodies of rows, clips and bars. Painting
// thousands of small antialiased rounded rectangles as paths costs several times their area in
// plain fills; a bitmap of each size and colour, drawn again and again, costs one blit. Shapes
// wider than a bitmap's limit are drawn as two end caps from a narrow bitmap with a plain fill
// between them.
//
// Invariants: bitmaps are made at the painter's device pixel ratio and kept under a key of pixel
// size, radius and colour; past 512 of them the cache is emptied whole. Main thread only.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>

class QPainter;

class RoundedBodies
{
public:
    void fill(QPainter &painter, const QRectF &rect, double radius, const QColor &colour);

private:
    struct Key
    {
        int width = 0;
        int height = 0;
        int radius = 0; // in hundredths of a pixel
        QRgb colour = 0;
        int scale = 0; // the device pixel ratio in hundredths

        bool operator==(const Key &) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed)
    {
        return qHashMulti(seed, key.width, key.height, key.radius, key.colour, key.scale);
    }

    const QImage &sprite(const Key &key);

    QHash<Key, QImage> m_sprites;
};
