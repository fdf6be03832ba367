#pragma once

// The editor's workspace port over this library (editor/ports/EditorPorts.h): the attached workspace of
// each state made with it (WorkspaceState.h), its projects' saving, copying, creating, importing,
// renaming and watching (ProjectSaving.h, ProjectCreation.h, ProjectImport.h, ProjectRenaming.h,
// ProjectReload.h), and the copying of imported media into the open project (ImportedMedia.h). It
// keeps nothing of its own, so one port serves any number of states.
//
// Threads: main thread, like the states.

#include "editor/ports/EditorPorts.h"

class WorkspaceServices : public WorkspacePort
{
public:
    std::optional<QUrl> attachedWorkspace(const AppState &state) override;
    QList<QUrl> mediaFolders(const AppState &state) override;
    void showNewVideoSheet(AppState &state) override;
    bool hintSeen(const AppState &state, const QString &hint) override;
    void refresh(AppState &state) override;
    void markSeen(AppState &state, const QString &hint) override;
    Result<bool> saveProject(AppState &state) override;
    Result<bool> exportProjectCopy(AppState &state, const QUrl &url) override;
    QCoro::Task<Result<std::optional<QUrl>>> createProject(AppState &state, QString name) override;
    QCoro::Task<std::optional<QUrl>> importProjectFile(AppState &state, QUrl url) override;
    Result<void> renameCurrentProject(AppState &state, const QString &name) override;
    void startProjectWatcher(AppState &state) override;
    void stopProjectWatcher(AppState &state) override;
    QCoro::Task<Result<LocalFile>> localize(AppState &state, QUrl file) override;
};
