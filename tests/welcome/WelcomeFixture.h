#pragma once

// What the welcome tests share: an editor state whose questions are answered from a script, with
// nothing remembered, and folders made in the test's home (the Videos folder, so paths read with
// "~") that are removed again after the test, since a suite also runs whole in one process.

#include "app/Session.h"
#include "editor/state/AppState.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/preferences/RecentWorkspaces.h"
#include "subtitles/WorkspaceSettings.h"
#include "workspace/state/WorkspaceState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

struct WelcomeTest : testing::Test
{
    Session session;
    AppState &state = session.state();
    ScriptedDialogService *dialogs = nullptr;
    QStringList made;

    WelcomeTest()
    {
        auto scripted = std::make_unique<ScriptedDialogService>();
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
        for (const char *key : {"workspace.path", "library.path", "workspace.recent", "library.recent"}) {
            AppDefaults::store().remove(QString::fromLatin1(key));
            AppDefaults::standard().remove(QString::fromLatin1(key));
        }
        workspaceState(state).recentWorkspaces.set({});
    }

    ~WelcomeTest() override
    {
        detachSettings(state);
        for (const QString &path : made)
            QDir(path).removeRecursively();
        AppDefaults::standard().remove(QStringLiteral("workspace.recent"));
    }

    static QString videos() { return QDir::home().filePath(QStringLiteral("Videos")); }

    // A folder of this name in ~/Videos, made now and removed after the test.
    QString folder(const QString &name)
    {
        const QString path = QDir(videos()).filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        made << path;
        return path;
    }
    // A path in ~/Videos where nothing is.
    QString missing(const QString &name)
    {
        const QString path = QDir(videos()).filePath(name);
        made << path;
        return path;
    }
    QString file(const QString &name)
    {
        const QString path = missing(name);
        QDir().mkpath(videos());
        QFile written(path);
        EXPECT_TRUE(written.open(QIODevice::WriteOnly));
        written.write("not a folder");
        return path;
    }

    // Stores the recent list as a hand-edited settings file would and reads it into the state.
    void remember(const QStringList &paths)
    {
        AppDefaults::standard().setValue(QStringLiteral("workspace.recent"), paths);
        workspaceState(state).recentWorkspaces.set(Workspace::recent(AppDefaults::standard()));
    }

    // Lets everything queued before now run: the calls a drop or a button defers to the next turn.
    static void settle()
    {
        bool reached = false;
        QTimer::singleShot(0, [&reached] { reached = true; });
        EXPECT_TRUE(QTest::qWaitFor([&reached] { return reached; }, 60000));
    }
};
