#pragma once

#include <QString>

// Time texts. Negative times and NaN count as 0. Parts are cut, never rounded, from the time as
// written in decimals (1.2 reads 0:01.20), so each form is the start of the longer one.
namespace TimeFormat {

// "m:ss", or "m:ss.hh" with hundredths when `fractional`.
QString timecode(double seconds, bool fractional = false);

} // namespace TimeFormat

// "m:ss.t" with tenths, as caption lists show it.
QString formatTimecode(double seconds);
