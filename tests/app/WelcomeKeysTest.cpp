// Return and Escape in the launched welcome window, where the key monitor sees every key first:
// without recent workspaces Return asks for a new workspace, and Escape closes the sheet again.
#include "ShellFixture.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/welcome/WelcomeView.h"

#include <QDialog>

namespace {

class WelcomeKeysTest : public ShellFixture
{
protected:
    QDialog *sheet() const
    {
        return delegate->welcomeWindow()->findChild<WelcomeView *>()->newWorkspaceSheet();
    }
};

TEST_F(WelcomeKeysTest, returnOpensTheNewWorkspaceSheetAndEscapeClosesIt)
{
    workspaceState(state).recentWorkspaces.set({});
    press(QKeyCombination(Qt::Key_Return));
    ASSERT_TRUE(workspaceState(state).newWorkspaceSheet());
    ASSERT_TRUE(sheet());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == sheet(); }, 60000));

    press(QKeyCombination(Qt::Key_Escape));
    EXPECT_FALSE(workspaceState(state).newWorkspaceSheet());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet() == nullptr; }, 60000));
}

} // namespace
