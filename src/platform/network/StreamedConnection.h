#pragma once

// The streamed upload over a socket of its own: HttpTransport::streamedPost (platform/web/StreamedPost.h).

#include "model/Result.h"
#include "platform/web/StreamedPost.h"
#include "platform/web/WebAnswer.h"

#include <QCoroTask>

#include <stop_token>

QCoro::Task<Result<WebAnswer>> sendStreamed(StreamedPost post, std::stop_token stop);
