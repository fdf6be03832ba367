#pragma once

// The program's catalogue over a fresh editor state per test, called as the server calls it
// (positional values under "_", no working folder), and the check every refusal shares.

#include "app/Session.h"
#include "cli/Toolbox.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"

struct ToolTest : EditorTestOf<Session>
{
    const Toolbox toolbox = Toolbox(state);

    QCoro::Task<ToolResult> start(const QString &name, JSONValue::Object arguments)
    {
        return toolbox.call(name, JSONValue(std::move(arguments)), std::nullopt);
    }

    ToolResult call(const QString &name, JSONValue::Object arguments)
    {
        return fixtures::await(start(name, std::move(arguments)));
    }

    const Clip &clipAt(qsizetype track, qsizetype index) const { return trackAt(track).clips.at(index); }

    // Runs a call that must be refused: the sentence, and nothing committed.
    void expectRefused(const QString &name, const JSONValue::Object &arguments, const QString &message)
    {
        const Project before = state.project();
        const ToolResult result = call(name, arguments);
        EXPECT_TRUE(result.isError) << message.toStdString();
        EXPECT_EQ(result.text, message);
        EXPECT_TRUE(state.project() == before) << message.toStdString();
        EXPECT_FALSE(undo().canUndo()) << message.toStdString();
    }
};
