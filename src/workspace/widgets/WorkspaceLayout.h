#pragma once

// What the welcome window shows while a workspace is attached: the sidebar column, 280 wide, a
// divider, and the projects pane on its darker grey. Both columns are empty frames until the
// sidebar and the project grid are built into them. Main thread.

#include <QWidget>

class WorkspaceLayout : public QWidget
{
    Q_OBJECT

public:
    explicit WorkspaceLayout(QWidget *parent = nullptr);

    QWidget *sidebar() const { return m_sidebar; }
    QWidget *projects() const { return m_projects; }

private:
    QWidget *m_sidebar;
    QWidget *m_projects;
};
