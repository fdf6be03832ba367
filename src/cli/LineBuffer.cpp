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
QByteArray cleanLine(QByteArrayView bytes)
{
    QByteArray line = bytes.trimmed().toByteArray();
    if (line.isValidUtf8() && (line.isEmpty() || (isAscii(line.front()) && isAscii(line.back()))))
        return line;
    return QString::fromUtf8(bytes).trimmed().toUtf8();
}

} // namespace

QList<QByteArray> LineBuffer::takeLines()
{
    QList<QByteArray> lines;
    if (m_overLimit)
        return lines;
    qsizetype start = 0;
    while (true) {
        const char *data = m_bytes.constData();
        const void *found = std::memchr(data + m_scanned, '\n', static_cast<size_t>(m_bytes.size() - m_scanned));
        if (!found) {
            m_scanned = m_bytes.size();
            break;
        }
        const qsizetype end = static_cast<const char *>(found) - data;
        if (end - start > m_maxLineBytes) {
            m_overLimit = true;
            break;
        }
        QByteArray line = cleanLine(QByteArrayView(data + start, end - start));
        if (!line.isEmpty())
            lines.append(std::move(line));
        start = end + 1;
        m_scanned = start;
    }
    if (m_bytes.size() - start > m_maxLineBytes)
        m_overLimit = true;
    m_bytes.remove(0, start);
    m_scanned -= start;
    return lines;
}
