/*
 * Gets a large video to the model in three stages: the gateway opens an upload, the file's bytes
 * go to the address it gave, and the gateway is polled until the file is ready. upload() runs the
 * stages in that order and passes the id, URI and state from the transfer's reply to processed().
 * The result is the URI that analyze() puts into its request.
 */
#include "GeminiClient.h"

#include "ReelDownloader.h"
#include "StoppableWait.h"
#include "model/Try.h"
#include "platform/web/HttpTransport.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Serves as both the state that keeps the polling going and the state assumed when the upload's
// reply names none.
const QString kProcessing = u"PROCESSING"_s;

// The upload URL of the gateway's answer, or nothing when it holds none that is usable.
std::optional<QUrl> uploadAddress(const JSONValue::Object &reply)
{
    const QString *text = reply.value(u"uploadUrl"_s).string();
    if (!text)
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    // An address without a scheme, such as "/upload/1", parses as a valid URL but is relative, so
    // it names no host to send to.
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    return url;
}

struct UploadedFile
{
    QString id; // the name without any "files/"
    QString uri;
    QString state;
};

// A file id names one file under the gateway's files path: "." and ".." would climb out of it to
// another of the gateway's addresses.
bool isFileId(const QString &id)
{
    const QStringList segments = id.split(u'/');
    return !id.isEmpty() && !segments.contains(u"."_s) && !segments.contains(u".."_s);
}

// Without a name the id stays empty, which isFileId() refuses, so a missing name and an unusable
// one end in the same error. A name of "files/abc" gives the id "abc".
Result<UploadedFile> uploadedFile(const JSONValue &reply)
{
    const JSONValue &file = reply[u"file"_s];
    const QString *name = file[u"name"_s].string();
    const QString *uri = file[u"uri"_s].string();
    const QString id = name ? QString(*name).remove(u"files/"_s) : QString();
    if (!uri || !isFileId(id))
        return Error {u"Gemini upload returned no file."_s};
    const QString *state = file[u"state"_s].string();
    // With no state given the file counts as still processing, so it is polled at least once
    // before its URI is used.
    return UploadedFile {id, *uri, state ? *state : kProcessing};
}

// Streams the file at `path` to the upload URL, without the service's headers.
QCoro::Task<Result<WebAnswer>> transfer(QUrl address, QString path, qint64 size, double timeout,
                                        std::stop_token stop)
{
    // The file lives in this coroutine's frame and the post reads it through a pointer. Awaiting
    // the post here keeps it open until the transfer ends; handing back the unawaited task would
    // destroy it first.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return Error {u"The video could not be read: %1"_s.arg(file.errorString())};
    co_return co_await HttpTransport::shared().streamedPost(
        {address,
         {{"X-Goog-Upload-Offset", "0"}, {"X-Goog-Upload-Command", "upload, finalize"}},
         &file,
         size,
         timeout},
        std::move(stop));
}

} // namespace

QCoro::Task<QuenloResult<QString>> GeminiClient::upload(QString path, qint64 size, QString mime,
                                                        std::stop_token stop) const
{
    const QuenloClient client {token};
    const JSONValue start = JSONValue::object(
        {{u"mimeType"_s, mime}, {u"sizeBytes"_s, size}, {u"displayName"_s, QFileInfo(path).fileName()}});
    const QuenloResult<JSONValue::Object> opened
        = co_await client.json(u"ai/gemini/upload/start"_s, "POST", start, {}, requestTimeout, stop);
    if (!opened)
        co_return opened.failure<QString>();
    const std::optional<QUrl> address = uploadAddress(*opened);
    if (!address)
        co_return Error {u"Quenlo did not open an upload."_s};
    CO_TRY_LET(const WebAnswer answer, co_await transfer(*address, path, size, transferTimeout, stop));
    // This answer does not pass through QuenloClient::check(), so its status has to be tested here
    // before the body is read as a file record.
    if (answer.status < 200 || answer.status > 299)
        co_return Error {u"Gemini upload failed (HTTP %1)."_s.arg(answer.status)};
    CO_TRY_LET(const JSONValue reply, readBody(answer.body));
    CO_TRY_LET(const UploadedFile uploaded, uploadedFile(reply));
    co_return co_await processed(uploaded.id, uploaded.uri, uploaded.state, stop);
}

QCoro::Task<QuenloResult<QString>> GeminiClient::processed(QString id, QString uri, QString state,
                                                           std::stop_token stop) const
{
    const QuenloClient client {token};
    // Skipped when the upload already reported another state. With the defaults, 100 polls 3
    // seconds apart wait 300 seconds, the five minutes named in the message, so changing either
    // value makes that text wrong.
    for (int polls = 0; state == kProcessing; ++polls) {
        if (polls == pollLimit)
            co_return Error {u"Gemini is still processing the upload after five minutes."_s};
        if (!co_await waitUnlessStopped(pollInterval, stop))
            co_return ReelDownloader::cancelledError();
        // The id becomes part of the path, which is why uploadedFile() checks it with isFileId()
        // first.
        const QuenloResult<JSONValue::Object> polled
            = co_await client.json(u"ai/gemini/files/"_s + id, "GET", std::nullopt, {}, requestTimeout, stop);
        if (!polled)
            co_return polled.failure<QString>();
        const QString *reported = polled->value(u"state"_s).string();
        // Here a missing state means ready, the opposite of the upload's reply, so a poll without
        // one ends the loop.
        state = reported ? *reported : u"ACTIVE"_s;
    }
    if (state != u"ACTIVE"_s)
        co_return Error {u"Gemini could not process the video (%1)."_s.arg(state)};
    co_return uri;
}
