#pragma once

// The project window's Video sheet, shown while WorkspaceState::workspacePanel is set: the open video's
// name and renaming it, its workspace, the workspace's media folders and every media file the
// video knows, to open, reveal, drag out or export. "Done" clears the flag.
//
// The sheet keeps only view state: the typed name and whether the file list is expanded. Each
// presentation is a new sheet (FlaggedSheet), so the list starts collapsed and the name reloaded.
// Everything else is read from the editor state and redrawn when it changes, and every change is
// a command of the workspace (renaming, revealing, adding and removing media folders) or an export
// of a file. The name follows the project's name whenever that changes, as after a rename or a
// rename elsewhere; a failed rename keeps the typed text and the command's message shows.
//
// Keys: Return in the name field renames and does nothing else; elsewhere Return is "Done".
// Escape leaves the sheet open: it has no cancel shortcut.
//
// Threads: main thread. Exports copy on the copy pool and report through the window's alert.

#include "workspace/media/AssetUses.h"
#include "workspace/media/MediaFileRows.h"

#include "kit/widgets/sheets/SheetFrame.h"
#include "kit/widgets/text/ElidedText.h"

#include <functional>

class AppState;
namespace kit {
class ElidedText;
}
class FolderPanelRow;
class MediaFileList;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

class WorkspaceSheet : public kit::SheetFrame
{
    Q_OBJECT

public:
    // How the sheet reaches the desktop for a media file: opening it in its program, showing it in
    // the file manager. The defaults are the desktop's.
    struct Desktop
    {
        std::function<void(const QString &path)> open;
        std::function<void(const QString &path)> reveal;
    };
    static Desktop systemDesktop();

    // `state` must outlive the sheet.
    WorkspaceSheet(AppState &state, QWidget *parent = nullptr, Desktop desktop = systemDesktop());

    // Reads everything the sheet shows from the editor state again.
    void redraw();

    QLineEdit *nameField() const { return m_name; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *renameButton() const { return m_rename; }
    QPushButton *revealButton() const { return m_reveal; }
    QPushButton *addFolderButton() const { return m_addFolder; }
    QPushButton *doneButton() const { return m_done; }
    QToolButton *mediaToggle() const { return m_toggle; }
    QPushButton *exportAllButton() const { return m_exportAll; }
    MediaFileList *mediaList() const { return m_list; }
    QString nameNote() const;
    QString workspaceName() const;
    QString workspacePath() const;
    // "None yet." while there are no media folders, else empty.
    QString foldersNote() const;
    QList<FolderPanelRow *> folderRows() const;
    // The folder rows' and library rows' widgets, in list order.
    QList<QWidget *> folderRowWidgets() const;
    // "No media yet." while the video knows no file, else empty.
    QString mediaNote() const;
    // The group's label ("2 files, 1 copied into the video"); empty without files.
    QString mediaSummary() const;
    bool isShowingMedia() const;
    bool isBusy() const;

    // Runs the Rename action on the typed name.
    void rename();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *makeBusyRow();
    QWidget *makeNameSection();
    QWidget *makeWorkspaceSection();
    QWidget *makeFoldersSection();
    QWidget *makeMediaSection();
    QWidget *makeBottomRow();
    // The row of one media folder: a library's, or the plain row of a folder present or missing.
    QWidget *makeFolderRow(const QUrl &folder);
    void connectState();
    void showName();
    void showButtons();
    void showWorkspace();
    void showFolders();
    void showMedia();
    void setShowingMedia(bool showing);
    void fitHeight();

    AppState &m_state;
    // The media list's use counts, counted again only for the tracks an edit changed.
    AssetUses m_uses;
    Desktop m_desktop;
    QString m_shownName;
    QWidget *m_busy = nullptr;
    QLabel *m_nameNote = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_rename = nullptr;
    QLabel *m_workspaceName = nullptr;
    kit::ElidedText *m_workspacePath = nullptr;
    QPushButton *m_reveal = nullptr;
    QLabel *m_noFolders = nullptr;
    QVBoxLayout *m_folders = nullptr;
    QPushButton *m_addFolder = nullptr;
    QLabel *m_noMedia = nullptr;
    QWidget *m_mediaGroup = nullptr;
    QToolButton *m_toggle = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_exportAll = nullptr;
    MediaFileList *m_list = nullptr;
    QPushButton *m_done = nullptr;
};
