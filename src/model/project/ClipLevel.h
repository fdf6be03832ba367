#pragma once

// The loudest a clip's level goes: 150 %. Every road that sets a clip's level keeps to it, and the
// timeline draws a clip's level line and waveform over 0 to it.

#include <algorithm>
#include <cmath>

inline constexpr float kMaxClipVolume = 1.5f;

// `volume` within 0 to kMaxClipVolume; what is not a number is silence.
inline float heldLevel(float volume)
{
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, kMaxClipVolume);
}
