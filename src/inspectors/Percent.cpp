/*
 * Turns fractions into whole percentages without clamping, so 1.5 reads 150%; the float overloads
 * stay in float until rounded.
 */
#include "Percent.h"

#include <cmath>

qint64 percentOf(double fraction)
{
    return std::llround(fraction * 100.0);
}

qint64 percentOf(float gain)
{
    return std::llround(gain * 100.0f);
}

QString percentText(double fraction)
{
    return QString::number(percentOf(fraction)) + QLatin1Char('%');
}

QString percentText(float gain)
{
    return QString::number(percentOf(gain)) + QLatin1Char('%');
}
