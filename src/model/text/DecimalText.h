#pragma once

#include <QString>

// Numbers in plain-text reports: the shortest decimal that reads back as the same double, with a
// point and a zero after a whole number (0.0, 10.0, 12.5). Magnitudes that would need a long run of
// zeros take the exponent form instead (1e+20, 1e-07).
namespace DecimalText {

QString shortest(double value);

} // namespace DecimalText
