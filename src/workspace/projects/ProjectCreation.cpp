/*
 * Creates a project folder, makes the editor hold an empty project there, and saves it;
 * createVideo then adds canvas, brief and an optional structure. create runs in a strict order:
 * settle the open project and get a folder path, make the folder, replace the editor's project,
 * save, then remember, watch and list it. createVideo builds on that result with a second save, so
 * a failure there leaves an already created project behind.
 */
#include "workspace/projects/ProjectCreation.h"

#include "editor/files/ProjectFiles.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "media/StyleStores.h"
#include "model/Try.h"
#include "model/workspace/CanonicalPath.h"
#include "templates/TemplateFile.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/folder/WorkspaceMarker.h"
#include "workspace/projects/ProjectFolders.h"
#include "workspace/projects/ProjectReload.h"
#include "workspace/projects/ProjectSaving.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>

namespace {

// The name trimmed of spaces and tabs only: a name of line breaks is not empty here, and the name
// rule makes it "Untitled" later.
QString trimmedOfSpaces(const QString &name)
{
    // For tab, space, "Trip", space, line break, the front loses two characters while the line
    // break stops the trimming at the back, leaving "Trip", space, line break. A name of only
    // spaces brings both ends together and gives an empty string.
    qsizetype first = 0, last = name.size();
    const auto isSpace
        = [](QChar c) { return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r'); };
    while (first < last && isSpace(name.at(first)))
        ++first;
    while (last > first && isSpace(name.at(last - 1)))
        --last;
    return name.mid(first, last - first);
}

void recordFirstVideo(AppState &state, const QUrl &workspace)
{
    // Once the marker records a video, later projects do not write it again.
    if (workspaceState(state).hadVideos())
        return;
    // A marker that cannot be written only means the hint shows again.
    (void)Workspace::updateMarker(
        workspace, [](JSONValue::Object &marker) { marker.insert(QStringLiteral("hadVideos"), true); });
}

// The editor's project becomes an empty one of the workspace's canvas at `document`.
void adoptEmptyProject(AppState &state, const QUrl &document)
{
    resetToUntitled(state);
    // Resetting gives the untitled project's own aspect; the project is adopted again and the
    // preview rebuilt only when the workspace's canvas differs.
    if (documentState(state).project().aspect != workspaceState(state).workspaceCanvas()) {
        Project project = documentState(state).project();
        project.aspect = workspaceState(state).workspaceCanvas();
        state.adoptProject(project);
        state.ports().media.rebuildPreview(state, 0.0);
    }
    // Set after the reset, and before the caller saves, so that the save has the new file as its
    // destination.
    documentState(state).projectURL.set(document);
}

// Lays the structure's slots and texts on `next` and keeps its template beside the project.
void applyStructure(AppState &state, Project &next, BuiltInStructure structure)
{
    Template plan = Structure::template_(structure);
    // The project is already created at this point, so the template takes its name and not the
    // structure's title.
    plan.name = projectName(state);
    if (next.brief)
        plan.notes = next.brief;
    (void)plan.apply(next, textStyles(state));
    TemplateFile::keep(state, plan);
}

// The refusal when the open project, which has changes, could not be saved before a new one took
// its place: the file that was not written, then the save's own sentence.
Error keptOpenProject(const std::optional<QUrl> &open, const Error &why)
{
    const QString file = open ? localPath(*open) : QStringLiteral("the open project");
    // Avoids a doubled full stop: "Disk full" gets one added, "Disk full." does not.
    const QString stop = why.message.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    return Error {QStringLiteral("The project was not created: %1 could not be saved first. %2%3")
                      .arg(file, why.message, stop)};
}

void selectFirstSlot(AppState &state)
{
    const QList<Track> video = documentState(state).project().videoTracks();
    // A structure may leave no video track or an empty first one; the selection then stays as it
    // is.
    if (!video.isEmpty() && !video.first().clips.isEmpty())
        selectionState(state).select(video.first().clips.first().id);
}

} // namespace

namespace WorkspaceProject {

QCoro::Task<Result<std::optional<QUrl>>> create(AppState &state, QString name)
{
    if (!workspaceState(state).workspaceURL())
        co_return noWorkspace();
    // Copied before the wait, so a refusal names the project that was open when creation began.
    const std::optional<QUrl> open = documentState(state).projectURL();
    const Result<std::optional<QString>> folder = co_await newProjectFolder(state, std::move(name));
    if (!folder)
        co_return keptOpenProject(open, folder.error());
    // A cancelled question ends here, before any folder is made and with the open project still
    // held.
    if (!*folder)
        co_return std::optional<QUrl>();
    // Comes before adoptEmptyProject, so a folder that cannot be made leaves the open project in
    // the editor.
    CO_TRY(Workspace::makeFolder(**folder));
    const QUrl document = QUrl::fromLocalFile(QDir(**folder).filePath(QStringLiteral("project.json")));
    adoptEmptyProject(state, document);
    // From here the editor already holds the new project. An error or a false result skips the
    // steps below, so an unsaved project is neither watched nor noted as opened.
    CO_TRY_LET(const bool saved, save(state));
    if (!saved)
        co_return std::optional<QUrl>();
    noteOpened(state, document);
    startWatcher(state);
    recordFirstVideo(state, *workspaceState(state).workspaceURL());
    refreshWorkspace(state);
    if (ApplicationShell *delegate = applicationShell(state))
        delegate->showProjectWindow(0);
    co_return std::optional(document);
}

} // namespace WorkspaceProject

QCoro::Task<Result<std::optional<QUrl>>> createVideo(AppState &state, QString name, QString brief,
                                                     AspectPreset canvas,
                                                     std::optional<BuiltInStructure> structure)
{
    const QString trimmedBrief = brief.trimmed();
    const QString untitled = structure ? Structure::title(*structure) : QStringLiteral("Untitled");
    // The trimmed text is only tested; a name with anything else in it goes on as typed.
    const QString proposed = trimmedOfSpaces(name).isEmpty() ? untitled : name;
    const StatePointer self(&state);
    const Result<std::optional<QUrl>> created = co_await WorkspaceProject::create(state, proposed);
    // Errors and cancellations pass through unchanged, and the state is tested after the wait
    // because it may have gone.
    if (!created || !*created || !self)
        co_return created;
    // All changes are made to a copy and committed once, which makes canvas, brief and structure a
    // single undo step.
    Project next = documentState(state).project();
    next.aspect = canvas;
    // Must be set before applyStructure, which copies the brief into the template's notes.
    next.brief = trimmedBrief.isEmpty() ? std::nullopt : std::optional<QString>(trimmedBrief);
    if (structure)
        applyStructure(state, next, *structure);
    documentState(state).commitEdit(
        next, structure ? QStringLiteral("New Video from Structure") : QStringLiteral("New Video"));
    // create saved an empty project; this save puts the committed content on disk. If it fails,
    // the edit stays in the editor and the error is returned.
    CO_TRY(WorkspaceProject::save(state));
    if (structure)
        selectFirstSlot(state);
    co_return created;
}
