#pragma once

// HTTP for the parts that talk to a service: the account's API, the AI gateway, the reel upload.
// Qt Network brings a dozen libraries of its own (Kerberos, the proxy library, Brotli) that no
// window needs to appear, so the requests run in a module of their own (network/), which the first
// request loads and which stays loaded for the life of the process. Everything above it speaks
// the plain values of WebRequest.h, WebAnswer.h and StreamedPost.h.
//
// The module is looked for where an installed program keeps it (lib/vistrel beside the program's
// bin folder), then where the build made it. Without it every request fails with the dynamic
// loader's reason, logged once.
//
// Threads: a request runs on the event loop of the thread that sends it, through that thread's own
// network manager, and its coroutine resumes on that thread. Cancellation: a stop request aborts
// the request in flight, which then fails with "The request was cancelled.". Time-outs are idle
// time-outs: a request fails with "The request timed out." when no byte moves for that long.

#include "model/Result.h"
#include "platform/web/StreamedPost.h"
#include "platform/web/WebAnswer.h"
#include "platform/web/WebRequest.h"

#include <QByteArray>

#include <QCoroTask>

#include <stop_token>

class HttpTransport
{
public:
    virtual ~HttpTransport() = default;

    // `method` to the request's URL with `body`. A transport failure, a time-out, a stop and an
    // answer cut off before its announced length are Errors; any HTTP status is an answer.
    virtual QCoro::Task<Result<WebAnswer>> send(WebRequest request, QByteArray method, QByteArray body,
                                                std::stop_token stop)
        = 0;
    // The POST of StreamedPost.h; an unusable URL, a proxy that cannot tunnel or https without
    // TLS on this computer are Errors before any connection.
    virtual QCoro::Task<Result<WebAnswer>> streamedPost(StreamedPost post, std::stop_token stop) = 0;

    // The module's transport, loaded at the first call; when the module cannot be loaded, one whose
    // every request fails with the loader's reason.
    static HttpTransport &shared();
};

// The module's one function, `extern "C" HttpTransport *vistrelHttpTransport()`, found by this name.
inline constexpr const char *httpTransportEntry = "vistrelHttpTransport";
