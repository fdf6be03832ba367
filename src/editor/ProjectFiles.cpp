// Project files: the display name, a new or reset project, the unsaved-changes question, the
// open and save panels, and the single-file document writer.

#include "AppState.h"

#include "model/CanonicalPath.h"
#include "model/ProjectDocument.h"
#include "platform/AppDefaults.h"
#include "platform/AtomicFile.h"
#include "platform/DialogService.h"
#include "platform/RecentDocuments.h"
#include "platform/UndoManager.h"
#include "viewer/PlayerController.h"
#include "model/WorkspacePaths.h"

#include <QFileInfo>

namespace {

const QString kLastProjectPath = QStringLiteral("lastProjectPath");

bool isWorkspaceProject(const std::optional<QUrl> &url)
{
    return url && Workspace::isProjectDocument(*url);
}

// Appends the document extension unless the name already ends in it, in any case.
QString withDocumentExtension(const QString &path)
{
    // Only the last suffix counts: with the extension vsl, "cut.v2" becomes "cut.v2.vsl", while
    // "cut.VSL" stays as it is.
    const QString extension = QString::fromLatin1(AppState::documentExtension);
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + extension;
}

} // namespace

QString AppState::projectName() const
{
    // A workspace project is named by its folder, any other by its file without the last suffix,
    // so "cut.v2.vsl" reads "cut.v2".
    if (const std::optional<QUrl> folder = projectFolder())
        return QFileInfo(localPath(*folder)).fileName();
    if (!projectURL())
        return QStringLiteral("Untitled");
    return QFileInfo(localPath(*projectURL())).completeBaseName();
}

std::optional<QUrl> AppState::projectFolder() const
{
    if (!isWorkspaceProject(projectURL()))
        return std::nullopt;
    return QUrl::fromLocalFile(QFileInfo(localPath(*projectURL())).path());
}

QCoro::Task<bool> AppState::newProject()
{
    // With a workspace the result tells whether a project was created, without one whether the old
    // project could be dropped.
    if (workspaceURL()) {
        const std::optional<QUrl> created = co_await createProject(QStringLiteral("Untitled"));
        co_return created.has_value();
    }
    const bool mayDiscard = co_await confirmDiscardingChanges();
    if (mayDiscard)
        resetToUntitled();
    co_return mayDiscard;
}

// Without a workspace a new video is a new untitled project, asked for as newProject() asks.
QCoro::Task<bool> AppState::newVideo()
{
    if (workspaceURL()) {
        newVideoSheet.set(true);
        // False, as only the sheet has been asked for and no new project exists yet.
        co_return false;
    }
    const bool mayDiscard = co_await confirmDiscardingChanges();
    if (mayDiscard)
        resetToUntitled();
    co_return mayDiscard;
}

void AppState::adoptProject(Project next)
{
    // The live edit, the undo actions and the selections belong to the old project and go before
    // the new one is set, so observers of the project do not meet a selection that it lacks.
    m_liveEditSnapshot.reset();
    m_undoManager->removeAllActions();
    selection.set(std::nullopt);
    selectedCaption.set(std::nullopt);
    project.set(std::move(next));
    ++projectSession;
    const QList<Track> &tracks = project().tracks;
    activeTrack.set(tracks.isEmpty() ? std::nullopt : std::optional<QUuid>(tracks.first().id));
}

void AppState::resetToUntitled()
{
    // Watcher and save timer stop first, so that neither acts for the old document once the
    // project is replaced.
    stopProjectWatcher();
    m_workspaceSaveTimer.stop();
    lastWrittenProject.reset();
    clearRecovery();
    if (!isTesting())
        AppDefaults::store().remove(kLastProjectPath);
    m_player->stopFreeRun();
    cancelCountdown();
    if (recordingStart())
        stopRecording();
    Project empty;
    empty.tracks = Project::defaultTracks();
    adoptProject(std::move(empty));
    projectURL.set(std::nullopt);
    isDirty.set(false);
    showTrackPanel.set(false);
    cropMode.set(false);
    rebuild(0.0);
}

// True lets the caller replace the open project; false covers Cancel, a failed save and a save
// panel closed without a choice.
QCoro::Task<bool> AppState::confirmDiscardingChanges()
{
    // A workspace project is saved without asking; when saving fails, true still comes back if
    // nothing was left unsaved.
    if (isWorkspaceProject(projectURL()))
        co_return saveWorkspaceProject() || !isDirty();
    if (!isDirty())
        co_return true;
    AlertRequest question;
    question.title
        = QStringLiteral("Do you want to save the changes made to “") + projectName() + QStringLiteral("”?");
    question.message = QStringLiteral("Your changes will be lost if you don’t save them.");
    question.buttons = {QStringLiteral("Save"), QStringLiteral("Don’t Save"), QStringLiteral("Cancel")};
    question.cancelButton = 2;
    const int answer = co_await m_dialogs->alert(question);
    // The answers are positions in `buttons`: 0 is Save, 1 is Don’t Save, and 2 or any other value
    // keeps the project.
    switch (answer) {
    case 0: {
        const bool saved = co_await saveProject();
        co_return saved;
    }
    case 1:
        clearRecovery();
        co_return true;
    default:
        co_return false;
    }
}

QCoro::Task<> AppState::openProjectPanel()
{
    const bool mayDiscard = co_await confirmDiscardingChanges();
    if (!mayDiscard)
        co_return;
    OpenPanelRequest panel;
    panel.extensions = {QString::fromLatin1(documentExtension), QStringLiteral("json")};
    if (workspaceURL()) {
        panel.message = QStringLiteral("A .vsl file is copied into the workspace ")
            + QFileInfo(localPath(*workspaceURL())).fileName() + QStringLiteral(" as a project of its own.");
    }
    const QStringList chosen = co_await m_dialogs->chooseFiles(panel);
    if (chosen.isEmpty())
        co_return;
    const QUrl file = QUrl::fromLocalFile(chosen.first());
    // With a workspace open, a file that is not a workspace project document is imported as a
    // copy; otherwise the file itself is opened.
    if (workspaceURL() && !Workspace::isProjectDocument(file))
        co_await importProjectFile(file);
    else
        openProject(file);
}

QCoro::Task<bool> AppState::saveProject()
{
    if (isWorkspaceProject(projectURL()))
        co_return saveWorkspaceProject();
    if (!projectURL()) {
        // Without a file yet, saving turns into Save As, and false then also means that the panel
        // was cancelled.
        const bool saved = co_await saveProjectAs();
        co_return saved;
    }
    co_return write(*projectURL());
}

QCoro::Task<bool> AppState::saveProjectAs()
{
    // Read before the wait, so the panel's message and the action after it follow the same answer.
    const bool workspaceProject = isWorkspaceProject(projectURL());
    SavePanelRequest panel;
    panel.fileName = projectName() + QLatin1Char('.') + QString::fromLatin1(documentExtension);
    panel.extensions = {QString::fromLatin1(documentExtension)};
    if (workspaceProject) {
        panel.message = QStringLiteral("Saves a copy of ") + projectName()
            + QStringLiteral(" as a single .vsl file. The project itself stays in the workspace.");
    }
    const std::optional<QString> chosen = co_await m_dialogs->chooseSaveLocation(panel);
    if (!chosen || chosen->isEmpty())
        co_return false;
    const QUrl url = QUrl::fromLocalFile(withDocumentExtension(*chosen));
    // A workspace project keeps its own file and only a copy goes out; any other project moves to
    // the new file, since write() sets projectURL.
    co_return workspaceProject ? exportProjectCopy(url) : write(url);
}

bool AppState::write(const QUrl &url)
{
    // Styles are synced before the project is read, so that the bytes include the result.
    syncStyles();
    const Result<QByteArray> bytes = ProjectDocument(project(), std::nullopt).data();
    // An encoding error takes the place of the write's result, so the one check below handles
    // both, and on failure the URL, the dirty flag and the recovery data stay as they were.
    const Result<void> written
        = bytes ? AtomicFile::write(localPath(url), *bytes) : Result<void>(bytes.error());
    if (!written) {
        errorMessage.set(written.error().message);
        return false;
    }
    projectURL.set(url);
    isDirty.set(false);
    clearRecovery();
    noteOpened(url);
    return true;
}

void AppState::noteOpened(const QUrl &url)
{
    // Test runs leave the recent documents and the stored last project path untouched.
    if (isTesting())
        return;
    RecentDocuments::note(url);
    AppDefaults::store().setValue(kLastProjectPath, localPath(url));
    recentProjects.set(RecentDocuments::urls());
}
