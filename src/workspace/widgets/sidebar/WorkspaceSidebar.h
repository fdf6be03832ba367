#pragma once
#include "kit/widgets/text/ElidedText.h"

// The welcome window's left column while a workspace is open: the program's mark and tagline, the
// workspace's name and location with "Close", its media folders (a library row for a folder that
// holds library.db, a plain row for every other, missing ones included) with the control that adds
// more, the four workspace actions, and the account card at the foot.
//
// Invariants: the folder rows are the editor state's mediaFolders in its order, made again
// whenever that list changes; the name and location follow workspaceURL. The view keeps nothing
// else: each row tests its folder on the disk whenever it paints. The shortcut texts of the actions
// are labels; the menu commands answer the keys.
//
// Threads: main thread. Each control calls a command of the editor state, which reports its own
// failures.

#include <QList>
#include <QWidget>

class AppState;
namespace kit {
class ElidedText;
}
class QLabel;
class QPushButton;
class QVBoxLayout;
class WelcomeAction;

class WorkspaceSidebar : public QWidget
{
    Q_OBJECT

public:
    // `state` must outlive the sidebar.
    explicit WorkspaceSidebar(AppState &state, QWidget *parent = nullptr);

    QString workspaceName() const;
    QString workspaceLocation() const;
    QPushButton *closeButton() const { return m_close; }
    // The media-folder section: its rows (MediaFolderRow or LibraryFolderRow), in list order.
    QWidget *mediaFolders() const { return m_folderSection; }
    QList<QWidget *> folderRows() const { return m_rows; }
    // Shown only without folders: the explanation and the large add action.
    QLabel *noFoldersText() const { return m_noFolders; }
    WelcomeAction *addFolderAction() const { return m_addFolder; }
    // Shown from the first folder on.
    QPushButton *addAnotherButton() const { return m_addAnother; }
    // "New Video", "Clone Reel…", "Import Project…", "Reveal Workspace".
    QList<WelcomeAction *> actions() const { return m_actions; }

private:
    QWidget *makeWorkspaceBlock();
    QWidget *makeFolderSection();
    QWidget *makeActions();
    QWidget *makeAccountCard();
    void showWorkspace();
    void showFolders();

    AppState &m_state;
    QLabel *m_name = nullptr;
    kit::ElidedText *m_location = nullptr;
    QPushButton *m_close = nullptr;
    QWidget *m_folderSection = nullptr;
    QVBoxLayout *m_rowList = nullptr;
    QList<QWidget *> m_rows;
    QLabel *m_noFolders = nullptr;
    WelcomeAction *m_addFolder = nullptr;
    QPushButton *m_addAnother = nullptr;
    QList<WelcomeAction *> m_actions;
};
