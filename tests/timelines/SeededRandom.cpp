/*
 * Turns raw engine draws into grid times and identifiers that repeat with the seed.
 */
#include "SeededRandom.h"

#include <cmath>

double SeededRandom::onGrid(double low, double high, double step)
{
    const int first = int(std::ceil(low / step - 1e-9));
    // The upper end is left out: 0 to 1 s in thirtieths draws 0 to 29. Where no step fits, the
    // first one at or after the low end is returned.
    const int last = std::max(first, int(std::ceil(high / step - 1e-9)) - 1);
    return integer(first, last) * step;
}

QUuid SeededRandom::uuid()
{
    const uint64_t high = m_engine(), low = m_engine();
    QUuid id(uint(high >> 32), ushort(high >> 16), ushort(high), uchar(low >> 56), uchar(low >> 48),
             uchar(low >> 40), uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8),
             uchar(low));
    // A version 4 identifier, as the editor makes them.
    id.data3 = (id.data3 & 0x0fff) | 0x4000;
    id.data4[0] = (id.data4[0] & 0x3f) | 0x80;
    return id;
}
