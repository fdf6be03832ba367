/*
 * Sets the sidebar, a divider and the projects pane side by side without gaps, each on its own
 * flat colour. Only the projects pane stretches: in the 960 wide welcome view it gets 960 - 280 -
 * 1 = 679.
 */
#include "workspace/widgets/welcome/WorkspaceLayout.h"

#include "kit/Palette.h"
#include "workspace/widgets/sidebar/WorkspaceSidebar.h"
#include "workspace/widgets/welcome/ProjectsPane.h"

#include <QFrame>
#include <QHBoxLayout>

namespace {

// Both steps are needed: Qt paints a child's Window colour only when autoFillBackground is on.
// Starting from the pane's own palette keeps its other colours.
void fill(QWidget &pane, const QColor &colour)
{
    pane.setAutoFillBackground(true);
    QPalette palette = pane.palette();
    palette.setColor(QPalette::Window, colour);
    pane.setPalette(palette);
}

} // namespace

WorkspaceLayout::WorkspaceLayout(AppState &state, std::function<QDateTime()> now, QWidget *parent)
    : QWidget(parent)
    , m_sidebar(new WorkspaceSidebar(state))
    , m_projects(new ProjectsPane(state, std::move(now)))
{
    setObjectName(QStringLiteral("WorkspaceLayout"));
    fill(*m_sidebar, kit::colour(kit::Colour::window));
    fill(*m_projects, kit::colour(kit::Colour::panel));
    m_sidebar->setFixedWidth(280);
    auto *divider = new QFrame;
    divider->setFixedWidth(1);
    fill(*divider, kit::colour(kit::Colour::shadow, 0.5));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebar);
    row->addWidget(divider);
    row->addWidget(m_projects, 1);
}
