#include "model/project/ClipList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

std::optional<double> ClipList::latestEndBefore(qsizetype index) const
{
    if (index <= 0 || isEmpty())
        return std::nullopt;
    const Place last = locate(index - 1);
    std::optional<double> latest;
    const auto take = [&latest](double end) { latest = std::max(latest.value_or(end), end); };
    for (qsizetype k = 0; k < last.chunk; ++k) {
        if (!chunks()[size_t(k)]->empty())
            take(chunkLatestEnd(chunks()[size_t(k)]));
    }
    const Chunk &partial = *chunks()[size_t(last.chunk)];
    take(std::accumulate(partial.begin(), partial.begin() + last.offset + 1,
                         -std::numeric_limits<double>::infinity(),
                         [](double end, const Clip &clip) { return std::max(end, clip.end()); }));
    return latest;
}

bool ClipList::inStartOrder() const
{
    if (isEmpty())
        return true;
    const Clip *previous = nullptr;
    for (const std::shared_ptr<Chunk> &chunk : chunks()) {
        if (chunk->empty())
            continue;
        if ((previous && chunk->front().timelineStart < previous->timelineStart) || !chunkInStartOrder(chunk))
            return false;
        previous = &chunk->back();
    }
    return true;
}

double ClipList::chunkLatestEnd(const std::shared_ptr<Chunk> &chunk) const
{
    double end = chunk->memo.latestEnd.load(std::memory_order_relaxed);
    if (!std::isnan(end))
        return end;
    end = -std::numeric_limits<double>::infinity();
    for (const Clip &clip : *chunk)
        end = std::max(end, clip.end());
    if (keepsMemo(chunk))
        chunk->memo.latestEnd.store(end, std::memory_order_relaxed);
    return end;
}

bool ClipList::chunkInStartOrder(const std::shared_ptr<Chunk> &chunk) const
{
    const int8_t known = chunk->memo.inStartOrder.load(std::memory_order_relaxed);
    if (known >= 0)
        return known == 1;
    const bool inOrder = std::is_sorted(chunk->begin(), chunk->end(), [](const Clip &a, const Clip &b) {
        return a.timelineStart < b.timelineStart;
    });
    if (keepsMemo(chunk))
        chunk->memo.inStartOrder.store(inOrder ? 1 : 0, std::memory_order_relaxed);
    return inOrder;
}
