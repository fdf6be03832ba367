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
};
