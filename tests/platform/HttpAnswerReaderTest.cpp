// The upload's answer reader: each answer gives the same result however the connection cuts it into
// reads, at every byte.
#include "platform/web/HttpAnswerReader.h"

#include <QByteArrayView>
#include <QList>

#include <gtest/gtest.h>

namespace {

struct Row
{
    const char *name;
    QByteArray bytes; // everything the connection delivers before it closes
    int status; // 0: the answer fails
    QByteArray body; // or the failure's sentence
};

// Both sentences must stand above kRows: the rows copy them during static initialisation, which
// runs in the order of declaration within one source file.
const QByteArray kCutOff = "The connection closed before the whole answer arrived.";
const QByteArray kNotHttp = "The server's answer is not HTTP.";

// A row's status picks which check runs, so a failing row needs status 0 and the exact sentence in
// body. In the chunked row the sizes are hexadecimal: 4 takes {"a" and B takes the eleven bytes
// :[1,2,3,4]}, while the extension and the trailer leave no trace in the body.
const Row kRows[] = {
    {"sized", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 200, "hello"},
    {"sized, bytes after it ignored", "HTTP/1.1 201 Created\r\ncontent-length:2\r\n\r\nokEXTRA", 201, "ok"},
    {"chunked with an extension and a trailer",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;x=y\r\n{\"a\"\r\nB\r\n:[1,2,3,4]}\r\n0\r\nT: "
     "1\r\n\r\n",
     200, "{\"a\":[1,2,3,4]}"},
    {"to the close", "HTTP/1.0 500 Oops\r\nServer: x\r\n\r\nbroken", 500, "broken"},
    {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 403 No\r\nContent-Length: 2\r\n\r\n{}",
     403, "{}"},
    {"no body for 204", "HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\n", 204, ""},
    {"empty sized body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 200, ""},
    {"closed before the announced length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", 0, kCutOff},
    {"closed inside a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nabc", 0, kCutOff},
    {"closed before the last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n", 0,
     kCutOff},
    {"closed inside the head", "HTTP/1.1 200 OK\r\nContent-Le", 0, kCutOff},
    {"closed before any byte", "", 0, kCutOff},
    {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", 0, kNotHttp},
    {"a status that is not a number", "HTTP/1.1 2x0 OK\r\n\r\n", 0, kNotHttp},
    {"two lengths that disagree", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 0,
     kNotHttp},
    {"a negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", 0, kNotHttp},
    {"a chunk size that is not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 0,
     kNotHttp},
    {"a chunk without its line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab0\r\n\r\n",
     0, kNotHttp},
};

// What the reader makes of `bytes` delivered in the given pieces and then the close.
Result<WebAnswer> readPieces(const QList<QByteArrayView> &pieces)
{
    HttpAnswerReader reader;
    for (const QByteArrayView piece : pieces) {
        // The first piece that yields an answer ends the reading, so later pieces are not handed
        // over. An empty optional means the reader wants more.
        if (std::optional<Result<WebAnswer>> answer = reader.read(piece))
            return *answer;
    }
    // An answer without a length or chunks can finish only here, and here a truncated one turns
    // into a failure.
    return reader.closed();
}

void expectRow(const Row &row, const Result<WebAnswer> &result)
{
    if (row.status == 0) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().message, QString::fromUtf8(row.body));
        return;
    }
    // The arrow below needs a held answer, so a failure stops this helper first and prints its
    // sentence.
    ASSERT_TRUE(result.ok()) << qPrintable(result.error().message);
    EXPECT_EQ(result->status, row.status);
    EXPECT_EQ(result->body, row.body);
}

TEST(HttpAnswerReader, EveryAnswerReadsAlikeWhereverTheReadsCutIt)
{
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        const QByteArrayView bytes(row.bytes);
        // Both ends are included, so one of the two pieces is empty at cut 0 and at the full size;
        // an empty read must not be taken for the close.
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            SCOPED_TRACE(cut);
            expectRow(row, readPieces({bytes.first(cut), bytes.sliced(cut)}));
        }
        // One byte per read puts a boundary at every place at once. For the row without bytes the
        // list stays empty and closed() alone gives the result.
        QList<QByteArrayView> single;
        for (qsizetype at = 0; at < bytes.size(); ++at)
            single.append(bytes.sliced(at, 1));
        expectRow(row, readPieces(single));
    }
}

TEST(HttpAnswerReader, AHeadWithoutEndIsRefusedBeforeItFillsMemory)
{
    // The blank line that would end the head is never sent, so the reader has to give up by
    // itself. The loop's bound makes a reader that keeps accepting lines fail the test instead of
    // running on without end.
    HttpAnswerReader reader;
    ASSERT_FALSE(reader.read("HTTP/1.1 200 OK\r\n"));
    std::optional<Result<WebAnswer>> answer;
    for (int i = 0; i < 10000 && !answer; ++i)
        answer = reader.read("X-Filler: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n");
    ASSERT_TRUE(answer);
    ASSERT_FALSE(answer->ok());
    EXPECT_EQ(answer->error().message, QString::fromUtf8(kNotHttp));
}

} // namespace
