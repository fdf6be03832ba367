/*
 * Answers the editor's upward calls when no library above it is present. Commands do nothing,
 * queries return a neutral value, and only the two media import calls fail with an error. The
 * answers are chosen so that callers need no special case: "nothing happened" is a normal result
 * here, not a refusal.
 */
#include "editor/seams/EditorPorts.h"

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

std::optional<QUrl> NoWorkspace::attachedWorkspace(const AppState &)
{
    return std::nullopt;
}

QList<QUrl> NoWorkspace::mediaFolders(const AppState &)
{
    return {};
}

void NoWorkspace::showNewVideoSheet(AppState &) { }

bool NoWorkspace::hintSeen(const AppState &, const QString &)
{
    // Counts as already shown, so a caller that shows a hint only while this is false stays quiet.
    return true;
}

void NoWorkspace::refresh(AppState &) { }

void NoWorkspace::markSeen(AppState &, const QString &) { }

Result<bool> NoWorkspace::saveProject(AppState &)
{
    return false;
}

Result<bool> NoWorkspace::exportProjectCopy(AppState &, const QUrl &)
{
    return false;
}

QCoro::Task<Result<std::optional<QUrl>>> NoWorkspace::createProject(AppState &, QString)
{
    // A successful Result around an empty optional: callers read it as a cancelled question, not
    // as an error.
    co_return std::optional<QUrl>();
}

QCoro::Task<std::optional<QUrl>> NoWorkspace::importProjectFile(AppState &, QUrl)
{
    co_return std::nullopt;
}

Result<void> NoWorkspace::renameCurrentProject(AppState &, const QString &)
{
    return {};
}

void NoWorkspace::startProjectWatcher(AppState &) { }

void NoWorkspace::stopProjectWatcher(AppState &) { }

QCoro::Task<Result<LocalFile>> NoWorkspace::localize(AppState &, QUrl file)
{
    // Leaves isNewCopy false: the url is the person's own file, which an import must not take back
    // if the importer refuses it.
    co_return LocalFile {std::move(file)};
}

void NoProgram::handleLaunchEnvironment(AppState &) { }

void NoProgram::attachWorkspaceAtLaunch(AppState &) { }

void NoProgram::afterFirstWindow(std::function<void()> work)
{
    // Runs before this call returns, so the caller must already have set up whatever `work` uses.
    work();
}

void NoProgram::endRecording(AppState &) { }

QString NoProgram::toolCommandsHelp(AppState &)
{
    return {};
}

EditorPorts EditorPorts::none()
{
    // Function-local statics, because the returned struct holds only references: the ports are
    // made on the first call and last until the program exits.
    static MediaPort media;
    static NoWorkspace workspace;
    static NoProgram program;
    return {media, workspace, program};
}
