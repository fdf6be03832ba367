// Project files: the display name, a new or reset project, the unsaved-changes question, the
// open and save panels, and the single-file document writer.

#include "editor/files/ProjectFiles.h"

#include "editor/files/Autosave.h"
#include "editor/files/ChangedDocument.h"
#include "editor/files/NewerDocument.h"
#include "editor/files/ProjectQuestions.h"
#include "editor/files/SaveLocations.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "editor/state/TestRun.h"
#include "editor/state/ViewerState.h"
#include "model/Try.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/UndoManager.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/AtomicFile.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/preferences/RecentDocuments.h"

#include <QFileInfo>

namespace {

// Autosave.cpp reads the same key in discardRecovery() through a constant of its own, so the two
// spellings must stay equal.
const QString kLastProjectPath = QStringLiteral("lastProjectPath");

bool isWorkspaceProject(const std::optional<QUrl> &url)
{
    return url && Workspace::isProjectDocument(*url);
}

// Appends the document extension unless the name already ends in it, in any case.
QString withDocumentExtension(const QString &path)
{
    // Only the last suffix counts: "cut.v2" has the suffix "v2", so it still gets the extension
    // and keeps its full name.
    const QString extension = QString::fromLatin1(documentExtension);
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + extension;
}

} // namespace

QString projectName(const AppState &state)
{
    // A workspace project takes its folder's name, so a document inside ".../Intro/" shows as
    // "Intro". A loose file loses only its last suffix: "cut.v2.vsl" shows as "cut.v2".
    if (const std::optional<QUrl> folder = projectFolder(state))
        return QFileInfo(localPath(*folder)).fileName();
    if (!state.projectURL())
        return QStringLiteral("Untitled");
    return QFileInfo(localPath(*state.projectURL())).completeBaseName();
}

std::optional<QUrl> projectFolder(const AppState &state)
{
    if (!isWorkspaceProject(state.projectURL()))
        return std::nullopt;
    return QUrl::fromLocalFile(QFileInfo(localPath(*state.projectURL())).path());
}

QCoro::Task<bool> newProject(AppState &state)
{
    if (state.ports().workspace.attachedWorkspace(state)) {
        const Result<std::optional<QUrl>> created
            = co_await state.ports().workspace.createProject(state, QStringLiteral("Untitled"));
        showRefusal(state, created);
        // Three outcomes: an error, shown above, and a result without a URL both give false; only
        // a created project's URL gives true.
        co_return created && created->has_value();
    }
    const bool mayDiscard = co_await confirmDiscardingChanges(state);
    if (mayDiscard) {
        resetToUntitled(state);
        bringUpProjectWindow(state);
    }
    co_return mayDiscard;
}

// Without a workspace a new video is a new untitled project, asked for as newProject() asks.
QCoro::Task<bool> newVideo(AppState &state)
{
    if (state.ports().workspace.attachedWorkspace(state)) {
        state.ports().workspace.showNewVideoSheet(state);
        // False because only the sheet has been shown; no new project has replaced the open one
        // yet.
        co_return false;
    }
    const bool mayDiscard = co_await confirmDiscardingChanges(state);
    if (mayDiscard) {
        resetToUntitled(state);
        bringUpProjectWindow(state);
    }
    co_return mayDiscard;
}

// Replaces the open project without asking, so callers settle unsaved changes first, as
// newProject() and newVideo() do through confirmDiscardingChanges().
void resetToUntitled(AppState &state)
{
    // The watcher and a scheduled workspace save belong to the project being left, so both end
    // before the state changes under them.
    state.ports().workspace.stopProjectWatcher(state);
    state.cancelWorkspaceSave();
    // Drops the disk stamp and the newer-version mark, which describe the old file and must not
    // hold back a save of the new project.
    projectFileState(state) = {};
    clearRecovery();
    if (!isTesting())
        AppDefaults::store().remove(kLastProjectPath);
    state.ports().media.stopPlayback(state);
    state.ports().program.endRecording(state);
    Project empty;
    empty.tracks = Project::defaultTracks();
    // The project is swapped before its URL and dirty flag are set, so the reset ends untitled and
    // clean whatever adopting does to the flag.
    state.adoptProject(std::move(empty));
    state.projectURL.set(std::nullopt);
    state.isDirty.set(false);
    state.showTrackPanel.set(false);
    viewerState(state).cropMode.set(false);
    state.ports().media.rebuildPreview(state, 0.0);
}

// Turns an error and a plain no into the same false. The error has been shown by then, so callers
// need not report it again.
QCoro::Task<bool> confirmDiscardingChanges(AppState &state)
{
    const Result<bool> mayDiscard = co_await discardingChanges(state);
    showRefusal(state, mayDiscard);
    co_return mayDiscard && *mayDiscard;
}

QCoro::Task<Result<bool>> discardingChanges(AppState &state)
{
    // A gesture under way has to become part of the project before isDirty() is read, or its
    // change could be missed by the question and the save.
    state.settleLiveEdit();
    if (isWorkspaceProject(state.projectURL())) {
        if (state.isDirty()) {
            const bool mayOverwrite = co_await confirmSavingOverNewer(state);
            if (!mayOverwrite)
                co_return false;
        }
        const Result<bool> saved = state.ports().workspace.saveProject(state);
        // A clean project is on disk already: it may go, the failed save said all the same.
        if (!saved && state.isDirty())
            co_return saved.error();
        showRefusal(state, saved);
        // A save may also end without an error and yet report false; the project may then go only
        // if it is clean.
        co_return (saved && *saved) || !state.isDirty();
    }
    if (!state.isDirty())
        co_return true;
    AlertRequest question;
    question.title = QStringLiteral("Do you want to save the changes made to “") + projectName(state)
        + QStringLiteral("”?");
    question.message = QStringLiteral("Your changes will be lost if you don’t save them.");
    question.buttons = {QStringLiteral("Save"), QStringLiteral("Don’t Save"), QStringLiteral("Cancel")};
    question.cancelButton = 2;
    const int answer = co_await askAboutProject(state, question);
    switch (answer) {
    case 0: {
        // The result of the save decides: cancelling a later question or the save panel keeps the
        // project open.
        const bool saved = co_await saveProject(state);
        co_return saved;
    }
    case 1:
        // Without this, the edits just given up would be offered back at the next launch.
        clearRecovery();
        co_return true;
    default:
        co_return false;
    }
}

QCoro::Task<> openProjectPanel(AppState &state)
{
    const bool mayDiscard = co_await confirmDiscardingChanges(state);
    if (!mayDiscard)
        co_return;
    OpenPanelRequest panel;
    panel.extensions = {QString::fromLatin1(documentExtension), QStringLiteral("json")};
    const std::optional<QUrl> workspace = state.ports().workspace.attachedWorkspace(state);
    if (workspace) {
        panel.message = QStringLiteral("A .vsl file is copied into the workspace ")
            + QFileInfo(localPath(*workspace)).fileName() + QStringLiteral(" as a project of its own.");
    }
    const QStringList chosen = co_await state.dialogs().chooseFiles(panel);
    if (chosen.isEmpty())
        co_return;
    const QUrl file = QUrl::fromLocalFile(chosen.first());
    // A loose file goes into the attached workspace as a project of its own; a workspace document,
    // or any file when no workspace is attached, is opened where it is.
    if (workspace && !Workspace::isProjectDocument(file))
        co_await state.ports().workspace.importProjectFile(state, file);
    else
        openProject(state, file, [editor = StatePointer(&state)] {
            // The callback may run after the state has gone, so it holds a StatePointer and checks
            // it instead of keeping a plain reference.
            if (editor)
                bringUpProjectWindow(*editor);
        });
}

QCoro::Task<bool> saveProject(AppState &state)
{
    // Both questions come before any writing and return true at once when there is nothing to ask.
    // Their yes clears the mark or renews the stamp that write() checks again.
    const bool mayOverwrite = co_await confirmSavingOverNewer(state);
    if (!mayOverwrite)
        co_return false;
    const bool mayReplace = co_await confirmSavingOverChanged(state);
    if (!mayReplace)
        co_return false;
    if (isWorkspaceProject(state.projectURL())) {
        const Result<bool> saved = state.ports().workspace.saveProject(state);
        showRefusal(state, saved);
        co_return saved && *saved;
    }
    if (!state.projectURL()) {
        const bool saved = co_await saveProjectAs(state);
        co_return saved;
    }
    const Result<void> written = write(state, *state.projectURL());
    showRefusal(state, written);
    co_return written.ok();
}

QCoro::Task<bool> saveProjectAs(AppState &state)
{
    // Read before the panel suspends this coroutine, so the message shown and the branch taken
    // afterwards agree.
    const bool workspaceProject = isWorkspaceProject(state.projectURL());
    SavePanelRequest panel;
    panel.fileName = projectName(state) + QLatin1Char('.') + QString::fromLatin1(documentExtension);
    panel.extensions = {QString::fromLatin1(documentExtension)};
    if (workspaceProject) {
        panel.message = QStringLiteral("Saves a copy of ") + projectName(state)
            + QStringLiteral(" as a single .vsl file. The project itself stays in the workspace.");
    }
    const std::optional<QString> chosen = co_await state.dialogs().chooseSaveLocation(panel);
    if (!chosen || chosen->isEmpty())
        co_return false;
    const QUrl url = QUrl::fromLocalFile(withDocumentExtension(*chosen));
    // Checks the final path, extension included, before anything is written.
    if (const Result<void> allowed = outsideMediaFolders(state, localPath(url)); !allowed) {
        showRefusal(state, allowed);
        co_return false;
    }
    if (workspaceProject) {
        // Exporting skips write(), so this function does not make the copy the open document.
        const Result<bool> copied = state.ports().workspace.exportProjectCopy(state, url);
        showRefusal(state, copied);
        co_return copied && *copied;
    }
    // Only the file the project was read from, chosen again, can be a newer file to replace.
    if (url == state.projectURL()) {
        const bool mayOverwrite = co_await confirmSavingOverNewer(state);
        if (!mayOverwrite)
            co_return false;
        const bool mayReplace = co_await confirmSavingOverChanged(state);
        if (!mayReplace)
            co_return false;
    }
    const Result<void> written = write(state, url);
    showRefusal(state, written);
    co_return written.ok();
}

// Saves and makes `url` the open document's file. The refusals come before the write, so a refused
// save leaves the disk untouched, and a failed write returns before the URL, stamp, dirty flag or
// recovery copy change.
Result<void> write(AppState &state, const QUrl &url)
{
    state.settleLiveEdit();
    if (const std::optional<Error> refusal = newerFileRefusal(state, url))
        return *refusal;
    if (const std::optional<Error> refusal = changedFileRefusal(state, url))
        return *refusal;
    if (const Result<void> written = writeCopy(state, url); !written)
        return written;
    projectFileState(state).newerFileVersion.reset();
    state.projectURL.set(url);
    // Must follow the new URL, because noteFileStamp() stamps whatever file projectURL names; in
    // the other order a Save As would stamp the previous file.
    noteFileStamp(state);
    state.isDirty.set(false);
    // The recovery copy goes only now that the work is in its own file.
    clearRecovery();
    noteOpened(state, url);
    return {};
}

// Writes the bytes without touching the URL, the stamp or the dirty flag; write() adds those steps
// for a real save.
Result<void> writeCopy(AppState &state, const QUrl &url)
{
    state.ports().media.syncStyles(state);
    // A project that cannot be encoded returns its error here, before the file is touched.
    TRY_LET(const QByteArray bytes, ProjectDocument(state.project(), std::nullopt).data());
    // The system's reason alone ("Read-only file system") would not say which file failed.
    if (const Result<void> written = AtomicFile::write(localPath(url), bytes); !written)
        return Error {QStringLiteral("Could not write %1: %2.").arg(url.fileName(), written.error().message)};
    return {};
}

void noteOpened(AppState &state, const QUrl &url)
{
    // Test runs leave the recent documents and the last project path as they were.
    if (isTesting())
        return;
    RecentDocuments::note(url);
    AppDefaults::store().setValue(kLastProjectPath, localPath(url));
    sessionHistory(state).recentProjects.set(RecentDocuments::urls());
}

void noteMoved(AppState &state, const QUrl &from, const std::optional<QUrl> &to)
{
    RecentDocuments::follow(from, to);
    // Read back after the change, so the session's list matches the stored one.
    sessionHistory(state).recentProjects.set(RecentDocuments::urls());
}
