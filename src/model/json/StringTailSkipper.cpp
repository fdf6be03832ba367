#include "model/json/StringTailSkipper.h"

namespace {

bool isHexDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(unsigned char c)
{
    if (c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// The length of the escape at `at` when it stands for one character on its own; 0 for a malformed
// escape and for a surrogate, whose pairing the parser checks.
std::ptrdiff_t plainEscapeLength(const unsigned char *at, const unsigned char *end)
{
    if (end - at < 2)
        return 0;
    switch (at[1]) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        return 2;
    case 'u':
        break;
    default:
        return 0;
    }
    if (end - at < 6)
        return 0;
    int code = 0;
    for (int i = 2; i < 6; ++i) {
        if (!isHexDigit(at[i]))
            return 0;
        code = code * 16 + hexValue(at[i]);
    }
    return code >= 0xD800 && code <= 0xDFFF ? 0 : 6;
}

// The length of the well-formed UTF-8 sequence of two to four bytes at `at`; 0 when it is not one
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::ptrdiff_t utf8SequenceLength(const unsigned char *at, const unsigned char *end)
{
    const unsigned char lead = at[0];
    std::ptrdiff_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (end - at < length || at[1] < low || at[1] > high)
        return 0;
    for (std::ptrdiff_t i = 2; i < length; ++i) {
        if (at[i] < 0x80 || at[i] > 0xBF)
            return 0;
    }
    return length;
}

// The first byte from `at` on that is not plain, valid string content: the closing quote, or what
// the parser is left to judge.
const char *skipValidContent(const char *at, const char *end)
{
    const auto *byte = reinterpret_cast<const unsigned char *>(at);
    const auto *last = reinterpret_cast<const unsigned char *>(end);
    while (byte < last) {
        const unsigned char c = *byte;
        std::ptrdiff_t length = 1;
        if (c == '"' || c < 0x20)
            break;
        if (c == '\\')
            length = plainEscapeLength(byte, last);
        else if (c >= 0x80)
            length = utf8SequenceLength(byte, last);
        if (length == 0)
            break;
        byte += length;
    }
    return reinterpret_cast<const char *>(byte);
}

} // namespace

StringTailSkipper &StringTailSkipper::operator++()
{
    follow(static_cast<unsigned char>(*m_at));
    ++m_at;
    if (m_inString && m_stringBytes >= m_keptBytes && atCharacterStart())
        m_at = skipValidContent(m_at, m_end);
    return *this;
}

void StringTailSkipper::follow(unsigned char byte)
{
    if (!m_inString) {
        m_inString = byte == '"';
        m_stringBytes = 0;
        return;
    }
    if (m_afterBackslash) {
        m_afterBackslash = false;
        m_hexDigitsLeft = byte == 'u' ? 4 : 0;
    } else if (m_hexDigitsLeft > 0) {
        --m_hexDigitsLeft;
    } else if (byte == '\\') {
        m_afterBackslash = true;
    } else if (byte == '"') {
        m_inString = false;
        return;
    }
    ++m_stringBytes;
}

bool StringTailSkipper::atCharacterStart() const
{
    if (m_afterBackslash || m_hexDigitsLeft > 0)
        return false;
    return m_at == m_end || (static_cast<unsigned char>(*m_at) & 0xC0) != 0x80;
}
