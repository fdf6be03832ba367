#pragma once

// A QUuid as the key of a hash table. Ids come from outside (project files, tool arguments), and
// Qt's qHash(QUuid) folds an id's words together with XOR, its seed XORed on last: ids that repeat
// one number in two places all hash alike, and a table of n of them costs n for every lookup,
// which froze the timeline on a crafted project. IDKey hashes all 16 bytes with Qt's seeded
// byte hash (SipHash, or AES where the processor has it) under a random key of this process's
// own, so that ids chosen outside spread like random ones whatever QT_HASH_SEED says.
//
// An IDKey is a QUuid with nothing added, so it stands wherever a QUuid is expected and a QUuid
// converts to it; QHash and QSet find its qHash by argument-dependent lookup. Every table keyed by
// ids is an IDHash or an IDSet.

#include <QHash>
#include <QSet>
#include <QUuid>

class IDKey : public QUuid
{
public:
    IDKey() = default;
    // Implicit, so that a QUuid looks up, inserts and removes in an IDHash as it is.
    IDKey(const QUuid &id)
        : QUuid(id)
    {
    }

    friend size_t qHash(const IDKey &key, size_t seed) noexcept;
};

template<class T> using IDHash = QHash<IDKey, T>;
using IDSet = QSet<IDKey>;
