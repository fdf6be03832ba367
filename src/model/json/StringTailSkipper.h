#pragma once

// The reader's view of JSON text that leaves out the tail of every long string. Past the first
// `keptBytes` bytes of a string's source, the rest up to its closing quote is checked here and
// stepped over: the parser behind it then never gathers a string of hundreds of megabytes only for
// the reader to cut it. Whatever the check cannot vouch for (a control character, a malformed or
// overlong UTF-8 sequence, an escape that is not a plain one, a surrogate escape whose partner it
// would have to find) is handed on as it stands, so the parser judges it and refuses what it must.
//
// An input iterator over chars, for the parser's iterator input; equal when at the same byte.

#include <cstddef>
#include <iterator>

class StringTailSkipper
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    StringTailSkipper(const char *at, const char *end, std::size_t keptBytes)
        : m_at(at)
        , m_end(end)
        , m_keptBytes(keptBytes)
    {
    }

    char operator*() const { return *m_at; }
    StringTailSkipper &operator++();
    StringTailSkipper operator++(int)
    {
        StringTailSkipper before = *this;
        ++*this;
        return before;
    }
    bool operator==(const StringTailSkipper &other) const { return m_at == other.m_at; }

private:
    // Follows the byte just passed through the string and escape it may be in.
    void follow(unsigned char byte);
    bool atCharacterStart() const;

    const char *m_at;
    const char *m_end;
    std::size_t m_keptBytes;
    bool m_inString = false;
    bool m_afterBackslash = false;
    int m_hexDigitsLeft = 0;
    std::size_t m_stringBytes = 0;
};
