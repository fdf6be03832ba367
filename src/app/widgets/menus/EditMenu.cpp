/*
 * Builds the Edit menu by appending items in call order, so the order of the calls is the order on
 * screen. Each handler captures the AppState by reference and looks up what it needs when it runs,
 * while follow() recomputes an item's enabled state whenever an observed field changes. Paste and
 * Duplicate pass their result to showRefusal.
 */
#include "app/widgets/menus/MenuContents.h"
#include "app/widgets/menus/MenuItems.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StateShell.h"
#include "media/clips/ClipCommands.h"

#include <QAction>
#include <QMenu>

// Undo and Redo are always enabled and never name the step: the editor's history decides what
// they do, and with nothing to undo they do nothing.
void fillEditMenu(QMenu &menu, AppState &state)
{
    addItem(menu, QStringLiteral("Undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)},
            [&state] { documentState(state).undo(); });
    addItem(menu, QStringLiteral("Redo"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
            [&state] { documentState(state).redo(); });
    menu.addSeparator();
    QAction *copy = addItem(menu, QStringLiteral("Copy"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
                            [&state] { copySelection(state); });
    follow(*copy, {&selectionState(state).selection},
           [&state](QAction &item) { item.setEnabled(selectionState(state).selection().has_value()); });
    QAction *pasteItem = addItem(menu, QStringLiteral("Paste"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
                                 [&state] { showRefusal(state, paste(state)); });
    follow(*pasteItem, {&selectionState(state).clipboard},
           [&state](QAction &item) { item.setEnabled(selectionState(state).clipboard().has_value()); });
    QAction *duplicate = addItem(menu, QStringLiteral("Duplicate"), {QKeySequence(Qt::CTRL | Qt::Key_D)},
                                 [&state] { showRefusal(state, duplicateSelection(state)); });
    // Both fields the condition reads are listed, because either one can change alone. With only
    // the selection listed, picking a caption would leave the item disabled.
    follow(*duplicate, {&selectionState(state).selection, &selectionState(state).selectedCaption},
           [&state](QAction &item) {
               item.setEnabled(selectionState(state).selection() || selectionState(state).selectedCaption());
           });
    menu.addSeparator();
    addItem(menu, QStringLiteral("Settings…"), {QKeySequence(Qt::CTRL | Qt::Key_Comma)}, [&state] {
        // The shell can be null, and then choosing the item does nothing.
        if (ApplicationShell *shell = applicationShell(state))
            shell->showSettings();
    });
}
