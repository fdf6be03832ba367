/*
 * Maps scale by logarithm and volume one to one; only the way back from a position snaps to 1.
 */
#include "SliderMaps.h"

#include <cmath>

namespace ScaleSlider {

double toSlider(double scale)
{
    return std::log2(scale);
}

double fromSlider(double position)
{
    const double scale = std::exp2(position);
    // Position 0.05 gives about 1.035 and snaps; 0.06 gives about 1.042 and stays.
    return std::abs(scale - 1) < 0.04 ? 1.0 : scale;
}

} // namespace ScaleSlider

namespace VolumeSlider {

double toSlider(double volume)
{
    return volume;
}

double fromSlider(double position)
{
    return std::abs(position - 1) < 0.05 ? 1.0 : position;
}

} // namespace VolumeSlider
