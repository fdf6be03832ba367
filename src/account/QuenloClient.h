#pragma once

// The HTTP layer of every request to the maker's service: one function for JSON requests, one
// sender for requests a caller prepared itself (the transcription upload), the status check that
// turns answers into QuenloError, and GET v1/me.
//
// Every request carries "Authorization: Bearer <token>" (also with an empty token) and
// "X-Quenlo-Client". An answer counts when its status is 200 to 299 and its body is empty or a
// JSON object; a 401 from any request also posts QuenloAccountNeeded. Nothing is retried.
//
// Threads: requests run on the calling thread's event loop (platform/web/HttpTransport.h); a coroutine
// resumes on the thread that started it. Time-outs are idle time-outs: a
// request fails when no byte moves for that long. A stop request on a call's stop token aborts its
// request in flight, which then fails as a transport failure.

#include "AccountSnapshot.h"
#include "QuenloResult.h"
#include "model/json/JSONValue.h"
#include "platform/web/WebAnswer.h"
#include "platform/web/WebRequest.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <stop_token>

// A request its caller prepared completely: URL, headers and time-out in `request`.
struct QuenloRequest
{
    WebRequest request;
    QByteArray method = "GET";
    QByteArray body;
};

struct QuenloClient
{
    QString token;

    // `method` to "v1/<path>" of the API, with `json` as a compact body when given. Extra
    // `headers` replace the standard ones of the same name.
    QCoro::Task<QuenloResult<JSONValue::Object>> json(QString path, QByteArray method,
                                                      std::optional<JSONValue> json = std::nullopt,
                                                      QHash<QByteArray, QByteArray> headers = {},
                                                      double timeout = 60, std::stop_token stop = {}) const;

    // Runs a prepared request. A transport failure is `network`; the answer goes through check().
    static QCoro::Task<QuenloResult<JSONValue::Object>> send(QuenloRequest request,
                                                             std::stop_token stop = {});

    // Runs a prepared request and gives what arrived, uninterpreted, for requests whose statuses
    // mean something of their own (the sign-in's code exchange). A transport failure is its text.
    static QCoro::Task<Result<WebAnswer>> perform(QuenloRequest request, std::stop_token stop = {});

    // The object an answer carries, or the error it means: check()'s, or an answer from 200 to 299
    // whose body is neither empty nor a JSON object (an empty body is an empty object).
    static QuenloResult<JSONValue::Object> interpret(const WebAnswer &answer);

    // None for a status from 200 to 299, else the error the answer means (a 401 posts
    // QuenloAccountNeeded on the calling thread first).
    static std::optional<QuenloError> check(int status, const JSONValue::Object &object,
                                            const QByteArray &raw);

    // GET v1/me. A transport failure and an identity that does not decode come back unchanged,
    // as their own sentences, not as QuenloError.
    QCoro::Task<QuenloResult<AccountSnapshot>> me(double timeout = 60) const;

    // "Bearer " and the token, "X-Quenlo-Client", then the time-out: what every request starts with.
    WebRequest request(const QUrl &url, double timeout) const;
};
