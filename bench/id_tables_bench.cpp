// Fills and empties tables of 1,000 and 5,000 ids, crafted so that Qt's qHash(QUuid) gives them
// all one value or drawn at random, keyed by QUuid and by IDKey: the crafted ids cost the QUuid
// table time that grows with the square of their number, and the IDKey table no more than random
// ones.

#include "model/json/IDKey.h"

#include "BestTime.h"
#include "SmokeRun.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <cstdio>

namespace {

// "%08X-0000-4000-8000-%012X" with one number in both places.
QList<QUuid> craftedIDs(int count)
{
    QList<QUuid> ids;
    for (int n = 1; n <= count; ++n)
        ids.append(QUuid::fromString(QStringLiteral("%1-0000-4000-8000-%2")
                                         .arg(n, 8, 16, QLatin1Char('0'))
                                         .arg(n, 12, 16, QLatin1Char('0'))));
    return ids;
}

QList<QUuid> randomIDs(int count)
{
    QList<QUuid> ids;
    for (int n = 0; n < count; ++n)
        ids.append(QUuid::createUuid());
    return ids;
}

// Inserts every id, looks each up and removes each, as a layout pass that rebuilds its records does.
template<class Key> double fillAndEmpty(const QList<QUuid> &ids)
{
    return bestSeconds(1, [&] {
        QHash<Key, int> table;
        for (qsizetype i = 0; i < ids.size(); ++i)
            table.insert(ids[i], int(i));
        for (const QUuid &id : ids)
            table.remove(id);
    });
}

} // namespace

int main()
{
    std::printf("%8s %14s %14s %14s %14s\n", "ids", "QUuid random", "QUuid crafted", "IDKey random",
                "IDKey crafted");
    const QList<int> counts = smokeOr(QList<int> {200}, QList<int> {1000, 5000});
    for (const int count : counts) {
        const QList<QUuid> crafted = craftedIDs(count);
        const QList<QUuid> random = randomIDs(count);
        std::printf("%8d %12.4f s %12.4f s %12.4f s %12.4f s\n", count, fillAndEmpty<QUuid>(random),
                    fillAndEmpty<QUuid>(crafted), fillAndEmpty<IDKey>(random), fillAndEmpty<IDKey>(crafted));
    }
    return 0;
}
