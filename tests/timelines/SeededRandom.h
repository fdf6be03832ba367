#pragma once

// The one source of chance of a generated project: a 64-bit Mersenne twister from the seed, with
// draws of our own so that a seed gives the same project with any standard library. Identifiers
// come from it too, so that the order of hashed values is the seed's as well.

#include <QList>
#include <QUuid>

#include <cstdint>
#include <random>

class SeededRandom
{
public:
    explicit SeededRandom(uint64_t seed)
        : m_engine(seed)
    {
    }

    // Uniform in [low, high).
    double real(double low, double high) { return low + (high - low) * double(m_engine() >> 11) * 0x1.0p-53; }
    // Uniform in [low, high].
    int integer(int low, int high) { return low + int(m_engine() % uint64_t(high - low + 1)); }
    bool chance(double probability) { return real(0, 1) < probability; }
    // A time in [low, high) on the grid of `step` seconds.
    double onGrid(double low, double high, double step);
    template<class T> const T &pick(const QList<T> &from)
    {
        return from.at(integer(0, int(from.size()) - 1));
    }
    QUuid uuid();

private:
    std::mt19937_64 m_engine;
};
