/*
 * Converts a stored colour to a QColor channel by channel.
 */
#include "DocumentColour.h"

#include <algorithm>
#include <cmath>

namespace kit {

QColor documentColour(const RGBAColor &colour)
{
    // The finite test comes first because clamp would let a NaN through; an infinity also becomes
    // 0, not 1.
    const auto unit = [](double v) { return float(std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0); };
    return QColor::fromRgbF(unit(colour.red), unit(colour.green), unit(colour.blue), unit(colour.alpha));
}

} // namespace kit
