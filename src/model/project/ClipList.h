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
    // Where two versions of a list differ: their first `head` clips and their last `tail` clips
    // are the same, and what lies between differs. Chunks both versions hold are passed over
    // whole, so after a one-clip edit of a long list about one chunk's clips are compared.
    struct Difference
    {
        qsizetype head = 0;
        qsizetype tail = 0;
    };
    static Difference difference(const ClipList &was, const ClipList &now);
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

// A random-access iterator by index that always knows the chunk it stands in: stepping crosses into
// the next chunk without a search, and a copy (the standard algorithms copy freely, and a reverse
// iterator reads through one) reads at once. The mutable one copies a shared chunk the first time
// it reads or writes there.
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
        seat();
    }
    operator Iterator<false>() const { return {m_list, m_index}; }

    reference operator*() const { return base()[m_index - m_first]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }
    Iterator &operator++() { return *this += 1; }
    Iterator &operator--() { return *this -= 1; }
    Iterator operator++(int)
    {
        Iterator before = *this;
        ++*this;
        return before;
    }
    Iterator operator--(int)
    {
        Iterator before = *this;
        --*this;
        return before;
    }
    Iterator &operator+=(difference_type n)
    {
        m_index += n;
        if (m_index >= m_first && m_index < m_last)
            return *this;
        const bool seated = m_last > m_first;
        if (seated && n == 1 && m_index == m_last)
            enter(m_chunk + 1);
        else if (seated && n == -1 && m_index == m_first - 1)
            enter(m_chunk - 1);
        else
            seat();
        return *this;
    }
    Iterator &operator-=(difference_type n) { return *this += -n; }
    Iterator operator+(difference_type n) const
    {
        Iterator moved = *this;
        return moved += n;
    }
    Iterator operator-(difference_type n) const { return *this + -n; }
    friend Iterator operator+(difference_type n, const Iterator &it) { return it + n; }
    difference_type operator-(const Iterator &other) const { return m_index - other.m_index; }
    bool operator==(const Iterator &other) const { return m_index == other.m_index; }
    auto operator<=>(const Iterator &other) const { return m_index <=> other.m_index; }
    qsizetype index() const { return m_index; }

private:
    // Finds the chunk of the index by search; the end and places before the start keep none.
    void seat()
    {
        m_first = m_last = 0;
        m_base = nullptr;
        if (m_list && m_index >= 0 && m_index < m_list->size())
            enter(m_list->locate(m_index).chunk);
    }
    // Stands in `chunk`, when the list has it.
    void enter(qsizetype chunk)
    {
        m_base = nullptr;
        if (chunk < 0 || chunk >= qsizetype(m_list->m_table->chunks.size())) {
            m_first = m_last = 0;
            return;
        }
        m_chunk = chunk;
        m_first = m_list->chunkStart(chunk);
        m_last = m_list->m_table->ends[size_t(chunk)];
        if constexpr (!Mutable)
            m_base = m_list->m_table->chunks[size_t(chunk)]->data();
    }
    Element *base() const
    {
        if constexpr (Mutable) {
            if (!m_base)
                m_base = m_list->ownChunk(m_chunk).data();
        }
        return m_base;
    }

    List *m_list = nullptr;
    qsizetype m_index = 0;
    qsizetype m_chunk = 0;
    qsizetype m_first = 0;
    qsizetype m_last = 0;
    mutable Element *m_base = nullptr;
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
