/*
 * Answers questions about the ends and order of a track's clips without walking them all. Whole
 * chunks answer from their memo where one is kept, and only the chunk an index falls inside is
 * walked clip by clip. reaching() builds on this: it finds clips by their start with a binary
 * search, then widens the run until the ends of those outside it settle too.
 */
#include "model/project/ClipList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

std::optional<double> ClipList::latestEndBefore(qsizetype index) const
{
    if (index <= 0 || isEmpty())
        return std::nullopt;
    // The place of the last clip that counts, hence the + 1 below, which takes that clip in. The
    // index may equal size(), as latestEnd() passes it.
    const Place last = locate(index - 1);
    std::optional<double> latest;
    const auto take = [&latest](double end) { latest = std::max(latest.value_or(end), end); };
    for (qsizetype k = 0; k < last.chunk; ++k) {
        // An empty chunk would answer with infinity, which is no clip's end.
        if (!chunks()[size_t(k)]->empty())
            take(chunkLatestEnd(chunks()[size_t(k)]));
    }
    const Chunk &partial = *chunks()[size_t(last.chunk)];
    take(std::accumulate(partial.begin(), partial.begin() + last.offset + 1,
                         -std::numeric_limits<double>::infinity(),
                         [](double end, const Clip &clip) { return std::max(end, clip.end()); }));
    return latest;
}

std::optional<double> ClipList::earliestEndFrom(qsizetype index) const
{
    if (index >= size())
        return std::nullopt;
    // A negative index counts as 0; an empty list has already left above.
    const Place from = locate(std::max<qsizetype>(index, 0));
    std::optional<double> earliest;
    const auto take = [&earliest](double end) { earliest = std::min(earliest.value_or(end), end); };
    const Chunk &partial = *chunks()[size_t(from.chunk)];
    take(std::accumulate(partial.begin() + from.offset, partial.end(),
                         std::numeric_limits<double>::infinity(),
                         [](double end, const Clip &clip) { return std::min(end, clip.end()); }));
    for (size_t k = size_t(from.chunk) + 1; k < chunks().size(); ++k) {
        if (!chunks()[k]->empty())
            take(chunkEarliestEnd(chunks()[k]));
    }
    return earliest;
}

std::optional<ClipList::Run> ClipList::reaching(double lower, double upper) const
{
    // The binary searches below are only valid on clips sorted by start.
    if (!inStartOrder())
        return std::nullopt;
    const auto startsBefore = [](const Clip &c, double time) { return c.timelineStart < time; };
    const auto startsAfter = [](double time, const Clip &c) { return time < c.timelineStart; };
    // Clips before `first` start before `lower`; stepping back settles when they end before it too.
    const qsizetype from = std::lower_bound(begin(), end(), lower, startsBefore).index();
    qsizetype first = from;
    // A long clip that starts early may still reach past the lower bound, so the start alone does
    // not settle it. Steps are measured from the first guess and double: from 20 the run begins at
    // 12, then 4, then 0. A clip ending exactly at the bound stays in. value() has an answer
    // because first is above 0.
    for (qsizetype step = 8; first > 0 && !(latestEndBefore(first).value() < lower); step *= 2)
        first = std::max<qsizetype>(from - step, 0);
    // Clips from `last` on start after `upper`; stepping on settles when they end after it too.
    const qsizetype to = std::upper_bound(begin(), end(), upper, startsAfter).index();
    qsizetype last = to;
    for (qsizetype step = 8; last < size() && !(earliestEndFrom(last).value() > upper); step *= 2)
        last = std::min(to + step, size());
    return Run {first, last};
}

bool ClipList::inStartOrder() const
{
    if (isEmpty())
        return true;
    const Clip *previous = nullptr;
    for (const std::shared_ptr<Chunk> &chunk : chunks()) {
        if (chunk->empty())
            continue;
        // Each chunk is checked inside and against the last clip of the nearest filled chunk
        // before it, which covers every pair of neighbours. Equal starts count as in order.
        if ((previous && chunk->front().timelineStart < previous->timelineStart) || !chunkInStartOrder(chunk))
            return false;
        previous = &chunk->back();
    }
    return true;
}

double ClipList::chunkLatestEnd(const std::shared_ptr<Chunk> &chunk) const
{
    return chunkEnd(chunk, &ClipChunkMemo::latestEnd, -std::numeric_limits<double>::infinity(),
                    [](double a, double b) { return std::max(a, b); });
}

double ClipList::chunkEarliestEnd(const std::shared_ptr<Chunk> &chunk) const
{
    return chunkEnd(chunk, &ClipChunkMemo::earliestEnd, std::numeric_limits<double>::infinity(),
                    [](double a, double b) { return std::min(a, b); });
}

template<class Pick>
double ClipList::chunkEnd(const std::shared_ptr<Chunk> &chunk, std::atomic<double> ClipChunkMemo::*memo,
                          double none, Pick pick) const
{
    std::atomic<double> &known = chunk->memo.*memo;
    // NaN stands for not yet known. Relaxed order is enough because the number stands alone and
    // guards no other data, and two threads reading the same chunk work out the same result.
    double end = known.load(std::memory_order_relaxed);
    if (!std::isnan(end))
        return end;
    end = none;
    for (const Clip &clip : *chunk)
        end = pick(end, clip.end());
    // Where keepsMemo() says no, the result is returned but not stored, and the next read walks
    // the chunk again.
    if (keepsMemo(chunk))
        known.store(end, std::memory_order_relaxed);
    return end;
}

bool ClipList::chunkInStartOrder(const std::shared_ptr<Chunk> &chunk) const
{
    const int8_t known = chunk->memo.inStartOrder.load(std::memory_order_relaxed);
    // 0 and 1 are both answers; only -1 leads to the walk below.
    if (known >= 0)
        return known == 1;
    const bool inOrder = std::is_sorted(chunk->begin(), chunk->end(), [](const Clip &a, const Clip &b) {
        return a.timelineStart < b.timelineStart;
    });
    if (keepsMemo(chunk))
        chunk->memo.inStartOrder.store(inOrder ? 1 : 0, std::memory_order_relaxed);
    return inOrder;
}
