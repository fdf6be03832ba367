#pragma once

// What the server answers to one request line (the line's format is CLIServer.h's). A line that is
// no JSON object, a help request for an unknown tool and a request without a tool are answered
// with a failure; everything else goes to the catalogue. Every line gets exactly one reply line:
// compact JSON with sorted keys and unescaped slashes, {"id", "images" (each PNG file as standard
// Base64 text), "ok", "text"} and, for the help index, "tools" (every tool's descriptor), ended by
// a newline.
//
// Threads: handleRequest() runs on the main thread with the catalogue; replyLine() on any thread.

#include "Tool.h"

#include <QByteArray>
#include <QCoroTask>

#include <memory>

class Toolbox;

// The reply line to `line`, waiting for the tool when the line asks for one. The catalogue is
// kept alive until the reply is made.
QCoro::Task<QByteArray> handleRequest(QByteArray line, std::shared_ptr<const Toolbox> toolbox);

// The reply line carrying `result` under `id`; with `index`, also every tool's descriptor.
QByteArray replyLine(const JSONValue &id, const ToolResult &result, const Toolbox *index = nullptr);
