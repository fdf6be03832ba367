/*
 * Derives a clip's extent and kind from its stored fields: source 2 to 5 placed at 10 covers 10 up
 * to, but not including, 13.
 */
#include "Clip.h"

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

bool Clip::isPlaceholder() const
{
    return placeholderName.has_value();
}

bool Clip::isText() const
{
    return text.has_value();
}
