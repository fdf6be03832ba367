#pragma once

// The inspector sliders' mappings between model values and slider positions, with their snap
// bands. The sliders neither clamp nor snap themselves: the mapping back from a position does.
// Their ends are the model's ranges.

#include "model/project/ClipTransform.h"
#include "model/project/Levels.h"

#include <cmath>

namespace ScaleSlider {

// Positions are base-2 exponents, so equal movements multiply the scale by equal factors; the ends
// are the framing's scale limits, 5% and 800%.
inline const double lower = std::log2(ClipTransform::minScale);
inline const double upper = std::log2(ClipTransform::maxScale);

double toSlider(double scale);
// 2 to the position, or exactly 1 inside 0.96 < s < 1.04.
double fromSlider(double position);

} // namespace ScaleSlider

namespace VolumeSlider {

// One slider serves a clip's level and a track's.
static_assert(kMaxClipVolume == kMaxTrackVolume);
inline constexpr double lower = 0;
inline constexpr double upper = kMaxClipVolume;

double toSlider(double volume);
// The position, or exactly 1 inside 0.95 < x < 1.05.
double fromSlider(double position);

} // namespace VolumeSlider
