#pragma once

// The posters and wave inside clip boxes, drawn from one bitmap per clip. Drawing each clip's tiles
// under its rounded outline costs a path clip and a scaled picture per tile on every paint; at a
// fitted scale that is thousands of each. A clip's strip is drawn once, with the rounding in it,
// and blitted on every later paint until the tiles or bars it shows change.
//
// Invariants
// - A strip covers the stretch of its box that the tiles and bars span within the stretch the
//   paint keeps to (one of the clip's stretches in sight, ClipLayers::uncovered), and is kept
//   under the clip's id and that stretch's place with the record's `mediaGeneration`, the box's
//   size, the radius and the device pixel ratio; any difference draws it again. A clip without
//   tiles or bars there, or less than a device pixel wide, draws nothing.
// - Strips lie on whole device pixels from the box's left edge, as the rounded bodies do, so the
//   posters and the body beneath meet without a seam at any scroll. The rounded ends are cut out
//   with pictures of them made once for each radius, height and ratio: a path fill for every
//   strip cost more than the strip's pictures when thousands of clips show a sliver each.
// - Memory is bounded at every moment, in the middle of a paint too: the strips together take at
//   most `memoryBound` bytes. A strip about to pass it makes room by forgetting the least recently
//   drawn, those of the paint under way as well; they are drawn again when next needed.
// - Strips of clips that left the scene go at once (keepOnly), so a closed project leaves none.
//
// Threads: main thread only.

#include "model/json/IDKey.h"
#include "timeline/scene/SceneRecords.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QRectF>
#include <QUuid>

class QPainter;

class ClipStrips
{
public:
    static constexpr qsizetype memoryBound = qsizetype(48) << 20;

    // Draws the clip's posters and wave that lie in `within` (the box's coordinates), its stretch
    // in sight number `stretch`, into its box `frame` (in the painter's coordinates), rounded by
    // `radius`, at `opacity`.
    void draw(QPainter &painter, const QUuid &id, const timeline::ClipLayers &clip, const QRectF &frame,
              double radius, double opacity, const timeline::VisibleSpan &within = {}, int stretch = 0);
    // Forgets the strips of clips without a record in `records`.
    void keepOnly(const IDHash<timeline::ClipLayers> &records);
    qsizetype count() const { return m_strips.size(); }
    // Whether a strip of the clip's `stretch` is kept.
    bool holds(const QUuid &id, int stretch = 0) const { return m_strips.contains({id, stretch}); }
    // The bytes of every strip kept.
    qsizetype bytes() const { return m_bytes; }

private:
    struct Key
    {
        quint64 generation = 0;
        double boxWidth = 0; // the box in whole device pixels
        double boxHeight = 0;
        double left = 0; // the strip's stretch of the box, in whole device pixels
        double right = 0;
        int radius = 0; // in hundredths of a point
        int scale = 0; // the device pixel ratio in hundredths

        bool operator==(const Key &) const = default;
    };
    struct Place
    {
        IDKey clip;
        int stretch = 0;

        bool operator==(const Place &) const = default;
    };
    friend size_t qHash(const Place &place, size_t seed)
    {
        return qHashMulti(seed, place.clip, place.stretch);
    }
    struct Strip
    {
        Key key;
        QImage image;
        quint64 use = 0; // the higher, the more recently drawn
    };

    // The cut-outs of a box's rounded ends, the left one and the right, in device pixels: opaque
    // where the body is not. Made once for each radius, height and pixel ratio.
    struct Ends
    {
        QImage left;
        QImage right;
    };
    struct EndsKey
    {
        int radius = 0;
        int height = 0;
        int scale = 0;

        bool operator==(const EndsKey &) const = default;
    };
    friend size_t qHash(const EndsKey &key, size_t seed)
    {
        return qHashMulti(seed, key.radius, key.height, key.scale);
    }

    QImage render(const timeline::ClipLayers &clip, const Key &key);
    const Ends &ends(const Key &key);
    // Forgets the least recently drawn strips until `bytes` more fit within the bound.
    void makeRoom(qsizetype bytes);
    void forget(const Place &place);

    QHash<Place, Strip> m_strips;
    // The strips' places by their `use`, least recent first.
    QMap<quint64, Place> m_byUse;
    quint64 m_lastUse = 0;
    qsizetype m_bytes = 0;
    QHash<EndsKey, Ends> m_ends;
};
