#include "model/project/ClipList.h"
#include "fixtures/Builders.h"

#include <gtest/gtest.h>

#include <QList>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace {

bool sameClips(const ClipList &list, const QList<Clip> &expected)
{
    return list.size() == expected.size() && std::equal(list.begin(), list.end(), expected.cbegin());
}

ClipList numbered(int count)
{
    ClipList clips;
    for (int i = 0; i < count; ++i)
        clips.append(make::clip(i, 1));
    return clips;
}

std::optional<double> latestOf(const QList<Clip> &clips)
{
    std::optional<double> latest;
    for (const Clip &clip : clips)
        latest = std::max(latest.value_or(clip.end()), clip.end());
    return latest;
}

bool inStartOrder(const QList<Clip> &clips)
{
    return std::is_sorted(clips.cbegin(), clips.cend(),
                          [](const Clip &a, const Clip &b) { return a.timelineStart < b.timelineStart; });
}

std::optional<double> earliestOf(const QList<Clip> &clips)
{
    std::optional<double> earliest;
    for (const Clip &clip : clips)
        earliest = std::min(earliest.value_or(clip.end()), clip.end());
    return earliest;
}

// The run that reaches a span holds every clip that starts or ends within it, and no clip that
// does not reach it lies between one that does and the span.
void expectReachesBetween(const ClipList &list, const QList<Clip> &clips, double lower, double upper)
{
    const std::optional<ClipList::Run> run = list.reaching(lower, upper);
    ASSERT_EQ(run.has_value(), inStartOrder(clips));
    if (!run)
        return;
    ASSERT_LE(run->first, run->last);
    const auto outside = [&](const Clip &c) {
        return (c.timelineStart < lower && c.end() < lower) || (c.timelineStart > upper && c.end() > upper);
    };
    for (qsizetype i = 0; i < clips.size(); ++i)
        ASSERT_TRUE(i >= run->first && i < run->last ? true : outside(clips.at(i)))
            << "clip " << i << " of " << clips.size() << " outside " << run->first << ".." << run->last
            << " reaches " << lower << ".." << upper;
}

// Random edits against a QList doing the same, keeping a copy of every version: a later edit of one
// version never shows in another, whichever chunks they share, and iterators walk chunk borders.
// Each version's latest end and order, kept in the chunks it shares, follow its own clips: a reader that
// shared the chunks for a moment leaves ends behind that a later write in place must drop.
TEST(ClipList, EveryKeptVersionStaysAsItWasThroughRandomEdits)
{
    std::mt19937 random(20261217);
    ClipList list = numbered(300);
    QList<Clip> expected = list.toList();
    std::vector<std::pair<ClipList, QList<Clip>>> versions;
    for (int step = 0; step < 1500; ++step) {
        const auto pick
            = [&](qsizetype size) { return qsizetype(random() % quint32(std::max<qsizetype>(size, 1))); };
        switch (random() % 10) {
        case 0: {
            const qsizetype at = pick(list.size() + 1);
            const Clip clip = make::clip(1000 + step, 0.5);
            list.insert(at, clip);
            expected.insert(at, clip);
            break;
        }
        case 1:
            if (!list.isEmpty()) {
                const qsizetype at = pick(list.size());
                EXPECT_EQ(list.takeAt(at), expected.takeAt(at));
            }
            break;
        case 2:
            if (!list.isEmpty()) {
                const qsizetype at = pick(list.size());
                list[at].volume = float(step);
                expected[at].volume = float(step);
            }
            break;
        case 3:
            if (list.size() > 1) {
                const qsizetype from = pick(list.size());
                const qsizetype to = pick(list.size());
                list.move(from, to);
                expected.move(from, to);
            }
            break;
        case 4:
            list.append(make::clip(5000 + step, 2));
            expected.append(list.last());
            break;
        case 5: {
            const bool backward = step % 3 == 0;
            const auto order = [backward](const Clip &a, const Clip &b) {
                return backward ? a.timelineStart > b.timelineStart : a.timelineStart < b.timelineStart;
            };
            std::stable_sort(list.begin(), list.end(), order);
            std::stable_sort(expected.begin(), expected.end(), order);
            break;
        }
        case 6:
            // In place: one clip by turns becomes the latest, and the latest shrinks to nothing.
            if (!list.isEmpty()) {
                const auto latest
                    = std::max_element(expected.cbegin(), expected.cend(),
                                       [](const Clip &a, const Clip &b) { return a.end() < b.end(); });
                const qsizetype at = step % 2 ? latest - expected.cbegin() : pick(list.size());
                const double end = step % 2 ? expected[at].sourceStart : 20000 + step;
                list[at].sourceEnd = end;
                expected[at].sourceEnd = end;
            }
            break;
        case 7: {
            const ClipList passing = list;
            EXPECT_EQ(passing.latestEnd(), latestOf(expected)) << "step " << step;
            EXPECT_EQ(passing.inStartOrder(), inStartOrder(expected)) << "step " << step;
            break;
        }
        case 8: {
            // A run replaced by a few clips or by hundreds, more or fewer than it held.
            const qsizetype first = pick(list.size() + 1);
            const qsizetype last = first + pick(list.size() - first + 1);
            QList<Clip> items;
            for (qsizetype i = random() % 4 == 0 ? 300 + pick(200) : pick(6); i > 0; --i)
                items.append(make::clip(double(random() % 500), 1));
            list.replace(first, last, items);
            expected.remove(first, last - first);
            for (qsizetype i = 0; i < items.size(); ++i)
                expected.insert(first + i, items.at(i));
            break;
        }
        default:
            versions.emplace_back(list, expected);
        }
        ASSERT_EQ(list.size(), expected.size()) << "step " << step;
        ASSERT_EQ(list.latestEnd(), latestOf(expected)) << "step " << step;
        ASSERT_EQ(list.inStartOrder(), inStartOrder(expected)) << "step " << step;
        const qsizetype before = random() % quint32(list.size() + 1);
        ASSERT_EQ(list.latestEndBefore(before), latestOf(expected.first(before))) << "step " << step;
        ASSERT_EQ(list.earliestEndFrom(before), earliestOf(expected.sliced(before))) << "step " << step;
        const double lower = double(random() % 1200) - 100;
        expectReachesBetween(list, expected, lower, lower + double(random() % 50));
        if (step % 20 == 0)
            ASSERT_TRUE(sameClips(list, expected)) << "step " << step;
    }
    EXPECT_TRUE(sameClips(list, expected));
    for (const auto &[kept, itsClips] : versions) {
        EXPECT_TRUE(sameClips(kept, itsClips));
        EXPECT_EQ(kept.latestEnd(), latestOf(itsClips));
        EXPECT_EQ(kept.inStartOrder(), inStartOrder(itsClips));
    }
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.begin(), list.end());
}

// However an iterator moves (a step across a chunk border either way, a jump, a copy, a reverse
// iterator reading through a copy of itself, a step in from the end or from before the start), it
// reads the clip at its index, and a mutable one writes its own version only.
TEST(ClipList, IteratorsReadTheClipAtTheirIndexHoweverTheyMove)
{
    ClipList list = numbered(200);
    for (int i = 0; i < 100; ++i)
        list.insert(i * 7 % list.size(), make::clip(1000 + i, 1));
    const QList<Clip> expected = list.toList();
    const qsizetype size = list.size();
    std::mt19937 random(17);
    ClipList::const_iterator it = std::as_const(list).begin();
    qsizetype index = 0;
    for (int step = 0; step < 5000; ++step) {
        switch (random() % 5) {
        case 0:
            if (index + 1 < size)
                ++it, ++index;
            break;
        case 1:
            if (index > 0)
                it--, --index;
            break;
        case 2: {
            const auto to = qsizetype(random() % quint32(size));
            it += to - index;
            index = to;
            break;
        }
        case 3:
            it = std::as_const(list).end() - 1;
            index = size - 1;
            break;
        default: {
            const ClipList::const_iterator copy = it;
            it = copy;
        }
        }
        ASSERT_EQ(*it, expected[index]) << "step " << step;
        ASSERT_EQ(it[0].timelineStart, expected[index].timelineStart);
    }
    EXPECT_TRUE(std::equal(std::make_reverse_iterator(std::as_const(list).end()),
                           std::make_reverse_iterator(std::as_const(list).begin()), expected.crbegin(),
                           expected.crend()));
    ClipList::const_iterator beforeStart = std::as_const(list).begin() - 1;
    EXPECT_EQ(*++beforeStart, expected.first());
    ClipList::const_iterator end = std::as_const(list).end();
    EXPECT_EQ(*--end, expected.last());

    ClipList edited = list;
    ClipList::iterator last = edited.end();
    (--last)->volume = 0.5f;
    (edited.begin() + 150)->volume = 0.25f;
    EXPECT_EQ(edited.last().volume, 0.5f);
    EXPECT_EQ(edited.at(150).volume, 0.25f);
    EXPECT_TRUE(sameClips(list, expected));
}

// The clips two versions share at either end, found by passing over shared chunks, are those a
// clip-by-clip comparison finds, whatever the edits between them.
TEST(ClipList, TheDifferenceOfTwoVersionsIsWhereAComparisonFindsThem)
{
    const auto compared = [](const QList<Clip> &was, const QList<Clip> &now) {
        const qsizetype shorter = std::min(was.size(), now.size());
        ClipList::Difference found;
        while (found.head < shorter && was[found.head] == now[found.head])
            ++found.head;
        while (found.tail < shorter - found.head
               && was[was.size() - 1 - found.tail] == now[now.size() - 1 - found.tail])
            ++found.tail;
        return found;
    };
    std::mt19937 random(42);
    const ClipList base = numbered(1000);
    for (int round = 0; round < 300; ++round) {
        ClipList now = base;
        for (int edit = 0, edits = int(random() % 4); edit < edits; ++edit) {
            const auto at = qsizetype(random() % quint32(now.size()));
            switch (random() % 4) {
            case 0:
                now[at].volume = 0.5f;
                break;
            case 1:
                now.insert(at, make::clip(-round, 1));
                break;
            case 2:
                now.removeAt(at);
                break;
            default:
                // A clip put back as it was: copied storage, equal values.
                now[at] = Clip(now[at]);
            }
        }
        const ClipList &edited = now;
        for (const auto &[was, is] : {std::pair {&base, &edited}, std::pair {&edited, &base}}) {
            const ClipList::Difference found = ClipList::difference(*was, *is);
            const ClipList::Difference expected = compared(was->toList(), is->toList());
            ASSERT_EQ(found.head, expected.head) << "round " << round;
            ASSERT_EQ(found.tail, expected.tail) << "round " << round;
        }
    }
    EXPECT_EQ(ClipList::difference(ClipList(), base).head, 0);
    EXPECT_EQ(ClipList::difference(base, base).head, base.size());
}

// An undo step of a one-clip edit holds that clip's chunk only: every clip outside it is still
// the very object the older version holds.
TEST(ClipList, AnEditOfOneClipCopiesOnlyItsNeighbourhood)
{
    const ClipList before = numbered(60000);
    ClipList after = before;
    after[30000].volume = 0.25f;
    after.insert(45000, make::clip(-1, 1));

    qsizetype copied = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const qsizetype j = i < 45000 ? i : i + 1;
        copied += &before.at(i) != &after.at(j);
    }
    EXPECT_GT(copied, 0);
    EXPECT_LE(copied, 2 * 128);
    EXPECT_EQ(before.at(30000).volume, 1.0f);
    EXPECT_EQ(after.at(30000).volume, 0.25f);
    EXPECT_FALSE(after.sharesStorageWith(before));
}

// Reading through a const list, iterators included, never copies.
TEST(ClipList, ReadingNeverCopies)
{
    const ClipList original = numbered(1000);
    ClipList copy = original;
    double sum = 0;
    for (const Clip &clip : std::as_const(copy))
        sum += clip.timelineStart;
    sum += std::as_const(copy)[500].timelineStart + copy.at(999).timelineStart
        + copy.constLast().timelineStart;
    EXPECT_GT(sum, 0);
    EXPECT_TRUE(copy.sharesStorageWith(original));
    EXPECT_EQ(copy, original);
}

} // namespace
