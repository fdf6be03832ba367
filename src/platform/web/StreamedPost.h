#pragma once

// A POST whose body streams from a device over a connection of its own: the upload of a reel to
// Gemini, sent with HttpTransport::streamedPost. Qt's network stack hands an upload from the
// caller's thread to its HTTP thread 16 KB at a time, which makes a large upload several times
// slower than the link; this writes large blocks straight to a socket, topping it up as the bytes
// go out.
//
// Invariants: one connection per request, HTTP/1.1 with "Connection: close"; TLS for https with
// the system's certificates and the host's name checked; the proxy the application's proxy
// settings give for the URL, as the network manager would use. No more than a few MiB of the body
// are held at once, whatever its size. The answer is read while the body goes, so a server that
// answers early (a refusal) ends the request at once.
//
// Failure: a transport failure, a time-out (no byte moved for the time-out), a body that could not
// be read in full or a cut-off answer gives an Error with its sentence; any status is handed back
// as it came, for the caller to judge.

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <utility>

class QIODevice;

struct StreamedPost
{
    QUrl url; // http or https
    // Sent after Host, Content-Length and Connection, in this order.
    QList<std::pair<QByteArray, QByteArray>> headers;
    // The body: `size` bytes read from `body` (owned by the caller, open, alive until the call ends).
    QIODevice *body = nullptr;
    qint64 size = 0;
    double timeout = 600; // seconds without a byte moving
};
