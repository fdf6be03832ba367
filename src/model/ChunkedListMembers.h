/*
 * Finds, changes and compares the elements of a chunked list. Reads go through locate(), which
 * searches the running totals in the table. Writes first make the table and then the touched chunk
 * this list's own, change the elements, bring the later totals up to date with resize(), and only
 * then split or merge chunks. Between calls a list is either without a table or has at least one
 * chunk, none of them empty, and size() and locate() lean on that.
 */
#pragma once

// ChunkedList's members, included by ChunkedList.h.

#include "model/ChunkedList.h"

template<class T, class Memo> const T &ChunkedList<T, Memo>::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < size());
    const Place place = locate(index);
    return (*m_table->chunks[size_t(place.chunk)])[size_t(place.offset)];
}

template<class T, class Memo> T &ChunkedList<T, Memo>::operator[](qsizetype index)
{
    Q_ASSERT(index >= 0 && index < size());
    const Place place = locate(index);
    // Even a caller that only reads pays for ownChunk() here: a shared chunk is copied and its
    // memo forgotten.
    return ownChunk(place.chunk)[size_t(place.offset)];
}

template<class T, class Memo> void ChunkedList<T, Memo>::append(const ChunkedList &items)
{
    for (const T &item : items)
        append(item);
}

template<class T, class Memo> void ChunkedList<T, Memo>::insert(qsizetype index, T item)
{
    // Counted before ownTable(), which may make a table without chunks, where size() would read
    // the back of an empty vector.
    const qsizetype count = size();
    Q_ASSERT(index >= 0 && index <= count);
    Table &table = ownTable();
    // An append to a last chunk of 64 or more starts a new chunk instead of growing that one. The
    // new chunk's end is the old count, as it holds nothing yet: ends of 64 become 64, 64, and
    // resize() then makes them 64, 65.
    if (table.chunks.empty() || (index == count && table.chunks.back()->size() >= size_t(kChunkItems))) {
        table.chunks.push_back(std::make_shared<Chunk>());
        table.chunks.back()->reserve(size_t(kChunkItems));
        table.ends.push_back(count);
    }
    const qsizetype lastChunk = qsizetype(table.chunks.size()) - 1;
    // locate() would answer an index equal to the count with a chunk past the last one, so the end
    // is placed in the last chunk by hand.
    const Place place = index == count ? Place {lastChunk, index - chunkStart(lastChunk)} : locate(index);
    Chunk &chunk = ownChunk(place.chunk);
    chunk.insert(chunk.begin() + place.offset, std::move(item));
    resize(place.chunk, 1);
    splitIfFull(place.chunk);
}

template<class T, class Memo>
typename ChunkedList<T, Memo>::iterator ChunkedList<T, Memo>::insert(const_iterator before, T item)
{
    const qsizetype index = before.index();
    insert(index, std::move(item));
    return {this, index};
}

template<class T, class Memo> void ChunkedList<T, Memo>::removeAt(qsizetype index)
{
    Q_ASSERT(index >= 0 && index < size());
    const Place place = locate(index);
    Chunk &chunk = ownChunk(place.chunk);
    chunk.erase(chunk.begin() + place.offset);
    resize(place.chunk, -1);
    mergeIfSparse(place.chunk);
}

template<class T, class Memo> T ChunkedList<T, Memo>::takeAt(qsizetype index)
{
    // The non-const access copies a shared chunk first, so moving the element out leaves other
    // versions of the list whole.
    T taken = std::move((*this)[index]);
    removeAt(index);
    return taken;
}

template<class T, class Memo>
typename ChunkedList<T, Memo>::iterator ChunkedList<T, Memo>::erase(const_iterator position)
{
    removeAt(position.index());
    // After the removal the same index names the element that followed, or the end.
    return {this, position.index()};
}

template<class T, class Memo> void ChunkedList<T, Memo>::move(qsizetype from, qsizetype to)
{
    if (from == to)
        return;
    // The element is taken out before it is put back, so `to` counts in the shortened list: moving
    // 0 to 2 in a, b, c gives b, c, a.
    insert(to, takeAt(from));
}

template<class T, class Memo> bool ChunkedList<T, Memo>::operator==(const ChunkedList &other) const
{
    // Sizes are compared first because a list that is a prefix of the other also has a head as
    // long as itself.
    return size() == other.size() && difference(*this, other).head == size();
}

template<class T, class Memo>
typename ChunkedList<T, Memo>::Difference ChunkedList<T, Memo>::difference(const ChunkedList &was,
                                                                           const ChunkedList &now)
{
    const qsizetype shorter = std::min(was.size(), now.size());
    if (was.sharesStorageWith(now))
        return {shorter, 0};
    // Elements both versions keep in shared storage are one object, found equal without comparing.
    const auto same = [](const T &a, const T &b) { return &a == &b || a == b; };
    Difference found;
    // From the front, a run at a time: the items from a place to the end of the chunk holding it
    // in either list. A chunk both lists hold at the same place is passed over whole; the items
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
        // A run that is equal throughout only reached a chunk's edge, so the search goes on; a
        // shorter match is the first difference.
        if (equal < run)
            break;
    }
    // From the back likewise, never reaching into the head.
    const qsizetype room = shorter - found.head;
    // The bound keeps repeated elements from counting twice: x, x against x, x, x gives head 2 and
    // tail 0. After an insertion, later chunks that are still shared start at other indexes but
    // lie equally far from the end, so they are skipped here.
    while (found.tail < room) {
        const Place a = was.locate(was.size() - 1 - found.tail);
        const Place b = now.locate(now.size() - 1 - found.tail);
        const Chunk &ca = *was.m_table->chunks[size_t(a.chunk)];
        const Chunk &cb = *now.m_table->chunks[size_t(b.chunk)];
        // Counted backwards, a run reaches down to offset 0, hence offset + 1 elements.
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

template<class T, class Memo> QList<T> ChunkedList<T, Memo>::toList() const
{
    QList<T> items;
    items.reserve(size());
    for (const T &item : *this)
        items.append(item);
    return items;
}

template<class T, class Memo>
typename ChunkedList<T, Memo>::Place ChunkedList<T, Memo>::locate(qsizetype index) const
{
    const auto &ends = m_table->ends;
    // The first end greater than the index marks its chunk: with ends 64, 100, index 63 is chunk
    // 0, offset 63, and index 64 is chunk 1, offset 0. The list must have a table.
    const auto chunk = qsizetype(std::upper_bound(ends.begin(), ends.end(), index) - ends.begin());
    return {chunk, index - chunkStart(chunk)};
}

template<class T, class Memo> typename ChunkedList<T, Memo>::Table &ChunkedList<T, Memo>::ownTable()
{
    // Copying the table copies only pointers, which leaves each chunk shared between the old table
    // and the new.
    if (!m_table)
        m_table = std::make_shared<Table>();
    else if (m_table.use_count() > 1)
        m_table = std::make_shared<Table>(*m_table);
    return *m_table;
}

template<class T, class Memo>
typename ChunkedList<T, Memo>::Chunk &ChunkedList<T, Memo>::ownChunk(qsizetype chunk)
{
    // The table must come first. While two lists share one table, a chunk in it may show a single
    // owner; only the table's copy raises that count and makes the test below copy the chunk.
    std::shared_ptr<Chunk> &held = ownTable().chunks[size_t(chunk)];
    if (held.use_count() > 1)
        held = std::make_shared<Chunk>(*held);
    // The caller is about to write: what was known of the elements may change.
    held->memo.forget();
    return *held;
}

template<class T, class Memo> void ChunkedList<T, Memo>::resize(qsizetype chunk, qsizetype change)
{
    auto &ends = m_table->ends;
    // Expects a table already owned, as ownChunk() leaves it. Ends before the changed chunk stay
    // as they are.
    for (auto end = ends.begin() + chunk; end != ends.end(); ++end)
        *end += change;
}

template<class T, class Memo> void ChunkedList<T, Memo>::splitIfFull(qsizetype chunk)
{
    Table &table = *m_table;
    Chunk &full = *table.chunks[size_t(chunk)];
    if (full.size() < size_t(2 * kChunkItems))
        return;
    // Moving out of the chunk is allowed because insert() has just made it this list's own.
    auto tail = std::make_shared<Chunk>(std::make_move_iterator(full.begin() + kChunkItems),
                                        std::make_move_iterator(full.end()));
    full.erase(full.begin() + kChunkItems, full.end());
    table.chunks.insert(table.chunks.begin() + chunk + 1, std::move(tail));
    // The old end now belongs to the tail, so only the first half's end is new: a sole chunk of
    // 128 turns ends 128 into 64, 128.
    table.ends.insert(table.ends.begin() + chunk, chunkStart(chunk) + kChunkItems);
}

template<class T, class Memo> void ChunkedList<T, Memo>::mergeIfSparse(qsizetype chunk)
{
    Table &table = *m_table;
    const qsizetype left = table.chunks[size_t(chunk)]->size();
    if (left == 0) {
        table.chunks.erase(table.chunks.begin() + chunk);
        table.ends.erase(table.ends.begin() + chunk);
        // An emptied list drops its table, since size() reads the last end of any table it finds.
        if (table.chunks.empty())
            m_table.reset();
        return;
    }
    if (left >= kChunkItems / 4)
        return;
    // The first chunk joins the one after it, the others the one before. The result may not pass
    // 64: 15 elements join a neighbour of 49 but not one of 50.
    const qsizetype into = chunk > 0 ? chunk - 1 : chunk + 1;
    if (into >= qsizetype(table.chunks.size())
        || qsizetype(table.chunks[size_t(into)]->size()) + left > kChunkItems)
        return;
    const qsizetype first = std::min(chunk, into);
    Chunk &kept = ownChunk(first);
    // Owned as well, though it is about to go: its elements are moved out, and another version may
    // still hold it.
    Chunk &gone = ownChunk(first + 1);
    kept.insert(kept.end(), std::make_move_iterator(gone.begin()), std::make_move_iterator(gone.end()));
    table.chunks.erase(table.chunks.begin() + first + 1);
    // Dropping the first chunk's end leaves the second's, which already covers both: ends 15, 64
    // become 64.
    table.ends.erase(table.ends.begin() + first);
}

template<class T, class Memo>
template<class Range>
void ChunkedList<T, Memo>::replace(qsizetype first, qsizetype last, const Range &items)
{
    Q_ASSERT(first >= 0 && first <= last && last <= size());
    const qsizetype count = qsizetype(std::size(items));
    // Replacing 4 elements with 6 assigns 4 and inserts 2; replacing 6 with 4 assigns 4 and
    // removes 2.
    const qsizetype kept = std::min(last - first, count);
    // One by one, each insertion or removal moves the table's later ends: past a few chunks'
    // worth, laying the list again costs less.
    if (std::max(last - first, count) - kept > 4 * kChunkItems) {
        // Built aside, since the old elements are still being read; const iterators keep those
        // reads from copying shared chunks.
        ChunkedList laid;
        std::for_each(cbegin(), cbegin() + first, [&laid](const T &item) { laid.append(item); });
        std::for_each(std::begin(items), std::end(items), [&laid](const T &item) { laid.append(item); });
        std::for_each(cbegin() + last, cend(), [&laid](const T &item) { laid.append(item); });
        *this = std::move(laid);
        return;
    }
    auto item = std::begin(items);
    for (qsizetype i = 0; i < kept; ++i, ++item)
        (*this)[first + i] = *item;
    // The index stays put because each removal slides the next surplus element into it.
    for (qsizetype i = kept; i < last - first; ++i)
        removeAt(first + kept);
    for (qsizetype i = kept; i < count; ++i, ++item)
        insert(first + i, *item);
}

template<class T, class Memo>
template<typename Predicate>
qsizetype ChunkedList<T, Memo>::removeIf(Predicate predicate)
{
    ChunkedList kept;
    for (const T &item : std::as_const(*this)) {
        if (!predicate(item))
            kept.append(item);
    }
    const qsizetype removed = size() - kept.size();
    // When nothing matched, the list keeps its storage, and with it the chunks it shares with
    // other versions.
    if (removed > 0)
        *this = std::move(kept);
    return removed;
}
