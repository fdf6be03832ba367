#pragma once

// The New Workspace sheet: a name, the folder that will hold the workspace, and where exactly the
// new folder will be made, shown as the name becomes a folder name (Workspace::cleanName). "Create
// Workspace" asks createWorkspace(); a failure shows its sentence in orange with the fields kept,
// and the next success clears it and closes the sheet by clearing WorkspaceState::newWorkspaceSheet.
// "Open an existing workspace…" closes the sheet first and asks for the folder on the next turn
// of the event loop, so the panel never shows over the sheet.
//
// The sheet keeps only view state and starts from its initial values each time it is made
// (FlaggedSheet makes it afresh).
//
// Threads: main thread; the folder panel is a dialog-service question the sheet may not outlive.

#include "kit/widgets/sheets/SheetFrame.h"
#include "kit/widgets/text/ElidedText.h"
#include <QUrl>

class AppState;
namespace kit {
class ElidedText;
}
class QLabel;
class QLineEdit;
class QPushButton;
class SheetField;

class NewWorkspaceSheet : public kit::SheetFrame
{
    Q_OBJECT

public:
    // `state` must outlive the sheet.
    NewWorkspaceSheet(AppState &state, QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QUrl parentFolder() const { return m_parent; }
    // The path of the folder to be made, as the Where field's note shows it.
    QString whereNote() const;
    // The problem shown, empty while there is none.
    QString problem() const;
    QPushButton *createButton() const { return m_create; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *openExistingLink() const { return m_openExisting; }

    // Asks for the folder that holds the workspace; a choice becomes the parent.
    void pickParent();
    // Makes and opens the workspace, or shows why not.
    void create();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeWhereRow();
    QWidget *makeButtons();
    void showFolder();
    void openExisting();

    AppState &m_state;
    QUrl m_parent;
    QLineEdit *m_name = nullptr;
    SheetField *m_where = nullptr;
    kit::ElidedText *m_parentPath = nullptr;
    QLabel *m_folderName = nullptr;
    QPushButton *m_change = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_openExisting = nullptr;
    QPushButton *m_create = nullptr;
};
