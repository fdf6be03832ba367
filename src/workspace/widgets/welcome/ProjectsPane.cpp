/*
 * Keeps two pages in one stacked layout and picks between them by whether the editor state's
 * project list is empty. Both pages are built once in the constructor, and follow() only changes
 * which is current, so the grid lives on behind the empty page. content() and showsHeading() read
 * the answer from the stack, with no flag that could drift from it.
 */
#include "workspace/widgets/welcome/ProjectsPane.h"

#include "kit/widgets/text/Labels.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/projects/ProjectGrid.h"
#include "workspace/widgets/welcome/NoVideosYet.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

ProjectsPane::ProjectsPane(AppState &state, std::function<QDateTime()> now, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_stack(new QStackedLayout(this))
    , m_empty(new NoVideosYet(state))
    , m_videos(new QWidget)
    , m_grid(new ProjectGrid(state, std::move(now)))
{
    setObjectName(QStringLiteral("ProjectsPane"));
    auto *heading = kit::makeLabel(QStringLiteral("Videos"), kit::TextRole::subheadline, kit::Weight::bold,
                                   kit::Colour::textSecondary, m_videos);
    heading->setContentsMargins(0, 28, 0, 0);
    auto *column = new QVBoxLayout(m_videos);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(10);
    column->addWidget(heading);
    column->addWidget(m_grid, 1);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_videos);
    connect(&workspaceState(state).workspaceProjects, &ObservedSignals::changed, this, &ProjectsPane::follow);
    // The signal reports later changes only, so this first call picks the page for the list as it
    // stands.
    follow();
}

QWidget *ProjectsPane::content() const
{
    return m_stack->currentWidget();
}

bool ProjectsPane::showsHeading() const
{
    return content() == m_videos;
}

void ProjectsPane::follow()
{
    m_stack->setCurrentWidget(
        workspaceState(m_state).workspaceProjects().isEmpty() ? static_cast<QWidget *>(m_empty) : m_videos);
    // Key presses go to the focused widget, so the empty page needs focus for Return to reach its
    // key handler.
    if (content() == m_empty)
        m_empty->setFocus();
}
