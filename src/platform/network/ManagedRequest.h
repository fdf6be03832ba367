/*
 * Declares the coroutine that sends one request: a status such as 404 is an answer, while a broken
 * transport or cut-short body is an Error.
 */
#pragma once

// A request through the thread's QNetworkAccessManager: HttpTransport::send (platform/web/HttpTransport.h).

#include "model/Result.h"
#include "platform/web/WebAnswer.h"
#include "platform/web/WebRequest.h"

#include <QByteArray>

#include <QCoroTask>

#include <stop_token>

QCoro::Task<Result<WebAnswer>> sendManaged(WebRequest request, QByteArray method, QByteArray body,
                                           std::stop_token stop);
