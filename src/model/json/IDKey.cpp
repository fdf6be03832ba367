/*
 * Hashes an id's raw bytes under a random key drawn once per process, at the first hash.
 */
#include "model/json/IDKey.h"

#include <QRandomGenerator>

// Padding bytes could differ between equal ids and so split their hashes.
static_assert(sizeof(QUuid) == 16, "a QUuid is its 16 bytes and nothing else");

size_t qHash(const IDKey &key, size_t seed) noexcept
{
    static const size_t processKey = static_cast<size_t>(QRandomGenerator::system()->generate64());
    const QUuid &id = key;
    return qHashBits(&id, sizeof id, seed ^ processKey);
}
