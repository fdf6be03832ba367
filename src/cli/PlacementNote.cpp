/*
 * Tells the user when a clip landed more than 0.01 s from the wanted time.
 */
#include "Toolbox.h"

#include "model/text/TimeFormat.h"

#include <cmath>

std::optional<QString> Toolbox::placementNote(const Clip &clip, double wanted)
{
    const double distance = std::abs(clip.timelineStart - wanted);
    // Negated so that a NaN distance gives no note either.
    if (!(distance > 0.01))
        return std::nullopt;
    return QStringLiteral("Placed at ") + TimeFormat::timecode(clip.timelineStart, true)
        + QStringLiteral(", the nearest spot to ") + TimeFormat::timecode(wanted, true)
        + QStringLiteral(" that fits.");
}
