// The real program, started as a person starts it, with a private home whose preferences remember
// a workspace: a folder there is set up and goes first among the recent workspaces; a folder that
// is gone is passed over and stays remembered. The recovery folder that start-up makes after the
// workspace step shows when start-up is through.
#include "EditorProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString preferences = QStringLiteral("XDG_CONFIG_HOME/Vistrel/com.calderwick.Vistrel.conf");

// Waits for a file the child writes.
bool waitFor(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, 60000);
}

void rememberWorkspace(const EditorProcess &child, const QString &folder)
{
    const QString file = child.path(preferences);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("workspace.path"), folder);
    settings.setValue(QStringLiteral("workspace.recent"), QStringList {QStringLiteral("/Videos/Older")});
    settings.sync();
    ASSERT_EQ(settings.status(), QSettings::NoError);
}

QVariant storedValue(const EditorProcess &child, const QString &key)
{
    return QSettings(child.path(preferences), QSettings::IniFormat).value(key);
}

TEST(WorkspaceLaunch, aRememberedFolderIsSetUpAndListedFirstAndAGoneOneStaysRemembered)
{
    EditorProcess attaching;
    EditorProcess missing;
    const QString work = attaching.path(QStringLiteral("Work"));
    const QString gone = missing.path(QStringLiteral("Gone"));
    ASSERT_TRUE(QDir().mkpath(work));
    rememberWorkspace(attaching, work);
    rememberWorkspace(missing, gone);
    ASSERT_TRUE(attaching.start());
    ASSERT_TRUE(missing.start());

    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(work + QStringLiteral("/workspace.json")); }))
        << attaching.stop().standardError.toStdString();
    EXPECT_TRUE(QFileInfo(work + QStringLiteral("/cache/transcripts")).isDir());
    const QStringList expected {work, QStringLiteral("/Videos/Older")};
    EXPECT_TRUE(waitFor([&] {
        return storedValue(attaching, QStringLiteral("workspace.recent")).toStringList() == expected;
    })) << storedValue(attaching, QStringLiteral("workspace.recent")).toStringList().join(' ').toStdString();

    ASSERT_TRUE(waitFor([&] {
        return QFileInfo::exists(missing.path(QStringLiteral("XDG_DATA_HOME/Vistrel/Recovery")));
    })) << missing.stop().standardError.toStdString();
    EXPECT_TRUE(missing.running());
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_EQ(storedValue(missing, QStringLiteral("workspace.path")).toString(), gone);
    EXPECT_EQ(storedValue(missing, QStringLiteral("workspace.recent")).toStringList(),
              QStringList {QStringLiteral("/Videos/Older")});
}

} // namespace
