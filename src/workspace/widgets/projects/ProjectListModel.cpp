/*
 * Mirrors the workspace's project list in a copy of its own and replaces that copy as a whole when
 * the list signals a change. Views thus read rows from m_entries, which changes only between the
 * begin and end of a reset.
 */
#include "workspace/widgets/projects/ProjectListModel.h"

#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/sidebar/FolderRowParts.h"
#include "workspace/windows/WelcomeTexts.h"

ProjectListModel::ProjectListModel(AppState &state, std::function<QDateTime()> now, QObject *parent)
    : QAbstractListModel(parent)
    , m_state(state)
    , m_now(std::move(now))
    , m_entries(workspaceState(state).workspaceProjects())
{
    connect(&workspaceState(state).workspaceProjects, &ObservedSignals::changed, this,
            &ProjectListModel::follow);
}

int ProjectListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant ProjectListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Workspace::Entry &shown = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return FolderRowParts::folderName(shown.folder);
    case factsRole:
        // The clock is read on every call, so ages are up to date at each repaint without a model
        // change.
        return Welcome::factsLine(shown, m_now());
    default:
        return {};
    }
}

void ProjectListModel::follow()
{
    beginResetModel();
    m_entries = workspaceState(m_state).workspaceProjects();
    endResetModel();
}
