#pragma once

// Tools for the catalogues the tests build: they answer at once, wait for the test, count their
// calls or return images, so that the server and the client can be seen doing each thing.

#include "cli/Tool.h"

#include <QObject>

#include <functional>

// Opened by the test; the "wait" tool answers once it is.
class Gate : public QObject
{
    Q_OBJECT

public:
    void open() { emit opened(); }

signals:
    void opened();
};

// A tool with the given declaration whose run is `answer`, called with the arguments.
Tool tool(const QString &name, const QString &description,
          std::function<Result<ToolResult>(const ToolArgs &)> answer, QStringList required = {},
          QStringList positional = {}, JSONValue::Object properties = {});

// The "count" and "bytes" numbers the image tools and the long answers read.
JSONValue::Object sizeParameters();
// "echo": replies {"args": the named values, "cwd": the working folder or null} as pretty JSON;
// positional values are named "first" and "second".
Tool echoTool();
// "wait": answers "waited" when the gate opens.
Tool waitTool(Gate &gate);
// "count": counts its calls in `calls` and answers the count.
Tool countTool(int &calls);
// "big": counts its calls in `calls` and answers "bytes" characters.
Tool bigTool(int &calls);
// "frame" and the like: one image per "count" (default 1), each "image <n>" in bytes, or "bytes"
// bytes long when that is given.
Tool imageTool(const QString &name);
