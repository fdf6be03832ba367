#pragma once

// Percentages as the panes show them: a fraction times 100, rounded to the nearest whole number
// with halves away from zero. A volume is worked out in single precision, as the model stores it,
// so that a gain of 0.29f reads 29% and not 28%.

#include <QString>

qint64 percentOf(double fraction);
qint64 percentOf(float gain);
// "13%".
QString percentText(double fraction);
QString percentText(float gain);
