// Ids as hash keys: ids crafted so that Qt's own qHash(QUuid) gives them all one value spread
// over a table's buckets like random ones, under any seed, and the tables still find them.
#include "model/json/IDKey.h"

#include <QHashSeed>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int craftedCount = 5000;
// A power of two at least as large as the count, as QHash's own tables are.
constexpr size_t buckets = 8192;

// "%08X-0000-4000-8000-%012X" with one number in both places: its halves cancel in qHash(QUuid).
QList<QUuid> craftedIDs()
{
    QList<QUuid> ids;
    for (int n = 1; n <= craftedCount; ++n)
        ids.append(QUuid::fromString(QStringLiteral("%1-0000-4000-8000-%2")
                                         .arg(n, 8, 16, QLatin1Char('0'))
                                         .arg(n, 12, 16, QLatin1Char('0'))
                                         .toUpper()));
    return ids;
}

// The most ids that share one bucket.
template<class Hash> int fullestBucket(const QList<QUuid> &ids, Hash hash)
{
    QList<int> counts(buckets, 0);
    for (const QUuid &id : ids)
        ++counts[static_cast<qsizetype>(hash(id) & (buckets - 1))];
    return *std::max_element(counts.cbegin(), counts.cend());
}

TEST(IDKeyTest, craftedIDsThatCollideInQtsHashSpreadOverTheBuckets)
{
    const QList<QUuid> ids = craftedIDs();
    ASSERT_EQ(QSet<QUuid>(ids.cbegin(), ids.cend()).size(), craftedCount);
    ASSERT_EQ(fullestBucket(ids, [](const QUuid &id) { return qHash(id, QHashSeed::globalSeed()); }),
              craftedCount)
        << "the ids no longer show what they were made to show";

    // Random keys put at most a dozen of 5,000 ids in one of 8,192 buckets; one in a million
    // tables gets more.
    for (const size_t seed : {size_t(0), size_t(1), size_t(QHashSeed::globalSeed()), ~size_t(0)})
        EXPECT_LE(fullestBucket(ids, [seed](const QUuid &id) { return qHash(IDKey(id), seed); }), 12)
            << "seed " << seed;
}

TEST(IDKeyTest, tablesKeyedByIDsFindWhatTheyHold)
{
    const QList<QUuid> ids = craftedIDs();
    IDHash<int> positions;
    for (int i = 0; i < ids.size(); ++i)
        positions.insert(ids[i], i);
    IDSet removed;
    for (int i = 0; i < ids.size(); i += 2) {
        positions.remove(ids[i]);
        removed.insert(ids[i]);
    }
    ASSERT_EQ(positions.size(), craftedCount / 2);
    for (int i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(positions.value(ids[i], -1), i % 2 ? i : -1) << i;
        EXPECT_EQ(removed.contains(ids[i]), i % 2 == 0) << i;
    }
}

} // namespace
