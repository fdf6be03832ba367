#pragma once

// Reads one HTTP/1.1 answer from the bytes of a connection as they arrive, in pieces of any size:
// the status line, the header fields, then the body by its Content-Length, in chunks, or up to
// the close of the connection. Interim answers (1xx) are passed over. It is what the streamed
// upload reads its answer with; nothing here touches a socket.
//
// Invariants: the head is at most 64 KiB; once an answer is whole or has failed, later bytes are
// ignored. Failure: an answer that is not HTTP, a bad chunk, or a close before the announced end
// gives an Error with the sentence the request fails with; nothing partial is handed out.
// Threads: a plain value, used on one thread at a time.

#include "model/Result.h"
#include "platform/web/WebAnswer.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

class HttpAnswerReader
{
public:
    // Takes the next bytes of the connection. The answer once it is whole or has failed; none while
    // bytes are missing.
    std::optional<Result<WebAnswer>> read(QByteArrayView bytes);
    // The connection closed: an answer that runs to the close ends here; any other is cut off.
    Result<WebAnswer> closed();

private:
    enum class Part { head, sized, chunkSize, chunkData, chunkEnd, trailer, untilClose, done };

    std::optional<Result<WebAnswer>> step();
    std::optional<Result<WebAnswer>> readHead();
    std::optional<Result<WebAnswer>> readChunkSize();
    std::optional<Result<WebAnswer>> readLineAfterChunk();
    std::optional<Result<WebAnswer>> readTrailer();
    // Moves up to `m_remaining` bytes of the buffer into the body.
    void takeBody();
    Result<WebAnswer> finish(std::optional<Error> error = std::nullopt);

    Part m_part = Part::head;
    QByteArray m_buffer;
    WebAnswer m_answer;
    qint64 m_remaining = 0;
};
