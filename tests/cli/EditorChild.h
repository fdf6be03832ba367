#pragma once

// A fresh home with a real editor child listening on its socket, and the `cli` client run in the
// fixture media's folder: the tools as an assistant meets them.

#include "ClientHome.h"
#include "fixtures/MediaFixtures.h"

#include <QFileInfo>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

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
