/*
 * Gives the ports their default behaviour, for a state with no media library, workspace or program
 * behind it. Commands do nothing, queries answer with an empty or neutral value, and imports are
 * refused with a sentence. EditorPorts::none() bundles these defaults, so code such as the project
 * open can call its ports without first asking whether they exist.
 */
#include "editor/ports/EditorPorts.h"

namespace {

// An import asked of a state without the media library is refused, never left to fail later.
Error noImporter(const QUrl &file)
{
    return Error {QStringLiteral("Could not import %1: media cannot be imported here.").arg(file.fileName())};
}

} // namespace

void MediaPort::rebuildPreview(AppState &, std::optional<double>) { }

void MediaPort::refreshLiveAudio(AppState &) { }

void MediaPort::refreshLivePicture(AppState &) { }

double MediaPort::playheadTime(const AppState &)
{
    return 0.0;
}

void MediaPort::movePlayhead(AppState &, double) { }

void MediaPort::stopPlayback(AppState &) { }

Result<MediaAsset> MediaPort::namedAsset(const QUrl &file, const QUuid &)
{
    return noImporter(file);
}

QCoro::Task<Result<MediaAsset>> MediaPort::importAsset(AppState &, QUrl file, QUuid)
{
    co_return noImporter(file);
}

void MediaPort::syncStyles(AppState &) { }

Error noWorkspace()
{
    return Error {QStringLiteral("Set up a workspace folder first.")};
}

std::optional<QUrl> WorkspacePort::attachedWorkspace(const AppState &)
{
    return std::nullopt;
}

QList<QUrl> WorkspacePort::mediaFolders(const AppState &)
{
    return {};
}

void WorkspacePort::showNewVideoSheet(AppState &) { }

// True counts each hint as already seen, so a caller that shows only unseen hints shows none.
bool WorkspacePort::hintSeen(const AppState &, const QString &)
{
    return true;
}

void WorkspacePort::refresh(AppState &) { }

void WorkspacePort::markSeen(AppState &, const QString &) { }

// False is a value, not an error: the caller gets no refusal to show, but is not told true either.
Result<bool> WorkspacePort::saveProject(AppState &)
{
    return false;
}

Result<bool> WorkspacePort::exportProjectCopy(AppState &, const QUrl &)
{
    return false;
}

// Succeeds with an empty optional, so callers must check for a URL as well as for an error.
QCoro::Task<Result<std::optional<QUrl>>> WorkspacePort::createProject(AppState &, QString)
{
    co_return std::optional<QUrl>();
}

QCoro::Task<std::optional<QUrl>> WorkspacePort::importProjectFile(AppState &, QUrl)
{
    co_return std::nullopt;
}

Result<void> WorkspacePort::renameCurrentProject(AppState &, const QString &)
{
    return {};
}

void WorkspacePort::startProjectWatcher(AppState &) { }

void WorkspacePort::stopProjectWatcher(AppState &) { }

QCoro::Task<Result<LocalFile>> WorkspacePort::localize(AppState &, QUrl file)
{
    co_return LocalFile {std::move(file)};
}

void ProgramPort::handleLaunchEnvironment(AppState &) { }

void ProgramPort::attachWorkspaceAtLaunch(AppState &) { }

// Runs the work before returning, as no window is awaited here; an empty function would throw
// std::bad_function_call.
void ProgramPort::afterFirstWindow(std::function<void()> work)
{
    work();
}

void ProgramPort::endRecording(AppState &) { }

QString ProgramPort::toolCommandsHelp(AppState &)
{
    return {};
}

EditorPorts EditorPorts::none()
{
    // Static, so the three ports are made on the first call and outlive it.
    static MediaPort media;
    static WorkspacePort workspace;
    static ProgramPort program;
    return {media, workspace, program};
}
