#pragma once

// What the welcome window shows while no workspace is attached: the program's mark and tagline,
// what a workspace is, the recent workspaces in a box, "New Workspace…", "Open Existing…" and the
// hint that a folder may be dropped on the window (the window itself takes the drop).
//
// Invariants: exactly one control answers Return at any time: the hidden open-latest action while
// the list has entries, "New Workspace…" while it is empty (Welcome::returnOwner). The rows follow
// WorkspaceState::recentWorkspaces and are made again whenever it changes; the view keeps nothing else.
//
// Threads: main thread. Failures of the commands it calls are reported by those commands.

#include <QList>
#include <QWidget>

class AccountPill;
class AppState;
class QFrame;
class QPushButton;
class QVBoxLayout;
class RecentWorkspaceRow;

class StartView : public QWidget
{
    Q_OBJECT

public:
    // `state` must outlive the view.
    explicit StartView(AppState &state, QWidget *parent = nullptr);

    // Hidden while the list is empty.
    QFrame *recentBox() const { return m_box; }
    QList<RecentWorkspaceRow *> rows() const { return m_rows; }
    QPushButton *newWorkspaceButton() const { return m_newWorkspace; }
    QPushButton *openExistingButton() const { return m_openExisting; }
    // Over the top-right corner, 16 pixels from the top and right edges.
    AccountPill *accountPill() const { return m_accountPill; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFrame *makeRecentBox();
    QWidget *makeButtons();
    void showRecent();
    void answerReturn();
    void placeAccountPill();

    AppState &m_state;
    QFrame *m_box = nullptr;
    QVBoxLayout *m_rowList = nullptr;
    QList<RecentWorkspaceRow *> m_rows;
    QPushButton *m_newWorkspace = nullptr;
    QPushButton *m_openExisting = nullptr;
    AccountPill *m_accountPill;
};
