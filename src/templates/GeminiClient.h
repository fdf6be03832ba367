#pragma once

// The video-analysis client: a downloaded reel goes to the Gemini video-understanding model through
// the maker's AI gateway and comes back as a ReelAnalysis. A file of at most 2 MiB travels inside
// the generate request as base64; a larger one is streamed from disk to a resumable upload that
// the gateway opens (over a connection of its own, StreamedPost.h), polled until the model has
// processed it, and then pointed at. `send` is the gateway call that the template drafting client
// shares.
//
// Invariants: the client is a plain value and keeps nothing between calls; its steps run strictly
// one after another (open upload, transfer, polls, generate). Bodies are compact JSON with sorted
// keys, so the same call sends the same bytes. Only the upload and the inline read touch the file;
// an empty token fails before either.
//
// Threads: coroutines that resume on the thread that awaits them, which must run an event loop
// (the gateway requests go through that thread's network manager, the upload through a socket of
// that thread). The log callback is called on that thread. Cancellation: a stop request ends a
// sleep between polls at once with ReelDownloader::cancelledError() and aborts a request in
// flight, which fails as a transport failure. Failure: a QuenloError from the service client, or
// an Error with the sentence the user reads; nothing partial is returned.

#include "ReelAnalysis.h"
#include "account/QuenloClient.h"
#include "model/json/JSONValue.h"

#include <QCoroTask>

#include <QString>

#include <chrono>
#include <functional>
#include <stop_token>

struct GeminiClient
{
    // What the model made of a reel, and its whole answer as parsed (keys the record does not know
    // survive there).
    struct Analyzed
    {
        ReelAnalysis analysis;
        JSONValue raw;
    };
    using Log = std::function<void(const QString &line)>;

    static constexpr qint64 inlineLimit = 2 * 1024 * 1024;

    QString token;
    QString model;
    // Time-outs in seconds, idle time as the service client counts it.
    double generateTimeout = 600;
    double transferTimeout = 600;
    double requestTimeout = 60;
    // The wait before each status poll of an uploaded file, and how many polls it may take.
    std::chrono::milliseconds pollInterval {3000};
    int pollLimit = 100;

    // Analyses the video file at `video`, `durationSeconds` long, reporting progress lines to `log`.
    QCoro::Task<QuenloResult<Analyzed>> analyze(QString video, double durationSeconds, Log log,
                                                std::stop_token stop = {}) const;

    // Runs a prepared gateway request and gives its body as any JSON value but null; a status
    // outside 200-299 fails as QuenloClient::check() says. `service` names the sender in the
    // not-JSON sentence.
    static QCoro::Task<QuenloResult<JSONValue>> send(QuenloRequest request, QString service,
                                                     std::stop_token stop = {});
    // What `send` makes of an answer that arrived: the body as any JSON value but null, else the
    // error its status means or the not-JSON sentence.
    static QuenloResult<JSONValue> interpret(const WebAnswer &answer, const QString &service);

    // The response schema asked of the model, built once.
    static const JSONValue &schema();
    // The model request for one video part: the part and the prompt, the schema, the temperature.
    static JSONValue requestBody(const JSONValue &part);
    // By the file's extension in any case: mov, webm, mkv, m4v, else "video/mp4".
    static QString mimeType(const QString &file);
    // The analysis in the first candidate's text parts, joined.
    static Result<Analyzed> parseAnalysis(const JSONValue &reply);

private:
    // A body as the outside sent it: invalid UTF-8 replaced, any JSON value at the top.
    static Result<JSONValue> readBody(const QByteArray &body);
    // The uploaded file's URI once the model has processed it (GeminiUpload.cpp).
    QCoro::Task<QuenloResult<QString>> upload(QString file, qint64 size, QString mime,
                                              std::stop_token stop) const;
    // Polls the file `id` while its state is "PROCESSING"; `uri` once it is "ACTIVE".
    QCoro::Task<QuenloResult<QString>> processed(QString id, QString uri, QString state,
                                                 std::stop_token stop) const;
};
