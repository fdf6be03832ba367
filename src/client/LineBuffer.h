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

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <limits>

class LineBuffer
{
public:
    explicit LineBuffer(qsizetype maxLineBytes = std::numeric_limits<qsizetype>::max())
        : m_maxLineBytes(maxLineBytes)
    {
    }

    void append(QByteArrayView bytes) { m_bytes.append(bytes); }

    // The complete lines found so far, in order, removed from the buffer. Stops before a line over
    // the limit and sets overLimit(); nothing is handed out after that.
    QList<QByteArray> takeLines();

    bool overLimit() const { return m_overLimit; }
    // Bytes waiting for their newline.
    qsizetype pendingBytes() const { return m_bytes.size(); }

private:
    // The line from `start` to the newline at `end`; `start` moves past that newline.
    QByteArray takeFront(qsizetype &start, qsizetype end);

    QByteArray m_bytes;
    // m_bytes holds no newline before this index.
    qsizetype m_scanned = 0;
    qsizetype m_maxLineBytes;
    bool m_overLimit = false;
};
