// The workspace services the project file commands and start-up call. No workspace can be attached
// before the workspace subsystem arrives, so each reports that it did nothing: no project is saved,
// copied, created, imported or watched, and no workspace is reopened at launch.

#include "AppState.h"

bool AppState::saveWorkspaceProject()
{
    return false;
}

bool AppState::exportProjectCopy(const QUrl &url)
{
    Q_UNUSED(url)
    return false;
}

QCoro::Task<std::optional<QUrl>> AppState::createProject(QString name)
{
    Q_UNUSED(name)
    co_return std::nullopt;
}

QCoro::Task<std::optional<QUrl>> AppState::importProjectFile(QUrl url)
{
    Q_UNUSED(url)
    co_return std::nullopt;
}

void AppState::startProjectWatcher() { }

void AppState::stopProjectWatcher() { }

void AppState::attachWorkspaceAtLaunch() { }
