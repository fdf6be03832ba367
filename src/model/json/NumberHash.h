#pragma once

#include <QHashFunctions>

// Hashes a double so that 0 and -0, which compare equal, hash alike.
inline size_t numberHash(double value, size_t seed)
{
    return qHash(value == 0 ? 0.0 : value, seed);
}
