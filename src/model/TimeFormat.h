#pragma once

#include <QString>

// Time texts. Negative times and NaN count as 0; parts are cut, never rounded.
namespace TimeFormat {

// "m:ss", or "m:ss.hh" with hundredths when `fractional`.
QString timecode(double seconds, bool fractional = false);

} // namespace TimeFormat

// "m:ss.t" with tenths, as caption lists show it.
QString formatTimecode(double seconds);
