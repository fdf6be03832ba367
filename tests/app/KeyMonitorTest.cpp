// The key monitor in the launched shell: typing in the project window's name field reaches the
// field and not the menus, the text-editing keys act on the field, Ctrl+Z runs the editor's Undo,
// and Escape closes the ratio menu, ends the typing or clears the selection, in that order.
#include "ShellFixture.h"
#include "editor/state/SheetState.h"
#include "fixtures/Builders.h"
#include "media/Preview.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

class KeyMonitorTest : public ShellFixture
{
protected:
    // Selected clip, playhead at 2 and stopped preview are chosen so that a key leaking from the
    // field to the menus shows: S would split the clip at 2, Delete would remove it, X would
    // deselect it and Space would start playback. The commit also leaves one step for Ctrl+Z to
    // undo.
    KeyMonitorTest()
    {
        state.commitEdit(
            make::project({make::track(TrackKind::video, {make::withID(clipID, make::placeholder(0, 6))})}),
            QStringLiteral("Setup"));
        preview(state).seek(2);
        state.selection.set(clipID);
        field = projectWindow().findChild<QLineEdit *>();
        EXPECT_TRUE(field);
    }

    // Focus arrives through the event loop, hence the wait. A failed ASSERT here leaves this
    // helper but not the calling test.
    void focusField()
    {
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 5000));
        field->clear();
    }

    qsizetype clips() const { return state.project().tracks[0].clips.size(); }

    QUuid clipID = QUuid::createUuid();
    QLineEdit *field = nullptr;
};

TEST_F(KeyMonitorTest, plainKeysTypeIntoAFocusedField)
{
    focusField();
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_X, Qt::Key_N, Qt::Key_Space})
        press(QKeyCombination(key));
    EXPECT_EQ(field->text(), QStringLiteral("sxn "));
    // Traced from "sxn ": Left and Home bring the cursor to the start, Delete takes the "s", End
    // and Backspace take the trailing space, and "xn" is left. Alt+Left would nudge the clip if it
    // got to the menu, so the clip's start is checked below.
    press(QKeyCombination(Qt::Key_Left));
    press(QKeyCombination(Qt::Key_Home));
    press(QKeyCombination(Qt::Key_Delete));
    press(QKeyCombination(Qt::Key_End));
    press(QKeyCombination(Qt::Key_Backspace));
    press(Qt::ALT | Qt::Key_Left);
    EXPECT_EQ(field->text(), QStringLiteral("xn"));
    EXPECT_EQ(clips(), 1) << "no split, no delete";
    EXPECT_EQ(state.selection(), clipID);
    EXPECT_TRUE(state.snappingEnabled());
    EXPECT_FALSE(preview(state).isPlaying());
    EXPECT_EQ(preview(state).currentTime(), 2);
    EXPECT_EQ(state.project().tracks[0].clips[0].timelineStart, 0);
}

TEST_F(KeyMonitorTest, ctrlCCopiesTheFieldsTextAndCtrlZUndoesTheEditor)
{
    focusField();
    QTest::keyClicks(field, QStringLiteral("Trip"));
    press(Qt::CTRL | Qt::Key_A);
    press(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Trip"));
    EXPECT_EQ(state.clipboard(), std::nullopt) << "the selected clip is not copied";

    press(Qt::CTRL | Qt::Key_Z);
    // The empty-tracks test comes first because the undone project may have no track to index.
    EXPECT_TRUE(state.project().tracks.isEmpty() || state.project().tracks[0].clips.isEmpty())
        << "the editor's last step, the setup, is undone";
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(clips(), 1);
    EXPECT_TRUE(field->hasFocus());

    press(Qt::CTRL | Qt::Key_S);
    EXPECT_FALSE(dialogs->asked().isEmpty()) << "other Ctrl keys still reach the menus: Save asks where";
}

TEST_F(KeyMonitorTest, escapeClosesTheRatioMenuThenEndsTypingThenDeselects)
{
    sheetState(state).ratioMenuOpen.set(true);
    // These presses come before the field has focus, so the open menu and the selection are what a
    // wrongly handled Escape would change.
    for (const Qt::KeyboardModifier passing : {Qt::AltModifier, Qt::ControlModifier}) {
        press(QKeyCombination(passing, Qt::Key_Escape));
        EXPECT_TRUE(sheetState(state).ratioMenuOpen()) << "Alt and Ctrl with Escape pass untouched";
        EXPECT_EQ(state.selection(), clipID);
    }
    // With the menu open, the field focused and a clip selected, three Escapes must each undo one
    // layer: the first closes the menu and leaves the focus, the second ends the typing, the third
    // clears the selection.
    focusField();
    press(QKeyCombination(Qt::Key_Escape));
    EXPECT_FALSE(sheetState(state).ratioMenuOpen());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(state.selection(), clipID);
    press(Qt::SHIFT | Qt::Key_Escape);
    EXPECT_FALSE(field->hasFocus()) << "Shift-Escape is Escape";
    EXPECT_EQ(state.selection(), clipID) << "ending the typing keeps the selection";
    press(QKeyCombination(Qt::Key_Escape));
    EXPECT_EQ(state.selection(), std::nullopt);
}

// The name field reverts on its own Escape; ending the typing must not commit the words it held.
TEST_F(KeyMonitorTest, escapeInTheNameFieldRevertsInsteadOfRenaming)
{
    focusField();
    QTest::keyClicks(field, QStringLiteral("Renamed"));
    press(QKeyCombination(Qt::Key_Escape));
    EXPECT_FALSE(field->hasFocus());
    // focusField had emptied the field before the typing, so the project's name can come back only
    // from the revert.
    EXPECT_EQ(field->text(), QStringLiteral("Untitled"));
    EXPECT_TRUE(workspace.renames.isEmpty());
    EXPECT_EQ(state.selection(), clipID);
}

TEST_F(KeyMonitorTest, aDialogKeepsItsEscapeAndNoWindowMeansNoEscape)
{
    QDialog dialog(delegate->projectWindow());
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible()) << "the dialog closed on its Escape";
    EXPECT_EQ(state.selection(), clipID);

    delegate->projectWindow()->hide();
    // Hiding takes effect through the event loop. The key is sent once no window is active,
    // straight to the hidden window, and must not reach the selection.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, 5000));
    QTest::keyClick(delegate->projectWindow(), Qt::Key_Escape);
    EXPECT_EQ(state.selection(), clipID);
}

} // namespace
