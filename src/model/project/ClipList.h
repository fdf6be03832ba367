#pragma once

// A track's clips, in order, held as a ChunkedList: an undo step after a one-clip edit of a
// 60,000-clip track holds one chunk, not the track. Each chunk remembers its latest end and whether
// its clips run in order of start once read while shared, so that after a one-clip edit the
// track's end and its order are found by walking one chunk and the table of chunks.

#include "model/ChunkedList.h"
#include "model/project/Clip.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>

// What a chunk of clips adds up to, unknown until read.
struct ClipChunkMemo
{
    std::atomic<double> latestEnd {std::numeric_limits<double>::quiet_NaN()};
    std::atomic<double> earliestEnd {std::numeric_limits<double>::quiet_NaN()};
    // -1 unknown, 0 a clip starts before the one ahead of it, 1 in order.
    std::atomic<int8_t> inStartOrder {-1};

    void forget()
    {
        latestEnd.store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
        earliestEnd.store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
        inStartOrder.store(-1, std::memory_order_relaxed);
    }
};

class ClipList : public ChunkedList<Clip, ClipChunkMemo>
{
public:
    using ChunkedList::ChunkedList;
    ClipList(const ChunkedList &clips)
        : ChunkedList(clips)
    {
    }

    // The latest end of a clip, or nothing for no clips.
    std::optional<double> latestEnd() const { return latestEndBefore(size()); }
    // The latest end of the clips before index `index`, or nothing for none.
    std::optional<double> latestEndBefore(qsizetype index) const;
    // The earliest end of the clips from index `index` on, or nothing for none.
    std::optional<double> earliestEndFrom(qsizetype index) const;
    // Whether no clip starts before the one ahead of it.
    bool inStartOrder() const;

    // The clips from `first` up to `last`: every clip outside them starts and ends before `lower`
    // or after `upper`. Found around the clips that start between the two, so that on a long track
    // in order it costs the clips near the span, not the track; nothing for clips out of order.
    struct Run
    {
        qsizetype first = 0;
        qsizetype last = 0;
    };
    std::optional<Run> reaching(double lower, double upper) const;

private:
    double chunkLatestEnd(const std::shared_ptr<Chunk> &chunk) const;
    double chunkEarliestEnd(const std::shared_ptr<Chunk> &chunk) const;
    // A chunk's end as `memo` remembers it, or found by `pick` over its clips from `none`.
    template<class Pick>
    double chunkEnd(const std::shared_ptr<Chunk> &chunk, std::atomic<double> ClipChunkMemo::*memo,
                    double none, Pick pick) const;
    bool chunkInStartOrder(const std::shared_ptr<Chunk> &chunk) const;
};

template<> struct JsonCodec<ClipList> : JsonListCodec<ClipList>
{
};
