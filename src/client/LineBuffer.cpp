#include "LineBuffer.h"

#include "model/plain/Utf8Text.h"

#include <cstring>
#include <utility>

namespace {

bool isAsciiSpace(char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

bool isAscii(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

// Valid UTF-8 without white space at either end. Most lines are ASCII at both ends once the ASCII
// white space is gone, and need no decoding; the others go through the full Unicode trimming.
std::string cleanLine(std::string line)
{
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && isAsciiSpace(line[begin]))
        ++begin;
    while (end > begin && isAsciiSpace(line[end - 1]))
        --end;
    const std::string_view trimmed = std::string_view(line).substr(begin, end - begin);
    if (Utf8::isValid(trimmed)
        && (trimmed.empty() || (isAscii(trimmed.front()) && isAscii(trimmed.back())))) {
        if (begin == 0 && end == line.size())
            return line;
        return std::string(trimmed);
    }
    const std::string valid = Utf8::valid(trimmed);
    return std::string(Utf8::trimmed(valid));
}

} // namespace

std::vector<std::string> LineBuffer::takeLines()
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (!m_overLimit) {
        const char *data = m_bytes.data();
        const void *found = std::memchr(data + m_scanned, '\n', m_bytes.size() - m_scanned);
        if (!found) {
            m_scanned = m_bytes.size();
            m_overLimit = m_bytes.size() - start > m_maxLineBytes;
            break;
        }
        const std::size_t end = static_cast<std::size_t>(static_cast<const char *>(found) - data);
        if (end - start > m_maxLineBytes) {
            m_overLimit = true;
            break;
        }
        std::string line = cleanLine(takeFront(start, end));
        if (!line.empty())
            lines.push_back(std::move(line));
        m_scanned = start;
    }
    m_bytes.erase(0, start);
    m_scanned -= start;
    return lines;
}

std::string LineBuffer::takeFront(std::size_t &start, std::size_t end)
{
    if (start > 0 || end < m_bytes.size() - end) {
        std::string line(m_bytes, start, end - start);
        start = end + 1;
        return line;
    }
    // A line longer than what follows it, as an image reply of many megabytes is, keeps the
    // buffer's memory, and the rest moves instead.
    std::string rest = m_bytes.substr(end + 1);
    m_bytes.resize(end);
    start = 0;
    return std::exchange(m_bytes, std::move(rest));
}
