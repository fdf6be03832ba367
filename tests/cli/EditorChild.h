#pragma once

// A fresh home with a real editor child listening on its socket, and the `cli` client run in the
// fixture media's folder: the tools as an assistant meets them.

#include "ClientHome.h"
#include "fixtures/MediaFixtures.h"
#include "model/JSONValue.h"

#include <QFileInfo>
#include <QTest>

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

struct EditorChild : testing::Test
{
    ClientHome home;
    std::optional<EditorProcess> editor;

    void SetUp() override
    {
        editor.emplace(home.variables());
        ASSERT_TRUE(editor->start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(home.socketPath()); }, 60000));
    }

    ClientHome::Outcome run(const QStringList &arguments)
    {
        return home.runClient(arguments, fixtures::mediaFolder());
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
};
