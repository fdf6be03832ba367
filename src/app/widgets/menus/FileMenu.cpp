/*
 * Appends the File menu's items in display order, with helpers for the project, workspace and
 * window groups. Titles, visibility and enabled states are derived from the workspace URL, the
 * project URL and the selection through follow(), so no menu state is stored here. Commands that
 * return a task are handed to start() or Async::detach(), which do not wait for the result; others
 * act directly or pass their result to showRefusal. The import, music and export commands are
 * wrapped so that the project window shows before they run.
 */
#include "app/widgets/menus/KeyRepeats.h"
#include "app/widgets/menus/MenuContents.h"
#include "app/widgets/menus/MenuItems.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StateShell.h"
#include "export/ExportCommands.h"
#include "media/ImportCommands.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/process/Async.h"
#include "templates/CloneReelWindow.h"
#include "templates/TemplateImport.h"
#include "workspace/media/MediaFolderCommands.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceCreation.h"
#include "workspace/state/WorkspaceOpening.h"
#include "workspace/state/WorkspaceState.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

bool workspaceOpen(const AppState &state)
{
    return workspaceState(state).workspaceURL().has_value();
}

// True when the open document has a URL and that URL is a workspace project document. The first
// test must come first because the second reads through the optional; a project without a URL
// gives false.
bool workspaceProjectOpen(const AppState &state)
{
    return documentState(state).projectURL()
        && Workspace::isProjectDocument(*documentState(state).projectURL());
}

// A command that acts on the open project, chosen where the project window does not show (the
// welcome window), brings that window up first: its panel then shows over the project it fills,
// and the person sees what it did.
std::function<void()> onProjectWindow(AppState &state, std::function<void()> act)
{
    // The returned handler owns `act` but only refers to the state, so the state must still exist
    // whenever the item is chosen.
    return [&state, act = std::move(act)] {
        // Without a shell there is no window to bring up, and the command still runs. A project
        // window that is already visible is left as it is.
        if (ApplicationShell *shell = applicationShell(state); shell && !shell->isProjectWindowVisible())
            shell->showProjectWindow(0);
        act();
    };
}

void addProjectItems(QMenu &menu, AppState &state)
{
    // The title starts empty because follow() sets it at once, before the menu can show.
    QAction *open = addItem(menu, QString(), {QKeySequence(Qt::CTRL | Qt::Key_O)},
                            [&state] { start(openProjectPanel(state)); });
    follow(*open, {&workspaceState(state).workspaceURL}, [&state](QAction &item) {
        item.setText(workspaceOpen(state) ? QStringLiteral("Import Project File…")
                                          : QStringLiteral("Open Project…"));
    });
    addItem(menu, QStringLiteral("Import Template…"), {},
            [&state] { Async::detach(TemplateImport::panel(state)); });
    fillRecentMenu(*menu.addMenu(QStringLiteral("Open Recent")), state);
    addItem(menu, QStringLiteral("Save Project"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
            [&state] { start(saveProject(state)); });
    QAction *saveAs = addItem(menu, QString(), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                              [&state] { start(saveProjectAs(state)); });
    // Following the project URL is enough, since it is the only field workspaceProjectOpen reads.
    follow(*saveAs, {&documentState(state).projectURL}, [&state](QAction &item) {
        item.setText(workspaceProjectOpen(state) ? QStringLiteral("Save a Copy As…")
                                                 : QStringLiteral("Save Project As…"));
    });
}

void addWorkspaceItems(QMenu &menu, AppState &state)
{
    QAction *create
        = addItem(menu, QStringLiteral("New Workspace…"), {}, [&state] { createWorkspacePanel(state); });
    QAction *open = addItem(menu, QStringLiteral("Open Workspace…"), {},
                            [&state] { Async::detach(openWorkspacePanel(state)); });
    QAction *close = addItem(menu, QStringLiteral("Close Workspace"), {},
                             [&state] { showRefusal(state, closeWorkspace(state)); });
    // One update drives three items: with a workspace open only Close shows, otherwise only New
    // and Open. The lambda holds plain pointers to the other two, which belong to the same menu as
    // the item being followed.
    follow(*close, {&workspaceState(state).workspaceURL}, [&state, create, open](QAction &item) {
        item.setVisible(workspaceOpen(state));
        create->setVisible(!workspaceOpen(state));
        open->setVisible(!workspaceOpen(state));
    });
    QAction *reveal = addItem(menu, QStringLiteral("Reveal Workspace in File Manager"), {},
                              [&state] { revealWorkspace(state); });
    QAction *addFolder = addItem(menu, QStringLiteral("Add Media Folder…"), {},
                                 [&state] { start(addMediaFolderPanel(state)); });
    // Unlike the three items above, these stay visible without a workspace and are only disabled.
    for (QAction *needsWorkspace : {reveal, addFolder})
        follow(*needsWorkspace, {&workspaceState(state).workspaceURL},
               [&state](QAction &item) { item.setEnabled(workspaceOpen(state)); });
}

void addWindowItems(QMenu &menu, AppState &state)
{
    // A held Ctrl+W would go on to close the welcome window that the project window's close
    // brought forward, and closing that one quits.
    addItem(menu, QStringLiteral("Close Window"), {QKeySequence(Qt::CTRL | Qt::Key_W)}, [] {
        // Null when none of the application's windows is active; then there is nothing to close.
        QWidget *window = QApplication::activeWindow();
        // Letting go of W clears the repeat, so choosing the item with the mouse afterwards still
        // closes the window.
        if (window && !KeyRepeats::repeating(Qt::Key_W))
            window->close();
    });
    addItem(menu, QStringLiteral("Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [&state] {
        if (ApplicationShell *shell = applicationShell(state))
            shell->requestQuit();
    });
}

} // namespace

void fillFileMenu(QMenu &menu, AppState &state)
{
    addItem(menu, QStringLiteral("New Video…"), {QKeySequence(Qt::CTRL | Qt::Key_N)},
            [&state] { start(newVideo(state)); });
    QAction *clone
        = addItem(menu, QStringLiteral("Clone Reel…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
                  [&state] { showRefusal(state, cloneReelWindow(state)); });
    // A disabled action's shortcut does not fire either, so Ctrl+Shift+N does nothing without a
    // workspace.
    follow(*clone, {&workspaceState(state).workspaceURL},
           [&state](QAction &item) { item.setEnabled(workspaceOpen(state)); });
    addItem(menu, QStringLiteral("Show Workspace"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)},
            [&state] {
                if (ApplicationShell *shell = applicationShell(state))
                    shell->showWelcome();
            });
    menu.addSeparator();
    addItem(menu, QStringLiteral("Import Media…"), {QKeySequence(Qt::CTRL | Qt::Key_I)},
            onProjectWindow(state, [&state] { importMediaPanel(state); }));
    addItem(menu, QStringLiteral("Add Music…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
            onProjectWindow(state, [&state] { addMusicPanel(state); }));
    menu.addSeparator();
    addProjectItems(menu, state);
    menu.addSeparator();
    addWorkspaceItems(menu, state);
    menu.addSeparator();
    // Unlike the clip export below, this item is not tied to any field and stays enabled; what
    // exportPanel returns goes to showRefusal.
    addItem(menu, QStringLiteral("Export Video…"), {QKeySequence(Qt::CTRL | Qt::Key_E)},
            onProjectWindow(state, [&state] { showRefusal(state, exportPanel(state)); }));
    QAction *exportClip = addItem(menu, QStringLiteral("Export Selected Clip…"),
                                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
                                  onProjectWindow(state, [&state] { exportSelectedClip(state); }));
    follow(*exportClip, {&selectionState(state).selection},
           [&state](QAction &item) { item.setEnabled(selectionState(state).selection().has_value()); });
    menu.addSeparator();
    addWindowItems(menu, state);
}
