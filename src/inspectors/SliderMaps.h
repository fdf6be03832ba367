#pragma once

// The inspector sliders' mappings between model values and slider positions, with their snap
// bands. The sliders neither clamp nor snap themselves: the mapping back from a position does.

namespace ScaleSlider {

// Positions are base-2 exponents, so equal movements multiply the scale by equal factors; the ends
// are the editor's scale limits, 5% and 800%.
inline constexpr double lower = -4.321928094887363;
inline constexpr double upper = 3;

double toSlider(double scale);
// 2 to the position, or exactly 1 inside 0.96 < s < 1.04.
double fromSlider(double position);

} // namespace ScaleSlider

namespace VolumeSlider {

inline constexpr double lower = 0;
inline constexpr double upper = 1.5;

double toSlider(double volume);
// The position, or exactly 1 inside 0.95 < x < 1.05.
double fromSlider(double position);

} // namespace VolumeSlider
