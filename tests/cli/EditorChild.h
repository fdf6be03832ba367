#pragma once

// Fresh homes with real editor children listening on their sockets, and the `cli` client run in
// the fixture media's folder: the tools as an assistant meets them.

#include "fixtures/EditorProcess.h"
#include "fixtures/MediaFixtures.h"

#include <memory>

#include <gtest/gtest.h>

// The reply's first line: the note or sentence before the view.
inline QString firstLine(const EditorProcess::Outcome &outcome)
{
    return QString::fromUtf8(outcome.standardOutput.left(outcome.standardOutput.indexOf('\n')));
}

// The `cli` client's calls, run in the fixture media's folder against editorChild().
struct ClientCalls : testing::Test
{
    EditorProcess::Outcome run(const QStringList &arguments)
    {
        return editorChild().runClient(arguments, fixtures::mediaFolder());
    }

    // Runs a call that must succeed and returns its outcome.
    EditorProcess::Outcome ok(const QStringList &arguments)
    {
        const EditorProcess::Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 0)
            << arguments.join(' ').toStdString() << ": " << outcome.standardError.toStdString();
        return outcome;
    }

    // Runs a call that must fail with `message` as its whole error text.
    void refused(const QStringList &arguments, const QString &message)
    {
        const EditorProcess::Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(outcome.standardError).trimmed(), message)
            << arguments.join(' ').toStdString();
    }

protected:
    virtual const EditorProcess &editorChild() const = 0;
};

// A home and editor child of each case's own, for cases that need what only a new editor has
// (no workspace yet).
struct EditorChild : ClientCalls
{
    EditorProcess editor;

    void SetUp() override
    {
        ASSERT_TRUE(editor.start());
        ASSERT_TRUE(editor.waitForSocket(60000));
    }

protected:
    const EditorProcess &editorChild() const override { return editor; }
};

// One home and editor child for all the cases of a suite, each case starting on a new untitled
// project made by the editor's own project-new: an editor start is the dearest part of a case.
struct SharedEditorChild : ClientCalls
{
    struct Child
    {
        explicit Child(const EditorProcess::Variables &extra)
            : editor(extra)
        {
            started = editor.start() && editor.waitForSocket(60000);
        }

        EditorProcess editor;
        bool started = false;
    };

    static void SetUpTestSuite() { startChild({}); }
    static void TearDownTestSuite() { s_child.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_child->started && editor.running());
        const EditorProcess::Outcome fresh = run({"project-new", "--force", "true"});
        ASSERT_EQ(fresh.exitCode, 0) << fresh.standardError.toStdString();
    }

    EditorProcess &editor = s_child->editor;

protected:
    static void startChild(const EditorProcess::Variables &extra)
    {
        s_child = std::make_unique<Child>(extra);
    }

    const EditorProcess &editorChild() const override { return editor; }

private:
    static inline std::unique_ptr<Child> s_child;
};
