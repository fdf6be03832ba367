#pragma once

// Fresh homes with real editor children listening on their sockets, and the `cli` client run in
// the fixture media's folder: the tools as an assistant meets them.

#include "ClientHome.h"
#include "fixtures/MediaFixtures.h"
#include "model/JSONValue.h"

#include <QFileInfo>
#include <QTest>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

// The reply's JSON view, after the note line when there is one.
inline JSONValue viewOf(const ClientHome::Outcome &outcome)
{
    QByteArray text = outcome.standardOutput;
    if (!text.startsWith('{') && !text.startsWith('['))
        text = text.mid(text.indexOf('\n') + 1);
    const Result<JSONValue> value = JSONValue::parse(text.toStdString());
    return value ? *value : JSONValue();
}

// The reply's first line: the note or sentence before the view.
inline QString firstLine(const ClientHome::Outcome &outcome)
{
    return QString::fromUtf8(outcome.standardOutput.left(outcome.standardOutput.indexOf('\n')));
}

// The `cli` client's calls, run in the fixture media's folder against the editor child of
// clientHome().
struct ClientCalls : testing::Test
{
    ClientHome::Outcome run(const QStringList &arguments)
    {
        return clientHome().runClient(arguments, fixtures::mediaFolder());
    }

    // Runs a call that must succeed and returns its outcome.
    ClientHome::Outcome ok(const QStringList &arguments)
    {
        const ClientHome::Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 0)
            << arguments.join(' ').toStdString() << ": " << outcome.standardError.toStdString();
        return outcome;
    }

    // Runs a call that must fail with `message` as its whole error text.
    void refused(const QStringList &arguments, const QString &message)
    {
        const ClientHome::Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(outcome.standardError).trimmed(), message)
            << arguments.join(' ').toStdString();
    }

protected:
    virtual const ClientHome &clientHome() const = 0;
};

// A home and editor child of each case's own, for cases that need what only a new editor has
// (no workspace yet).
struct EditorChild : ClientCalls
{
    ClientHome home;
    std::optional<EditorProcess> editor;

    void SetUp() override
    {
        editor.emplace(home.variables());
        ASSERT_TRUE(editor->start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(home.socketPath()); }, 60000));
    }

protected:
    const ClientHome &clientHome() const override { return home; }
};

// One home and editor child for all the cases of a suite, each case starting on a new untitled
// project made by the editor's own project-new: an editor start is the dearest part of a case.
struct SharedEditorChild : ClientCalls
{
    struct Child
    {
        explicit Child(const EditorProcess::Variables &extra)
            : editor(home.variables())
        {
            for (auto variable = extra.cbegin(); variable != extra.cend(); ++variable)
                editor.setVariable(variable.key(), variable.value());
            started = editor.start()
                && QTest::qWaitFor([&] { return QFileInfo::exists(home.socketPath()); }, 60000);
        }

        ClientHome home;
        EditorProcess editor;
        bool started = false;
    };

    static void SetUpTestSuite() { startChild({}); }
    static void TearDownTestSuite() { s_child.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_child->started && editor->running());
        const ClientHome::Outcome fresh = run({"project-new", "--force", "true"});
        ASSERT_EQ(fresh.exitCode, 0) << fresh.standardError.toStdString();
    }

    ClientHome &home = s_child->home;
    EditorProcess *editor = &s_child->editor;

protected:
    static void startChild(const EditorProcess::Variables &extra)
    {
        s_child = std::make_unique<Child>(extra);
    }

    const ClientHome &clientHome() const override { return home; }

private:
    static inline std::unique_ptr<Child> s_child;
};
