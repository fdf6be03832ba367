/*
 * Builds clips and tracks in memory with fresh random ids, a placeholder being a clip on the
 * shared placeholder asset id.
 */
#pragma once

#include "model/Project.h"

// Small makers of tracks and clips for composition tests.
namespace timeline {

inline Clip clip(const QUuid &assetID, double start, double length, double sourceStart = 0)
{
    Clip made;
    made.id = QUuid::createUuid();
    made.assetID = assetID;
    made.timelineStart = start;
    made.sourceStart = sourceStart;
    // Length is stored through the source range: length 2 from sourceStart 3 gives sourceEnd 5.
    made.sourceEnd = sourceStart + length;
    return made;
}

inline Clip placeholder(double start, double length)
{
    Clip made = clip(Clip::placeholderAssetID, start, length);
    made.placeholderName = QStringLiteral("Hook");
    return made;
}

inline Track track(TrackKind kind, QList<Clip> clips)
{
    Track made;
    made.id = QUuid::createUuid();
    made.kind = kind;
    made.clips = std::move(clips);
    return made;
}

} // namespace timeline
