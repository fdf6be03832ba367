#include "model/project/ClipList.h"

#include <algorithm>
#include <cmath>

namespace {

// Appends fill chunks to this size; an insertion splits a chunk grown to twice it, and a removal
// joins a chunk shrunk under a quarter of it to a neighbour. 64 balances the two copies an edit
// makes: the chunk it touches and the table of chunk pointers.
constexpr qsizetype kChunkClips = 64;

} // namespace

ClipList::ClipList(std::initializer_list<Clip> clips)
    : ClipList(clips.begin(), clips.end())
{
}

ClipList::ClipList(const QList<Clip> &clips)
    : ClipList(clips.cbegin(), clips.cend())
{
}

const Clip &ClipList::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < size());
    const Place place = locate(index);
    return (*m_table->chunks[size_t(place.chunk)])[size_t(place.offset)];
}

Clip &ClipList::operator[](qsizetype index)
{
    Q_ASSERT(index >= 0 && index < size());
    const Place place = locate(index);
    return ownChunk(place.chunk)[size_t(place.offset)];
}

void ClipList::append(const ClipList &clips)
{
    for (const Clip &clip : clips)
        append(clip);
}

void ClipList::insert(qsizetype index, Clip clip)
{
    const qsizetype count = size();
    Q_ASSERT(index >= 0 && index <= count);
    Table &table = ownTable();
    if (table.chunks.empty() || (index == count && table.chunks.back()->size() >= size_t(kChunkClips))) {
        table.chunks.push_back(std::make_shared<Chunk>());
        table.chunks.back()->reserve(size_t(kChunkClips));
        table.ends.push_back(count);
    }
    const qsizetype lastChunk = qsizetype(table.chunks.size()) - 1;
    const Place place = index == count ? Place {lastChunk, index - chunkStart(lastChunk)} : locate(index);
    Chunk &chunk = ownChunk(place.chunk);
    chunk.insert(chunk.begin() + place.offset, std::move(clip));
    resize(place.chunk, 1);
    splitIfFull(place.chunk);
}

ClipList::iterator ClipList::insert(const_iterator before, Clip clip)
{
    const qsizetype index = before.index();
    insert(index, std::move(clip));
    return {this, index};
}

void ClipList::removeAt(qsizetype index)
{
    Q_ASSERT(index >= 0 && index < size());
    const Place place = locate(index);
    Chunk &chunk = ownChunk(place.chunk);
    chunk.erase(chunk.begin() + place.offset);
    resize(place.chunk, -1);
    mergeIfSparse(place.chunk);
}

Clip ClipList::takeAt(qsizetype index)
{
    Clip taken = std::move((*this)[index]);
    removeAt(index);
    return taken;
}

ClipList::iterator ClipList::erase(const_iterator position)
{
    removeAt(position.index());
    return {this, position.index()};
}

void ClipList::move(qsizetype from, qsizetype to)
{
    if (from == to)
        return;
    insert(to, takeAt(from));
}

bool ClipList::operator==(const ClipList &other) const
{
    return size() == other.size() && difference(*this, other).head == size();
}

ClipList::Difference ClipList::difference(const ClipList &was, const ClipList &now)
{
    const qsizetype shorter = std::min(was.size(), now.size());
    if (was.sharesStorageWith(now))
        return {shorter, 0};
    // Clips both versions keep in shared storage are one object, found equal without comparing.
    const auto same = [](const Clip &a, const Clip &b) { return &a == &b || a == b; };
    Difference found;
    // From the front, a run at a time: the clips from a place to the end of the chunk holding it
    // in either list. A chunk both lists hold at the same place is passed over whole; the clips
    // of any other run are compared.
    while (found.head < shorter) {
        const Place a = was.locate(found.head);
        const Place b = now.locate(found.head);
        const Chunk &ca = *was.m_table->chunks[size_t(a.chunk)];
        const Chunk &cb = *now.m_table->chunks[size_t(b.chunk)];
        const qsizetype run = std::min(
            {qsizetype(ca.size()) - a.offset, qsizetype(cb.size()) - b.offset, shorter - found.head});
        const qsizetype equal = &ca == &cb && a.offset == b.offset
            ? run
            : std::mismatch(ca.begin() + a.offset, ca.begin() + a.offset + run, cb.begin() + b.offset, same)
                    .first
                - (ca.begin() + a.offset);
        found.head += equal;
        if (equal < run)
            break;
    }
    // From the back likewise, never reaching into the head.
    const qsizetype room = shorter - found.head;
    while (found.tail < room) {
        const Place a = was.locate(was.size() - 1 - found.tail);
        const Place b = now.locate(now.size() - 1 - found.tail);
        const Chunk &ca = *was.m_table->chunks[size_t(a.chunk)];
        const Chunk &cb = *now.m_table->chunks[size_t(b.chunk)];
        const qsizetype run = std::min({a.offset + 1, b.offset + 1, room - found.tail});
        qsizetype equal = run;
        if (&ca != &cb || a.offset != b.offset) {
            equal = 0;
            while (equal < run && same(ca[size_t(a.offset - equal)], cb[size_t(b.offset - equal)]))
                ++equal;
        }
        found.tail += equal;
        if (equal < run)
            break;
    }
    return found;
}

QList<Clip> ClipList::toList() const
{
    QList<Clip> clips;
    clips.reserve(size());
    for (const Clip &clip : *this)
        clips.append(clip);
    return clips;
}

std::optional<double> ClipList::latestEnd() const
{
    if (!m_table)
        return std::nullopt;
    const bool tableShared = m_table.use_count() > 1;
    std::optional<double> latest;
    for (const std::shared_ptr<Chunk> &chunk : m_table->chunks) {
        double end = chunk->latestEnd.load(std::memory_order_relaxed);
        if (std::isnan(end)) {
            end = -std::numeric_limits<double>::infinity();
            for (const Clip &clip : *chunk)
                end = std::max(end, clip.end());
            // Kept only where no write can reach the chunk without copying it first.
            if (tableShared || chunk.use_count() > 1)
                chunk->latestEnd.store(end, std::memory_order_relaxed);
        }
        if (!chunk->empty())
            latest = std::max(latest.value_or(end), end);
    }
    return latest;
}

ClipList::Place ClipList::locate(qsizetype index) const
{
    const auto &ends = m_table->ends;
    const auto chunk = qsizetype(std::upper_bound(ends.begin(), ends.end(), index) - ends.begin());
    return {chunk, index - chunkStart(chunk)};
}

ClipList::Table &ClipList::ownTable()
{
    if (!m_table)
        m_table = std::make_shared<Table>();
    else if (m_table.use_count() > 1)
        m_table = std::make_shared<Table>(*m_table);
    return *m_table;
}

ClipList::Chunk &ClipList::ownChunk(qsizetype chunk)
{
    std::shared_ptr<Chunk> &held = ownTable().chunks[size_t(chunk)];
    if (held.use_count() > 1)
        held = std::make_shared<Chunk>(*held);
    // The caller is about to write: what was known of the clips may change.
    held->latestEnd.store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
    return *held;
}

void ClipList::resize(qsizetype chunk, qsizetype change)
{
    auto &ends = m_table->ends;
    for (auto end = ends.begin() + chunk; end != ends.end(); ++end)
        *end += change;
}

void ClipList::splitIfFull(qsizetype chunk)
{
    Table &table = *m_table;
    Chunk &full = *table.chunks[size_t(chunk)];
    if (full.size() < size_t(2 * kChunkClips))
        return;
    auto tail = std::make_shared<Chunk>(std::make_move_iterator(full.begin() + kChunkClips),
                                        std::make_move_iterator(full.end()));
    full.erase(full.begin() + kChunkClips, full.end());
    table.chunks.insert(table.chunks.begin() + chunk + 1, std::move(tail));
    table.ends.insert(table.ends.begin() + chunk, chunkStart(chunk) + kChunkClips);
}

void ClipList::mergeIfSparse(qsizetype chunk)
{
    Table &table = *m_table;
    const qsizetype left = table.chunks[size_t(chunk)]->size();
    if (left == 0) {
        table.chunks.erase(table.chunks.begin() + chunk);
        table.ends.erase(table.ends.begin() + chunk);
        if (table.chunks.empty())
            m_table.reset();
        return;
    }
    if (left >= kChunkClips / 4)
        return;
    const qsizetype into = chunk > 0 ? chunk - 1 : chunk + 1;
    if (into >= qsizetype(table.chunks.size())
        || qsizetype(table.chunks[size_t(into)]->size()) + left > kChunkClips)
        return;
    const qsizetype first = std::min(chunk, into);
    Chunk &kept = ownChunk(first);
    Chunk &gone = ownChunk(first + 1);
    kept.insert(kept.end(), std::make_move_iterator(gone.begin()), std::make_move_iterator(gone.end()));
    table.chunks.erase(table.chunks.begin() + first + 1);
    table.ends.erase(table.ends.begin() + first);
}
