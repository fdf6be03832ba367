// The command that opens the Clone Reel window, from the menu and the welcome window's way in: with
// a workspace one kept window holding the sheet, without one only the message.
#include "templates/CloneReelWindow.h"
#include "ShellFixture.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"

#include <QTemporaryDir>

namespace {

using CloneReelWindowTest = ShellFixture;

TEST_F(CloneReelWindowTest, WithoutAWorkspaceEveryWayInOnlySaysSo)
{
    ASSERT_FALSE(workspaceState(state).workspaceURL());
    const Result<void> refused = cloneReelWindow(state);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, QStringLiteral("Set up a workspace folder first."));
    state.errorMessage.set(std::nullopt);
    delegate->cloneReel(state);
    EXPECT_EQ(state.errorMessage(), QStringLiteral("Set up a workspace folder first."));
    EXPECT_FALSE(delegate->cloneWindow());
}

TEST_F(CloneReelWindowTest, AskedTwiceItKeepsOneWindowWithTheSheet)
{
    QTemporaryDir folder;
    ASSERT_TRUE(useWorkspace(state, QUrl::fromLocalFile(folder.path()), false).ok());
    item(QStringLiteral("File"), QString::fromUtf8("Clone Reel…"))->trigger();
    KeptWindow *window = delegate->cloneWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->findChild<QWidget *>(QStringLiteral("CloneReelView")));
    EXPECT_EQ(window->width(), 440);
    EXPECT_GE(window->height(), 420);

    window->close();
    delegate->cloneReel(state);
    EXPECT_EQ(delegate->cloneWindow(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(state.errorMessage());
}

} // namespace
