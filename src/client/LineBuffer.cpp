#include "LineBuffer.h"

#include <QString>

#include <cstring>

namespace {

bool isAscii(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

// Valid UTF-8 without white space at either end. Most lines are ASCII at both ends once the ASCII
// white space is gone, and need no decoding; the others go through the full Unicode trimming.
QByteArray cleanLine(QByteArray bytes)
{
    QByteArray line = std::move(bytes).trimmed();
    if (line.isValidUtf8() && (line.isEmpty() || (isAscii(line.front()) && isAscii(line.back()))))
        return line;
    return QString::fromUtf8(line).trimmed().toUtf8();
}

} // namespace

QList<QByteArray> LineBuffer::takeLines()
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (!m_overLimit) {
        const char *data = m_bytes.constData();
        const void *found
            = std::memchr(data + m_scanned, '\n', static_cast<size_t>(m_bytes.size() - m_scanned));
        if (!found) {
            m_scanned = m_bytes.size();
            m_overLimit = m_bytes.size() - start > m_maxLineBytes;
            break;
        }
        const qsizetype end = static_cast<const char *>(found) - data;
        if (end - start > m_maxLineBytes) {
            m_overLimit = true;
            break;
        }
        QByteArray line = takeFront(start, end);
        line = cleanLine(std::move(line));
        if (!line.isEmpty())
            lines.append(std::move(line));
        m_scanned = start;
    }
    m_bytes.remove(0, start);
    m_scanned -= start;
    return lines;
}

QByteArray LineBuffer::takeFront(qsizetype &start, qsizetype end)
{
    if (start > 0 || end < m_bytes.size() - end) {
        QByteArray line(m_bytes.constData() + start, end - start);
        start = end + 1;
        return line;
    }
    // A line longer than what follows it, as an image reply of many megabytes is, keeps the
    // buffer's memory, and the rest moves instead.
    QByteArray rest = m_bytes.sliced(end + 1);
    m_bytes.truncate(end);
    start = 0;
    return std::exchange(m_bytes, std::move(rest));
}
