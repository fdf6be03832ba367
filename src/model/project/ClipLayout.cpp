/*
 * Works out a clip's timing and kind from its stored fields, and makes new slots and texts.
 */
#include "model/project/Clip.h"
#include "model/project/TimelineTolerances.h"

double Clip::length() const
{
    return sourceEnd - sourceStart;
}

double Clip::end() const
{
    return timelineStart + length();
}

bool Clip::covers(double time) const
{
    return timelineStart <= time && time < end();
}

bool Clip::splitsAt(double time) const
{
    // A time before the clip gives a negative offset and fails the first test; one past its end
    // fails the second.
    const double offset = time - timelineStart;
    return offset >= kShortestPiece && length() - offset >= kShortestPiece;
}

bool Clip::isPlaceholder() const
{
    // The name decides, not the asset id, so clearing it turns a slot into an ordinary clip.
    return placeholderName.has_value();
}

bool Clip::isText() const
{
    return text.has_value();
}

Clip Clip::newPlaceholder(const QString &name, double length)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = placeholderAssetID;
    // Both starts stay at their default 0, so the source end is the length.
    clip.sourceEnd = length;
    clip.placeholderName = name;
    return clip;
}

Clip Clip::newText(const TextOverlay &overlay, double length)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = textAssetID;
    clip.sourceEnd = length;
    clip.text = overlay;
    return clip;
}
