// The module's transport: Qt Network behind platform/web/HttpTransport.h.
#include "ManagedRequest.h"
#include "StreamedConnection.h"
#include "platform/web/HttpTransport.h"

namespace {

// Keeps no state of its own: each call moves its arguments on into a coroutine that takes them by
// value.
class QtHttpTransport : public HttpTransport
{
public:
    QCoro::Task<Result<WebAnswer>> send(WebRequest request, QByteArray method, QByteArray body,
                                        std::stop_token stop) override
    {
        return sendManaged(std::move(request), std::move(method), std::move(body), std::move(stop));
    }

    QCoro::Task<Result<WebAnswer>> streamedPost(StreamedPost post, std::stop_token stop) override
    {
        return sendStreamed(std::move(post), std::move(stop));
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) HttpTransport *vistrelHttpTransport()
{
    // One object serves the whole process and is made on the first call; the caller gets a
    // borrowed pointer and must not delete it.
    static QtHttpTransport transport;
    return &transport;
}
