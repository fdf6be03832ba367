/*
 * Parses one HTTP/1.x answer from bytes that arrive in pieces of any size. read() adds them to
 * m_buffer and runs step() until it yields an answer or can get no further; m_part records what is
 * expected next. A body is delimited by its length, by chunks or by the closing of the connection,
 * which the caller reports through closed(). Each success or failure passes through finish(),
 * after which read() ignores further bytes.
 */
#include "platform/web/HttpAnswerReader.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

// Bounds what is buffered while the end of the head has not been seen.
constexpr qsizetype kHeadLimit = 64 * 1024;
// A chunk's size line and a trailer line are short; a longer one is not HTTP.
constexpr qsizetype kLineLimit = 4096;

Error notHttp()
{
    return {u"The server's answer is not HTTP."_s};
}

Error cutOff()
{
    return {u"The connection closed before the whole answer arrived."_s};
}

struct Head
{
    int status = 0;
    // Empty means that no length was given, which is not the same as a length of 0.
    std::optional<qint64> length;
    bool chunked = false;
};

// Reads lengths in base 10 and chunk sizes in base 16. A negative number, or one too large for 64
// bits, gives none.
std::optional<qint64> number(QByteArrayView text, int base)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, base);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// The status line and the fields of a head without its closing empty line.
std::optional<Head> parseHead(QByteArrayView text)
{
    // Splitting at '\n' leaves a '\r' on the lines, which the trimming below removes.
    const QList<QByteArray> lines = text.toByteArray().split('\n');
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    Head head;
    bool ok = false;
    head.status = statusLine.value(1).toInt(&ok);
    if (!statusLine.first().startsWith("HTTP/1.") || statusLine.value(1).size() != 3 || !ok
        || head.status < 100)
        return std::nullopt;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Refuses a line without a colon or with nothing before it.
        if (colon <= 0)
            return std::nullopt;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        if (name == "transfer-encoding")
            head.chunked = value.toLower().endsWith("chunked");
        if (name != "content-length")
            continue;
        const std::optional<qint64> length = number(value, 10);
        // A repeated length is accepted only if it is the same; with two different ones the end of
        // the body would be uncertain.
        if (!length || (head.length && *head.length != *length))
            return std::nullopt;
        head.length = length;
    }
    return head;
}

// These statuses end at the head whatever length it states, so waiting for a body would hang.
bool hasNoBody(int status)
{
    return status == 204 || status == 304;
}

} // namespace

std::optional<Result<WebAnswer>> HttpAnswerReader::read(QByteArrayView bytes)
{
    if (m_part == Part::done)
        return std::nullopt;
    m_buffer.append(bytes);
    for (;;) {
        const Part before = m_part;
        const qsizetype buffered = m_buffer.size();
        if (std::optional<Result<WebAnswer>> answer = step())
            return answer;
        // A step that changed neither the part nor the buffer needs more bytes. Comparing both
        // lets one call pass through several parts, as with a head and body that arrive together.
        if (m_part == before && m_buffer.size() == buffered)
            return std::nullopt;
    }
}

Result<WebAnswer> HttpAnswerReader::closed()
{
    // Closing is a proper end only for a body with no stated length; in any other part something
    // is still owed. Call this only while no answer has been returned.
    if (m_part != Part::untilClose)
        return finish(cutOff());
    takeBody();
    return finish();
}

std::optional<Result<WebAnswer>> HttpAnswerReader::step()
{
    switch (m_part) {
    case Part::head:
        return readHead();
    case Part::sized:
    case Part::chunkData:
        takeBody();
        if (m_remaining == 0 && m_part == Part::sized)
            return finish();
        // A finished chunk is followed by its line end, not directly by the next size.
        if (m_remaining == 0)
            m_part = Part::chunkEnd;
        return std::nullopt;
    case Part::chunkSize:
        return readChunkSize();
    case Part::chunkEnd:
        return readLineAfterChunk();
    case Part::trailer:
        return readTrailer();
    case Part::untilClose:
        takeBody();
        return std::nullopt;
    case Part::done:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Result<WebAnswer>> HttpAnswerReader::readHead()
{
    // Tests as much of the prefix as has arrived: "HT" may still become HTTP and waits, while
    // "<html" fails at once.
    if (!QByteArrayView("HTTP/").startsWith(m_buffer.left(5)))
        return finish(notHttp());
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return m_buffer.size() > kHeadLimit ? std::optional(finish(notHttp())) : std::nullopt;
    const std::optional<Head> head = parseHead(QByteArrayView(m_buffer).first(end));
    // Drops the head and its empty line; what remains already belongs to the body or to the next
    // head.
    m_buffer.remove(0, end + 4);
    if (!head)
        return finish(notHttp());
    // An interim answer such as 100 has no body. The part stays `head`, so the next round reads
    // the head that follows.
    if (head->status < 200)
        return std::nullopt;
    m_answer.status = head->status;
    // An empty length does not equal 0, so an answer without one goes on to be read until the
    // close.
    if (hasNoBody(head->status) || (!head->chunked && head->length == 0))
        return finish();
    // Chunked wins over a stated length; readChunkSize() then replaces m_remaining. The -1 tells
    // takeBody() that there is no limit.
    m_part = head->chunked ? Part::chunkSize : head->length ? Part::sized : Part::untilClose;
    m_remaining = head->length.value_or(-1);
    return std::nullopt;
}

std::optional<Result<WebAnswer>> HttpAnswerReader::readChunkSize()
{
    const qsizetype end = m_buffer.indexOf("\r\n");
    if (end < 0)
        return m_buffer.size() > kLineLimit ? std::optional(finish(notHttp())) : std::nullopt;
    const QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 2);
    // Anything after ';' is an extension and is ignored: "1a;x=y" is a chunk of 26 bytes.
    const qsizetype extension = line.indexOf(';');
    const std::optional<qint64> size
        = number(QByteArrayView(line).first(extension < 0 ? line.size() : extension), 16);
    if (!size || line.trimmed().isEmpty())
        return finish(notHttp());
    m_remaining = *size;
    // A chunk of size 0 is the last and has no data, so the trailer comes next.
    m_part = *size == 0 ? Part::trailer : Part::chunkData;
    return std::nullopt;
}

std::optional<Result<WebAnswer>> HttpAnswerReader::readLineAfterChunk()
{
    // The '\r' may arrive without its '\n', so nothing is judged before both are here.
    if (m_buffer.size() < 2)
        return std::nullopt;
    if (!m_buffer.startsWith("\r\n"))
        return finish(notHttp());
    m_buffer.remove(0, 2);
    m_part = Part::chunkSize;
    return std::nullopt;
}

// Drops one line a call and finishes at the empty one. After "0\r\n" a plain "\r\n" ends the
// answer at once.
std::optional<Result<WebAnswer>> HttpAnswerReader::readTrailer()
{
    const qsizetype end = m_buffer.indexOf("\r\n");
    if (end < 0)
        return m_buffer.size() > kLineLimit ? std::optional(finish(notHttp())) : std::nullopt;
    m_buffer.remove(0, end + 2);
    return end == 0 ? std::optional(finish()) : std::nullopt;
}

void HttpAnswerReader::takeBody()
{
    // With 100 bytes remaining and 60 buffered, all 60 are taken and 40 stay owed. Bytes beyond
    // the remaining count are left for the next part.
    const qsizetype taken
        = m_remaining < 0 ? m_buffer.size() : qsizetype(std::min<qint64>(m_remaining, m_buffer.size()));
    m_answer.body.append(QByteArrayView(m_buffer).first(taken));
    m_buffer.remove(0, taken);
    // The -1 of an unlimited body must not be counted down.
    if (m_remaining > 0)
        m_remaining -= taken;
}

Result<WebAnswer> HttpAnswerReader::finish(std::optional<Error> error)
{
    m_part = Part::done;
    // Bytes that came after the end of the answer are dropped here.
    m_buffer.clear();
    if (error)
        return *error;
    // Moves the body out, so the answer can be handed over only once.
    return std::move(m_answer);
}
