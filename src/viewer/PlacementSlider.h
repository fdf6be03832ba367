#pragma once

// The caption placement controls' arithmetic: the bottom offset's slider range and its percent text.

#include <QString>

namespace PlacementSlider {

inline constexpr double minimum = 0.02, maximum = 0.45;
// QSlider counts in whole steps; this many over the range makes it as good as continuous.
inline constexpr int steps = 4300;

// The slider step that shows `offset`, clamped into the range; an offset that is not finite
// shows at the bottom of the range.
int step(double offset);
double offset(int step);
// The offset as a whole percentage, halves away from zero: 0.125 gives "13%"; an offset that is
// not finite gives "–%".
QString percentText(double offset);

} // namespace PlacementSlider
