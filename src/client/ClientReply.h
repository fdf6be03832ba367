#pragma once

// A reply line as the client reads it: the JSON value and the images it carries, decoded from
// strict standard Base64 (elements that are not strings or do not decode are skipped).
//
// An image is a Base64 string of many megabytes, and the JSON reader spends several nanoseconds
// on each character of a string, more than moving and decoding it costs. So the strings of the
// top-level "images" array that hold no escape are lifted out of the line before it is parsed:
// the reader sees them empty, and they are decoded from the line's own bytes. Everything else,
// including an image string with an escape, goes through the reader as it is.
//
// Threads: the client's one thread. Failure: a line that is not JSON fails as the reader says.

#include "model/JSONValue.h"
#include "model/Result.h"

#include <QByteArray>
#include <QList>

struct ClientReply
{
    JSONValue value;
    QList<QByteArray> images;
};

namespace CLIClient {

Result<ClientReply> readReply(const QByteArray &line);

} // namespace CLIClient
