#pragma once

// What the welcome window shows while a workspace is attached: the sidebar column, 280 wide, a
// divider, and the projects pane on its darker grey. Main thread.

#include <QDateTime>
#include <QWidget>

#include <functional>

class AppState;
class ProjectsPane;
class WorkspaceSidebar;

class WorkspaceLayout : public QWidget
{
    Q_OBJECT

public:
    // `state` must outlive the layout. `now` gives the moment the cards' ages are counted from.
    explicit WorkspaceLayout(AppState &state, std::function<QDateTime()> now = {}, QWidget *parent = nullptr);

    WorkspaceSidebar *sidebar() const { return m_sidebar; }
    ProjectsPane *projects() const { return m_projects; }

private:
    WorkspaceSidebar *m_sidebar;
    ProjectsPane *m_projects;
};
