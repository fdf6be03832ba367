#pragma once

// The workspace's projects as a list model for the project grid: one row per entry of the editor
// state's workspaceProjects, in that order (the listing's, newest first), reset whenever the list
// is replaced. Rows show the folder's name and the line of facts; the entry itself is at entry().
//
// Threads: main thread.

#include "model/workspace/WorkspaceEntry.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>

#include <functional>

class AppState;

class ProjectListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { factsRole = Qt::UserRole + 1 };

    // `state` must outlive the model. `now` gives the moment ages are counted from.
    ProjectListModel(AppState &state, std::function<QDateTime()> now, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const Workspace::Entry &entry(int row) const { return m_entries.at(row); }

private:
    void follow();

    AppState &m_state;
    std::function<QDateTime()> m_now;
    QList<Workspace::Entry> m_entries;
};
