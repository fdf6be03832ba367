#pragma once

// Cuts the byte stream of a command socket into lines, at both ends. Bytes arrive in chunks of any
// size; a line ends at a newline byte. Each complete line is made valid UTF-8 (an invalid sequence
// becomes U+FFFD), trimmed of white space and line breaks at both ends (so a carriage return before
// the newline goes), and handed out unless nothing is left of it. Bytes after the last newline
// wait for the next chunk.
//
// The buffer remembers how far it has looked for a newline, so a reply line of many megabytes that
// arrives in 64 KiB chunks is scanned once. A limit, when given, refuses any line longer than it,
// finished or not: the editor's guard against a line without end.
//
// Threads: one owner at a time; no locking.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class LineBuffer
{
public:
    explicit LineBuffer(std::size_t maxLineBytes = std::numeric_limits<std::size_t>::max())
        : m_maxLineBytes(maxLineBytes)
    {
    }

    void append(std::string_view bytes) { m_bytes.append(bytes); }

    // The complete lines found so far, in order, removed from the buffer. Stops before a line over
    // the limit and sets overLimit(); nothing is handed out after that.
    std::vector<std::string> takeLines();

    bool overLimit() const { return m_overLimit; }
    // Bytes waiting for their newline.
    std::size_t pendingBytes() const { return m_bytes.size(); }

private:
    // The line from `start` to the newline at `end`; `start` moves past that newline.
    std::string takeFront(std::size_t &start, std::size_t end);

    std::string m_bytes;
    // m_bytes holds no newline before this index.
    std::size_t m_scanned = 0;
    std::size_t m_maxLineBytes;
    bool m_overLimit = false;
};
