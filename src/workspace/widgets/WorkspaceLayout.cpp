/*
 * Lays out two coloured panes with a thin divider between them. The panes start without a parent
 * and pass to this widget when the row layout takes them in; the accessors then hand them out for
 * content to be built inside.
 */
#include "WorkspaceLayout.h"

#include "WelcomeLook.h"

#include <QFrame>
#include <QHBoxLayout>

namespace {

QWidget *filled(const QString &name, const QColor &colour)
{
    auto *pane = new QWidget;
    pane->setObjectName(name);
    // A plain QWidget does not paint its background by default; this makes it fill itself with the
    // palette's Window colour set below.
    pane->setAutoFillBackground(true);
    QPalette palette = pane->palette();
    palette.setColor(QPalette::Window, colour);
    pane->setPalette(palette);
    return pane;
}

} // namespace

WorkspaceLayout::WorkspaceLayout(QWidget *parent)
    : QWidget(parent)
    , m_sidebar(filled(QStringLiteral("WelcomeSidebar"), WelcomeLook::grey(0.13)))
    , m_projects(filled(QStringLiteral("WelcomeProjects"), WelcomeLook::grey(0.10)))
{
    setObjectName(QStringLiteral("WorkspaceLayout"));
    m_sidebar->setFixedWidth(280);
    auto *divider = new QFrame;
    divider->setFixedWidth(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, WelcomeLook::grey(0.0, 0.5));
    divider->setPalette(palette);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebar);
    row->addWidget(divider);
    // Only this pane has a stretch factor, so it takes the width beyond the fixed 280 + 1 of the
    // sidebar and divider.
    row->addWidget(m_projects, 1);
}
