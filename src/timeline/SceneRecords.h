#pragma once

// The retained scene of the timeline: one record per drawn thing, kept between layout passes by
// the id of its track, clip or caption bar and changed in place, so that an unchanged clip costs
// nothing on the next pass and a moved one can be animated from where it was.
//
// Every record holds its final values: a frame (position and size, top-left anchored) in its
// parent's coordinates, opacity, hidden flag, colours and a bitmap with the key of what it shows.
// Containers (rows, clips, bars) lie in content coordinates; their parts in the container's.
// Painting draws these records and nothing else.

#include "BadgeRenderer.h"
#include "model/Track.h"

#include <QColor>
#include <QRectF>
#include <QString>

namespace timeline {

struct Layer
{
    QRectF frame;
    double opacity = 1;
    bool hidden = false;
    QColor background; // invalid: nothing filled
    QColor borderColor;
    double borderWidth = 0;
    double cornerRadius = 0;
    Badge contents; // a null image: nothing drawn
};

// A clip's parts, drawn from the bottom up in the order of the fields after the container.
struct ClipLayers
{
    Layer container;
    Layer nameLabel;
    Layer volumeLine;
    Layer badge;
    Layer border;
    Layer leftHandle;
    Layer rightHandle;
    QString nameKey;
    QString badgeKey;
    bool hasLevelLine = false;
    TrackKind kind = TrackKind::video;
};

struct CaptionLayers
{
    Layer container;
    Layer label;
    Layer border;
    QString labelKey;
};

} // namespace timeline
