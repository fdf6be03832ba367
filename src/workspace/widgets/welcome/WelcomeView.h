#pragma once

// The welcome window's content, 960 × 640 on a grey of white level 0.13: the start view while no
// workspace is attached, the workspace layout while one is, switching live with
// WorkspaceState::workspaceURL. Over both it presents the New Workspace and New Video sheets while their
// flags are set, and it takes folders dropped anywhere on it.
//
// Drops: file URLs are accepted without a highlight; of a drop only the first item counts, and on
// the next turn of the event loop it goes to openWorkspaceAsking() when it is then a folder (a web
// address, a file or a path gone since the drag began is ignored without a message). A drop with
// no items is refused.
//
// Each time the view shows it refreshes the workspace and calls `appeared`, with which the
// delegate takes the project window's opener. When it hides, its sheets are dismissed, so no
// sheet is left without its window.
//
// Threads: main thread.

#include <QWidget>

#include <functional>

class AppState;
class FlaggedSheet;
class QDialog;
class QStackedLayout;
class StartView;
class WorkspaceLayout;

class WelcomeView : public QWidget
{
    Q_OBJECT

public:
    // `state` must outlive the view.
    WelcomeView(AppState &state, std::function<void()> appeared, QWidget *parent = nullptr);

    // The start view or the workspace layout, whichever shows.
    QWidget *content() const;
    StartView *startView() const { return m_start; }
    // Null until a workspace is first attached; kept from then on.
    WorkspaceLayout *workspaceLayout() const { return m_workspace; }
    QDialog *newWorkspaceSheet() const;
    QDialog *newVideoSheet() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void followWorkspace();

    AppState &m_state;
    std::function<void()> m_appeared;
    QStackedLayout *m_stack;
    StartView *m_start;
    WorkspaceLayout *m_workspace = nullptr;
    FlaggedSheet *m_newWorkspaceSheet;
    FlaggedSheet *m_newVideoSheet;
};
