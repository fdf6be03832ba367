#pragma once

// ChunkedList's iterator, included by ChunkedList.h.

#include "model/ChunkedList.h"

// A random-access iterator by index that always knows the chunk it stands in: stepping crosses into
// the next chunk without a search, and a copy (the standard algorithms copy freely, and a reverse
// iterator reads through one) reads at once. The mutable one copies a shared chunk the first time
// it reads or writes there.
template<class T, class Memo> template<bool Mutable> class ChunkedList<T, Memo>::Iterator
{
    using List = std::conditional_t<Mutable, ChunkedList, const ChunkedList>;
    using Element = std::conditional_t<Mutable, T, const T>;

public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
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
