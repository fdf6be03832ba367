#pragma once

// The launched shell on Qt's offscreen platform, for the menu and key tests: a real editor state
// whose questions are answered from a script, a delegate whose launch sequence has run (the key
// monitor installed, the welcome window in front with the menu bar), and helpers to find menu
// items and press keys in the window in front.
#include "app/ProgramServices.h"
#include "app/widgets/AppDelegate.h"
#include "app/widgets/window/KeptWindow.h"
#include "app/widgets/window/ProjectWindow.h"
#include "editor/EditorUnits.h"
#include "editor/StateWith.h"
#include "editor/state/AppState.h"
#include "export/ExportUnits.h"
#include "media/MediaServices.h"
#include "media/MediaUnits.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "recording/RecordingUnits.h"
#include "subtitles/SubtitleUnits.h"
#include "templates/TemplateUnits.h"
#include "texts/TextUnits.h"
#include "timeline/TimelineUnits.h"
#include "workspace/state/WorkspaceServices.h"
#include "workspace/state/WorkspaceUnits.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class ShellFixture : public testing::Test
{
protected:
    ShellFixture()
    {
        auto scripted = std::make_unique<ScriptedDialogService>();
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
        delegate = std::make_unique<AppDelegate>(state, nullptr);
        delegate->finishLaunching({{}, {}, {}});
        EXPECT_TRUE(QTest::qWaitForWindowActive(delegate->welcomeWindow()));
    }

    ~ShellFixture() override { delegate.reset(); }

    // Brings up the project window and waits for it to be in front.
    ProjectWindow &projectWindow()
    {
        delegate->showProjectWindow(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return delegate->projectWindow() != nullptr; }, 5000));
        EXPECT_TRUE(QTest::qWaitForWindowActive(delegate->projectWindow()));
        return *delegate->projectWindow();
    }

    // The menu of this title (without its mnemonic) in the welcome window's menu bar.
    QMenu *menu(const QString &title) const
    {
        for (QAction *entry : delegate->welcomeWindow()->findChild<QMenuBar *>()->actions()) {
            if (entry->menu() && entry->menu()->title().remove(QLatin1Char('&')) == title)
                return entry->menu();
        }
        return nullptr;
    }

    // The item of this title in the menu or its submenus, shown or hidden.
    QAction *item(const QString &menuTitle, const QString &title) const
    {
        return find(menu(menuTitle), title);
    }

    static QAction *find(const QMenu *in, const QString &title)
    {
        for (QAction *action : in ? in->actions() : QList<QAction *>()) {
            if (action->text() == title)
                return action;
            if (QAction *inside = find(action->menu(), title))
                return inside;
        }
        return nullptr;
    }

    // Presses the key in the window in front, as the keyboard would.
    static void press(QKeyCombination key)
    {
        QWidget *target
            = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_TRUE(target);
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    // The program's ports and units as its session makes them (app/Session.h), the workspace's
    // noting the project renames asked of it.
    struct NotedWorkspace : WorkspaceServices
    {
        QStringList renames;
        Result<void> renameCurrentProject(AppState &renamed, const QString &name) override
        {
            renames.append(name);
            return WorkspaceServices::renameCurrentProject(renamed, name);
        }
    };
    MediaServices media;
    NotedWorkspace workspace;
    ProgramServices program;
    StateWith<EditorUnits, MediaUnits, TextUnits, SubtitleUnits, TemplateUnits, TimelineUnits, ExportUnits,
              RecordingUnits, WorkspaceUnits>
        owned {EditorPorts {media, workspace, program}};
    AppState &state = owned.state();
    ScriptedDialogService *dialogs = nullptr;
    std::unique_ptr<AppDelegate> delegate;
};
