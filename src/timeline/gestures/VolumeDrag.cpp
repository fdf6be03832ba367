/*
 * Maps a vertical pointer movement to a clip volume.
 */
#include "timeline/gestures/VolumeDrag.h"

#include "model/project/Levels.h"

#include <algorithm>
#include <cmath>

namespace timeline {

float VolumeDrag::draggedVolume(float original, double startY, double y, double rowHeight)
{
    const double loudest = kMaxClipVolume;
    const double level = original > 0 ? std::min<double>(original, loudest) / loudest : 0;
    const double travel = rowHeight - 6;
    // With a travel of 100 and a level of 0.5, moving up 10 gives 1 - (-10 + 50) / 100 = 0.6 of
    // the loudest.
    const double fraction
        = std::clamp(1 - ((y - startY) + travel * (1 - level)) / std::max(travel, 1.0), 0.0, 1.0);
    const float volume = float(fraction * loudest);
    return std::abs(volume - 1) < unitySnap ? 1.0f : volume;
}

} // namespace timeline
