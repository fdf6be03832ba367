#pragma once

// A track's clips, in order. They are held in chunks of a few dozen clips behind shared pointers, so
// a copy of the list shares every chunk and a change copies only the chunk it touches (and the
// small table of chunks): an undo step after a one-clip edit of a 60,000-clip track holds one chunk,
// not the track. Reads through a const list never copy; a non-const access copies the chunk it
// reaches when another version still shares it, so read through `std::as_const` where nothing
// changes. Iterators are invalidated by any insertion or removal, as a QList's are.

#include "model/project/Clip.h"

#include <QList>

#include <atomic>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class ClipList
{
    // A run of clips, and the latest end among them once it was read while the chunk was shared: a
    // shared chunk is never written in place (a write copies it first, and the copy starts
    // unknown), so the memo holds for as long as the chunk lives.
    struct Chunk : std::vector<Clip>
    {
        using std::vector<Clip>::vector;
        Chunk() = default;
        Chunk(const Chunk &other)
            : std::vector<Clip>(other)
        {
        }
        mutable std::atomic<double> latestEnd {std::numeric_limits<double>::quiet_NaN()};
    };
    struct Table
    {
        std::vector<std::shared_ptr<Chunk>> chunks;
        // ends[k]: the clips in chunks 0..k together.
        std::vector<qsizetype> ends;
    };

public:
    template<bool Mutable> class Iterator;
    using iterator = Iterator<true>;
    using const_iterator = Iterator<false>;
    using value_type = Clip;
    using size_type = qsizetype;
    using difference_type = qsizetype;
    using reference = Clip &;
    using const_reference = const Clip &;

    ClipList() = default;
    ClipList(std::initializer_list<Clip> clips);
    ClipList(const QList<Clip> &clips);
    template<typename Input> ClipList(Input first, Input last)
    {
        for (; first != last; ++first)
            append(*first);
    }

    qsizetype size() const { return m_table ? m_table->ends.back() : 0; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }

    const Clip &at(qsizetype index) const;
    const Clip &operator[](qsizetype index) const { return at(index); }
    Clip &operator[](qsizetype index);
    const Clip &first() const { return at(0); }
    const Clip &last() const { return at(size() - 1); }
    const Clip &constFirst() const { return first(); }
    const Clip &constLast() const { return last(); }
    const Clip &front() const { return first(); }
    const Clip &back() const { return last(); }
    Clip &first() { return (*this)[0]; }
    Clip &last() { return (*this)[size() - 1]; }
    Clip &front() { return first(); }
    Clip &back() { return last(); }

    void append(Clip clip) { insert(size(), std::move(clip)); }
    void append(const ClipList &clips);
    void push_back(Clip clip) { append(std::move(clip)); }
    void prepend(Clip clip) { insert(0, std::move(clip)); }
    void insert(qsizetype index, Clip clip);
    iterator insert(const_iterator before, Clip clip);
    void removeAt(qsizetype index);
    Clip takeAt(qsizetype index);
    Clip takeFirst() { return takeAt(0); }
    Clip takeLast() { return takeAt(size() - 1); }
    void removeFirst() { removeAt(0); }
    void removeLast() { removeAt(size() - 1); }
    iterator erase(const_iterator position);
    void move(qsizetype from, qsizetype to);
    void clear() { m_table.reset(); }
    void reserve(qsizetype) { }
    template<typename Predicate> qsizetype removeIf(Predicate predicate);

    bool operator==(const ClipList &other) const;
    // Whether both lists are one stored value: no clip of either can differ.
    bool sharesStorageWith(const ClipList &other) const { return m_table == other.m_table; }
    QList<Clip> toList() const;
    // The latest end of a clip, or nothing for no clips. A version that shares chunks with an
    // earlier one reads their ends from it: after a one-clip edit only one chunk is walked.
    std::optional<double> latestEnd() const;

    const_iterator begin() const;
    const_iterator end() const;
    const_iterator cbegin() const;
    const_iterator cend() const;
    const_iterator constBegin() const;
    const_iterator constEnd() const;
    iterator begin();
    iterator end();

private:
    // Where clip `index` lies: its chunk and its place in the chunk.
    struct Place
    {
        qsizetype chunk = 0;
        qsizetype offset = 0;
    };
    Place locate(qsizetype index) const;
    qsizetype chunkStart(qsizetype chunk) const { return chunk == 0 ? 0 : m_table->ends[size_t(chunk - 1)]; }
    Table &ownTable();
    Chunk &ownChunk(qsizetype chunk);
    void resize(qsizetype chunk, qsizetype change);
    void splitIfFull(qsizetype chunk);
    void mergeIfSparse(qsizetype chunk);

    std::shared_ptr<Table> m_table;
};

// A random-access iterator by index. The mutable one copies a shared chunk the first time it
// reaches it; both keep the chunk they last read, so walking the list costs a lookup per chunk.
template<bool Mutable> class ClipList::Iterator
{
    using List = std::conditional_t<Mutable, ClipList, const ClipList>;
    using Element = std::conditional_t<Mutable, Clip, const Clip>;

public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Clip;
    using difference_type = qsizetype;
    using pointer = Element *;
    using reference = Element &;

    Iterator() = default;
    Iterator(List *list, qsizetype index)
        : m_list(list)
        , m_index(index)
    {
    }
    operator Iterator<false>() const { return {m_list, m_index}; }

    reference operator*() const { return at(m_index); }
    pointer operator->() const { return &at(m_index); }
    reference operator[](difference_type n) const { return at(m_index + n); }
    Iterator &operator++() { return ++m_index, *this; }
    Iterator &operator--() { return --m_index, *this; }
    Iterator operator++(int) { return {m_list, m_index++}; }
    Iterator operator--(int) { return {m_list, m_index--}; }
    Iterator &operator+=(difference_type n) { return m_index += n, *this; }
    Iterator &operator-=(difference_type n) { return m_index -= n, *this; }
    Iterator operator+(difference_type n) const { return {m_list, m_index + n}; }
    Iterator operator-(difference_type n) const { return {m_list, m_index - n}; }
    friend Iterator operator+(difference_type n, const Iterator &it) { return it + n; }
    difference_type operator-(const Iterator &other) const { return m_index - other.m_index; }
    bool operator==(const Iterator &other) const { return m_index == other.m_index; }
    auto operator<=>(const Iterator &other) const { return m_index <=> other.m_index; }
    qsizetype index() const { return m_index; }

private:
    reference at(qsizetype index) const
    {
        if (index < m_first || index >= m_last) {
            const Place place = m_list->locate(index);
            m_first = m_list->chunkStart(place.chunk);
            m_last = m_list->m_table->ends[size_t(place.chunk)];
            if constexpr (Mutable)
                m_base = m_list->ownChunk(place.chunk).data();
            else
                m_base = m_list->m_table->chunks[size_t(place.chunk)]->data();
        }
        return m_base[index - m_first];
    }

    List *m_list = nullptr;
    qsizetype m_index = 0;
    mutable Element *m_base = nullptr;
    mutable qsizetype m_first = 0;
    mutable qsizetype m_last = 0;
};

inline ClipList::const_iterator ClipList::begin() const
{
    return {this, 0};
}

inline ClipList::const_iterator ClipList::end() const
{
    return {this, size()};
}

inline ClipList::const_iterator ClipList::cbegin() const
{
    return begin();
}

inline ClipList::const_iterator ClipList::cend() const
{
    return end();
}

inline ClipList::const_iterator ClipList::constBegin() const
{
    return begin();
}

inline ClipList::const_iterator ClipList::constEnd() const
{
    return end();
}

inline ClipList::iterator ClipList::begin()
{
    return {this, 0};
}

inline ClipList::iterator ClipList::end()
{
    return {this, size()};
}

template<> struct JsonCodec<ClipList> : JsonListCodec<ClipList>
{
};

template<typename Predicate> qsizetype ClipList::removeIf(Predicate predicate)
{
    ClipList kept;
    for (const Clip &clip : std::as_const(*this)) {
        if (!predicate(clip))
            kept.append(clip);
    }
    const qsizetype removed = size() - kept.size();
    if (removed > 0)
        *this = std::move(kept);
    return removed;
}
