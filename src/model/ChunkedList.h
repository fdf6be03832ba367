#pragma once

// A long ordered list held in chunks of a few dozen elements behind shared pointers, so that a copy
// of the list shares every chunk and a change copies only the chunk it touches (and the small table
// of chunks). For lists that are copied whole and changed a little at a time: a track's clips kept
// by every undo step, the composition's instructions and segments shared with the player. Reads
// through a const list never copy; a non-const access copies the chunk it reaches when another
// version still shares it, so read through `std::as_const` where nothing changes. Iterators are
// invalidated by any insertion or removal, as a QList's are.
//
// A chunk can carry a memo of what its elements add up to (`Memo`, with `forget()`): a write to a
// chunk forgets it, and a derived list keeps it only while no write can reach the chunk without
// copying it first (`keepsMemo`), so that it holds for as long as the chunk lives.
//
// Threads: a value, as a QList; copies on different threads share chunks safely, and a memo is
// written with relaxed atomics by whichever reader finds it unknown.

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

struct NoChunkMemo
{
    void forget() { }
};

template<class T, class Memo = NoChunkMemo> class ChunkedList
{
protected:
    struct Chunk : std::vector<T>
    {
        using std::vector<T>::vector;
        Chunk() = default;
        // A copy is about to be written: it starts with nothing known.
        Chunk(const Chunk &other)
            : std::vector<T>(other)
        {
        }
        mutable Memo memo;
    };
    struct Table
    {
        std::vector<std::shared_ptr<Chunk>> chunks;
        // ends[k]: the elements in chunks 0..k together.
        std::vector<qsizetype> ends;
    };

public:
    template<bool Mutable> class Iterator;
    using iterator = Iterator<true>;
    using const_iterator = Iterator<false>;
    using value_type = T;
    using size_type = qsizetype;
    using difference_type = qsizetype;
    using reference = T &;
    using const_reference = const T &;

    ChunkedList() = default;
    ChunkedList(std::initializer_list<T> items)
        : ChunkedList(items.begin(), items.end())
    {
    }
    ChunkedList(const QList<T> &items)
        : ChunkedList(items.cbegin(), items.cend())
    {
    }
    template<typename Input> ChunkedList(Input first, Input last)
    {
        for (; first != last; ++first)
            append(*first);
    }

    qsizetype size() const { return m_table ? m_table->ends.back() : 0; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }

    const T &at(qsizetype index) const;
    const T &operator[](qsizetype index) const { return at(index); }
    T &operator[](qsizetype index);
    const T &first() const { return at(0); }
    const T &last() const { return at(size() - 1); }
    const T &constFirst() const { return first(); }
    const T &constLast() const { return last(); }
    const T &front() const { return first(); }
    const T &back() const { return last(); }
    T &first() { return (*this)[0]; }
    T &last() { return (*this)[size() - 1]; }
    T &front() { return first(); }
    T &back() { return last(); }

    void append(T item) { insert(size(), std::move(item)); }
    void append(const ChunkedList &items);
    void push_back(T item) { append(std::move(item)); }
    void prepend(T item) { insert(0, std::move(item)); }
    void insert(qsizetype index, T item);
    iterator insert(const_iterator before, T item);
    void removeAt(qsizetype index);
    T takeAt(qsizetype index);
    T takeFirst() { return takeAt(0); }
    T takeLast() { return takeAt(size() - 1); }
    void removeFirst() { removeAt(0); }
    void removeLast() { removeAt(size() - 1); }
    iterator erase(const_iterator position);
    void move(qsizetype from, qsizetype to);
    // Puts `items` in place of the elements from index `first` up to `last`: those that fit are
    // assigned in place, the rest inserted or removed one by one, each at the cost of its chunk.
    template<class Range> void replace(qsizetype first, qsizetype last, const Range &items);
    void clear() { m_table.reset(); }
    void reserve(qsizetype) { }
    template<typename Predicate> qsizetype removeIf(Predicate predicate);

    bool operator==(const ChunkedList &other) const;
    // Whether both lists are one stored value: no element of either can differ.
    bool sharesStorageWith(const ChunkedList &other) const { return m_table == other.m_table; }
    // Where two versions of a list differ: their first `head` elements and their last `tail`
    // elements are the same, and what lies between differs. Chunks both versions hold are passed
    // over whole, so after a one-element edit of a long list about one chunk's elements are compared.
    struct Difference
    {
        qsizetype head = 0;
        qsizetype tail = 0;
    };
    static Difference difference(const ChunkedList &was, const ChunkedList &now);
    QList<T> toList() const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size()}; }

protected:
    // Where element `index` lies: its chunk and its place in the chunk.
    struct Place
    {
        qsizetype chunk = 0;
        qsizetype offset = 0;
    };
    Place locate(qsizetype index) const;
    qsizetype chunkStart(qsizetype chunk) const { return chunk == 0 ? 0 : m_table->ends[size_t(chunk - 1)]; }
    const std::vector<std::shared_ptr<Chunk>> &chunks() const { return m_table->chunks; }
    // Whether a memo found for `chunk` now holds for as long as the chunk lives.
    bool keepsMemo(const std::shared_ptr<Chunk> &chunk) const
    {
        return m_table.use_count() > 1 || chunk.use_count() > 1;
    }

private:
    Table &ownTable();
    Chunk &ownChunk(qsizetype chunk);
    void resize(qsizetype chunk, qsizetype change);
    void splitIfFull(qsizetype chunk);
    void mergeIfSparse(qsizetype chunk);

    // Appends fill chunks to this size; an insertion splits a chunk grown to twice it, and a removal
    // joins a chunk shrunk under a quarter of it to a neighbour. 64 balances the two copies an edit
    // makes: the chunk it touches and the table of chunk pointers.
    static constexpr qsizetype kChunkItems = 64;

    std::shared_ptr<Table> m_table;
};

#include "model/ChunkedListIterator.h"
#include "model/ChunkedListMembers.h"
