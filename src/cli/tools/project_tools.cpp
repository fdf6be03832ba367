// The project family: the workspace, its media folders and its projects. The project tools list,
// start, open and save projects; none changes the open project's content or registers an undo step
// of its own. A workspace project saves itself; a loose one is a single .vsl file, so replacing it
// while it has unsaved changes needs force.
#include "WorkspaceTools.h"
#include "cli/ToolFamilies.h"
#include "cli/Toolbox.h"
#include "model/Try.h"

#include "editor/files/ProjectFiles.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/StateShell.h"
#include "model/overlays/TextLengths.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "templates/BuiltInStructure.h"
#include "workspace/projects/ProjectCreation.h"
#include "workspace/projects/ProjectEntries.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Turns command-line requests into project switches and saves on the shared AppState, and answers
// each with JSON describing the result. Two questions asked afresh on each call decide which rules
// apply: whether a workspace folder is set, and whether the open document's file belongs to a
// workspace project. Opening a project, or starting one without a workspace, runs in a fixed
// order: check the arguments, settle unsaved changes, then switch, so a refusal at the first two
// steps comes before anything is replaced. Coroutine handlers take their arguments by value
// because they outlive the call that starts them; the state is captured by reference and must
// outlive the tools.
const QString kUnsaved
    = QStringLiteral("The project has unsaved changes. project-save first, or pass --force to discard them.");
// Shared by the project list and by project_new when a name is given, the two requests here that
// make no sense without a workspace folder.
const QString kNoWorkspace
    = QStringLiteral("No workspace folder yet. `workspace --path <folder>` sets one up.");

// Tells the two kinds of project apart by the document's file alone. A project that has no file
// yet counts as loose, so its unsaved changes are guarded by mayDiscard rather than saved on the
// way out.
bool isWorkspaceProject(const AppState &state)
{
    const std::optional<QUrl> &file = documentState(state).projectURL();
    return file && Workspace::isProjectDocument(*file);
}

// Refuses to drop unsaved changes unless force is true.
Result<void> mayDiscard(const AppState &state, const ToolArgs &args)
{
    // Force matters only when there is something to lose: a project without changes passes either
    // way, and a missing flag counts as false.
    if (documentState(state).isDirty() && !args.flag(QStringLiteral("force")).value_or(false))
        return Error {kUnsaved};
    return {};
}

// One row of the project list. The name is taken from the folder, which is also what projectFile
// compares against, so a name printed here can be passed back to project_open.
JSONValue entryJSON(const AppState &state, const Workspace::Entry &entry)
{
    // Both sides of the comparison below go through standardizedPath, so two spellings of one
    // folder still match. With no project folder open, each row reports open as false.
    const std::optional<QUrl> open = projectFolder(state);
    return JSONValue::object({
        {QStringLiteral("name"), QFileInfo(standardizedPath(entry.folder)).fileName()},
        {QStringLiteral("folder"), localPath(entry.folder)},
        {QStringLiteral("duration"), Toolbox::thousandths(entry.duration)},
        {QStringLiteral("saved"), entry.modified.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("open"), open && standardizedPath(*open) == standardizedPath(entry.folder)},
    });
}

// Lists the workspace after a full refresh. The rows are built in one go after the wait, with no
// suspension inside the loop, so the list being walked is not swapped for another halfway through.
QCoro::Task<Result<ToolResult>> projects(AppState &state)
{
    // Copied rather than held by reference, because the coroutine suspends below and the workspace
    // setting could change while it waits. The reply then names the folder the request started
    // with.
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace)
        co_return Error {kNoWorkspace};
    // The lengths come from the documents, which are read off the main thread.
    co_await refreshWorkspaceFully(state);
    JSONValue::Array entries;
    for (const Workspace::Entry &entry : workspaceState(state).workspaceProjects())
        entries.append(entryJSON(state, entry));
    co_return ToolResult::json(JSONValue::object({
        {QStringLiteral("workspace"), localPath(*workspace)},
        {QStringLiteral("projects"), std::move(entries)},
    }));
}

// Picks the canvas for a new project. Leaving the option out means the workspace's own canvas, but
// a word that is not recognised is refused instead of falling back, so a typo does not quietly
// produce a project of the wrong shape.
Result<AspectPreset> canvasOf(const AppState &state, const ToolArgs &args)
{
    const std::optional<QString> word = args.string(QStringLiteral("canvas"));
    if (!word)
        return workspaceState(state).workspaceCanvas();
    if (const std::optional<AspectPreset> canvas = Aspect::named(*word))
        return *canvas;
    return Error {QStringLiteral("No canvas ") + *word + QStringLiteral(". ") + Toolbox::canvasChoices()};
}

// Built from the enum's cases and used for both the tool's description and the refusal in
// structureOf, so a new structure shows up in both without further edits.
QStringList structureNames()
{
    QStringList names;
    for (const BuiltInStructure structure : allCases<BuiltInStructure>())
        names.append(rawValue(structure));
    return names;
}

// Has three outcomes, which is why an optional sits inside the Result: no option gives success
// with an empty value, a known name gives the structure, and an unknown one gives an error listing
// the choices.
Result<std::optional<BuiltInStructure>> structureOf(const ToolArgs &args)
{
    const std::optional<QString> word = args.string(QStringLiteral("structure"));
    // Absence is a valid answer here, meaning a project without a built-in structure, so it must
    // not be reported as an error.
    if (!word)
        return std::optional<BuiltInStructure>();
    if (const std::optional<BuiltInStructure> structure = Structure::named(*word))
        return structure;
    return Error {QStringLiteral("No structure ") + *word + QStringLiteral(". One of: ")
                  + structureNames().join(QStringLiteral(", ")) + QStringLiteral(".")};
}

// The workspace half of project_new. The name, canvas and structure are checked before createVideo
// is called, so a bad option is refused before any project is made.
QCoro::Task<Result<ToolResult>> newInWorkspace(AppState &state, ToolArgs args)
{
    const std::optional<QString> name = args.string(QStringLiteral("name"));
    // Required only in a workspace, which the declaration cannot say.
    if (!name)
        co_return Error {QStringLiteral("name is required.")};
    CO_TRY_LET(const AspectPreset canvas, canvasOf(state, args));
    CO_TRY_LET(const std::optional<BuiltInStructure> structure, structureOf(args));
    const QString brief = args.string(QStringLiteral("brief")).value_or(QString());
    // Two kinds of failure come back from here. An error is passed on with its own message, while
    // success with an empty value means no project was made and gets the general message below.
    CO_TRY_LET(const std::optional<QUrl> made, co_await createVideo(state, *name, brief, canvas, structure));
    if (!made)
        co_return Error {QStringLiteral("The project was not created.")};
    // Read after the creation, so the reply describes the project that is open by then. The folder
    // is optional, and the sentence falls back to naming the workspace in general.
    const std::optional<QUrl> folder = projectFolder(state);
    co_return ToolResult::json(Toolbox::statusJSON(state),
                               QStringLiteral("Created ") + projectName(state) + QStringLiteral(" in ")
                                   + (folder ? localPath(*folder) : QStringLiteral("the workspace"))
                                   + QStringLiteral("."));
}

// Chooses between two ways of starting. With a workspace, everything is left to newInWorkspace;
// without one, the open document is reset to an Untitled project in place, with nothing written to
// disk here.
QCoro::Task<Result<ToolResult>> projectNew(AppState &state, ToolArgs args)
{
    if (workspaceState(state).workspaceURL())
        co_return co_await newInWorkspace(state, std::move(args));
    // Only a workspace project has a name of its own; an Untitled one is named when it is saved.
    if (args.string(QStringLiteral("name")))
        co_return Error {kNoWorkspace};
    // Must come before the reset, which replaces the open project. For example, a changed loose
    // project without force stops here with kUnsaved, and the same request with force goes on.
    CO_TRY(mayDiscard(state, args));
    resetToUntitled(state);
    co_return ToolResult::json(Toolbox::statusJSON(state));
}

// The file a project argument names: a workspace project by folder name (any case, the newest of
// equal names), else a path, a folder standing for the project.json inside it.
Result<QUrl> projectFile(const AppState &state, const ToolArgs &args, const QString &text)
{
    // Only text without a slash can be a project name. "Demo" is looked up among the workspace
    // folders, while "clips/Demo" goes straight to being a path.
    if (const std::optional<QUrl> &workspace = workspaceState(state).workspaceURL();
        workspace && !text.contains('/')) {
        // The entries are read from disk for this lookup without summaries, since only folder
        // names are needed. The first match is returned, so the order of the entries decides
        // between equal names.
        for (const Workspace::Entry &entry : Workspace::entries(*workspace, &Workspace::noSummary)) {
            if (QFileInfo(standardizedPath(entry.folder)).fileName().compare(text, Qt::CaseInsensitive) == 0)
                return QUrl::fromLocalFile(
                    QDir(localPath(entry.folder)).filePath(QStringLiteral("project.json")));
        }
    }
    // Also reached by a bare word that matched no workspace project, so "cut.vsl" can still name a
    // file. A project folder called the same would win, because it is tried first.
    TRY_LET(const QUrl location, args.resolve(text));
    const QString path = localPath(location);
    // A directory is turned into the document inside it, so "clips/Demo" becomes
    // "clips/Demo/project.json". The existence check that follows is made on that file, so a
    // folder without one is refused.
    const QString file = QFileInfo(path).isDir() ? QDir(path).filePath(QStringLiteral("project.json")) : path;
    if (!QFileInfo::exists(file))
        return Error {QStringLiteral("No project ") + text
                      + QStringLiteral(". `projects` lists the workspace; otherwise give a path to a "
                                       "project.json or .vsl file.")};
    return QUrl::fromLocalFile(file);
}

// A workspace project is saved before it goes, and a failed save stops the opening: going on
// would give up its unsaved changes. A loose project's changes go only with force.
Result<void> settleOpenProject(AppState &state, const ToolArgs &args)
{
    if (isWorkspaceProject(state)) {
        TRY(state.ports().workspace.saveProject(state));
        return {};
    }
    return mayDiscard(state, args);
}

// Opens another project. The argument is resolved to an existing file before the current project
// is settled, so a mistyped name neither saves nor discards anything.
QCoro::Task<Result<ToolResult>> projectOpen(AppState &state, ToolArgs args)
{
    const QString text = args.required(QStringLiteral("project"));
    CO_TRY_LET(const QUrl file, projectFile(state, args, text));
    // Has to finish before openDocument, since after the switch the state no longer holds the old
    // project's changes to save.
    CO_TRY(settleOpenProject(state, args));
    CO_TRY(co_await openDocument(state, file));
    // The shell can be absent, in which case the project is still opened and reported, only
    // without a window being brought up.
    if (ApplicationShell *shell = applicationShell(state))
        shell->showProjectWindow(0);
    co_return ToolResult::json(Toolbox::statusJSON(state), heldOnOpeningNote(state));
}

ToolResult saved(const AppState &state, const QUrl &file, const QString &note)
{
    return ToolResult::json(JSONValue::object({
                                {QStringLiteral("path"), localPath(file)},
                                {QStringLiteral("project"), projectName(state)},
                            }),
                            note);
}

const QString kSaved = QStringLiteral("Saved.");

// Saves back to the file the project came from. One that has no file is refused, because there is
// no location to fall back on.
Result<ToolResult> saveInPlace(AppState &state)
{
    const std::optional<QUrl> file = documentState(state).projectURL();
    if (!file)
        return Error {QStringLiteral("This project has never been saved; give a path.")};
    // A project document inside the workspace goes through the workspace port, and a loose file is
    // written directly. Both branches pass a failure on, so the reply below is only reached after
    // a successful save.
    if (Workspace::isProjectDocument(*file))
        TRY(state.ports().workspace.saveProject(state));
    else
        TRY(write(state, *file));
    return saved(state, *file, kSaved);
}

// ".vsl" added unless the name ends in it in any case: cut.json becomes cut.json.vsl.
QUrl withDocumentExtension(const QUrl &location)
{
    // Only the part after the last dot is compared, so "my.cut.VSL" is kept as it is and "my.cut"
    // becomes "my.cut.vsl".
    const QString path = localPath(location);
    if (QFileInfo(path).suffix().compare(QLatin1String(documentExtension), Qt::CaseInsensitive) == 0)
        return location;
    return QUrl::fromLocalFile(path + QLatin1Char('.') + QLatin1String(documentExtension));
}

// Writes to a path the caller gives. The extension is settled before the folder check and the
// write, so the path in the reply is the one that was written, even when it differs from what was
// typed.
Result<ToolResult> saveTo(AppState &state, const ToolArgs &args, const QString &path)
{
    TRY_LET(const QUrl given, args.resolve(path));
    const QUrl file = withDocumentExtension(given);
    const QString folder = QFileInfo(localPath(file)).path();
    // Checked up front so that a wrong directory is refused before either kind of write is
    // attempted.
    TRY(Toolbox::existingFolder(folder));
    // Decided once, before writing, so that the branch taken and the sentence in the reply agree.
    // A workspace project exports a copy; a loose one is written to the new file.
    const bool copy = isWorkspaceProject(state);
    if (copy)
        TRY(state.ports().workspace.exportProjectCopy(state, file));
    else
        TRY(write(state, file));
    return saved(state, file,
                 copy ? QStringLiteral("Saved a copy. The project itself stays in the workspace.") : kSaved);
}

Result<ToolResult> projectSave(AppState &state, const ToolArgs &args)
{
    if (const std::optional<QString> path = args.string(QStringLiteral("path")))
        return saveTo(state, args, *path);
    return saveInPlace(state);
}

// The name is left out of the required arguments because one declaration serves both modes;
// newInWorkspace and projectNew enforce the rule for their own case.
Tool projectNewTool(AppState &state)
{
    Tool tool {
        QStringLiteral("project_new"),
        QStringLiteral(
            "Start a project. In a workspace it gets its own folder (projects/<name>/project.json) "
            "and saves itself from then on; the current project is saved first. Without a "
            "workspace, an unsaved Untitled project (force discards unsaved changes)."),
        {{QStringLiteral("name"),
          ToolSchema::text(QStringLiteral("The project's name (workspace)."), TextLengths::name)},
         {QStringLiteral("brief"),
          ToolSchema::text(QStringLiteral("What the video is about, in the person's words. Kept "
                                          "on the project; `status` shows it."),
                           TextLengths::brief)},
         {QStringLiteral("canvas"),
          ToolSchema::string(QStringLiteral("9:16 (default from the workspace), 16:9, 1:1 or 4:5."))},
         {QStringLiteral("structure"),
          ToolSchema::string(QStringLiteral("Start from a built-in structure of named slots and texts: ")
                             + structureNames().join(QStringLiteral(", ")) + QStringLiteral("."))},
         {QStringLiteral("force"),
          ToolSchema::flag(QStringLiteral("No workspace: discard unsaved changes."))}},
        {},
        {QStringLiteral("name")},
        {}};
    // The lambda only forwards to the coroutine and moves the arguments into it, so they live in
    // the coroutine's frame and not in the closure.
    tool.run = [&state](ToolArgs args) { return projectNew(state, std::move(args)); };
    return tool;
}

Tool projectsTool(AppState &state)
{
    Tool tool {
        QStringLiteral("projects"),
        QStringLiteral("The projects in the workspace, newest first: name, folder, length, last saved."),
        {},
        {},
        {},
        {}};
    tool.run = [&state](ToolArgs) { return projects(state); };
    tool.changesProject = false;
    return tool;
}

// The handler reads "project" with args.required, which is why it is declared in the list right
// after the parameters. Keep the two in step when renaming it.
Tool projectOpenTool(AppState &state)
{
    Tool tool {QStringLiteral("project_open"),
               QStringLiteral(
                   "Open a project: a name from `projects`, or the path of a project.json or .vsl file. A "
                   "workspace project being edited is saved first; a loose file with unsaved changes "
                   "needs force."),
               {{QStringLiteral("project"),
                 ToolSchema::string(QStringLiteral("A workspace project's name, or a path."))},
                {QStringLiteral("force"),
                 ToolSchema::flag(QStringLiteral("Discard unsaved changes to a loose file."))}},
               {QStringLiteral("project")},
               {},
               {}};
    tool.run = [&state](ToolArgs args) { return projectOpen(state, std::move(args)); };
    return tool;
}

} // namespace

QList<Tool> ToolFamilies::projectTools(AppState &state)
{
    return {
        WorkspaceTools::workspaceTool(state),
        WorkspaceTools::mediaFoldersTool(state),
        projectsTool(state),
        projectNewTool(state),
        projectOpenTool(state),
        Tool::immediate(
            QStringLiteral("project_save"),
            QStringLiteral(
                "Save now. A workspace project writes its project.json (it autosaves anyway); with "
                "a path, a .vsl copy is written there instead. A loose project saves to its file or "
                "the given path."),
            {{QStringLiteral("path"),
              ToolSchema::string(QStringLiteral("A .vsl file to write (a copy, for workspace projects)."))}},
            {}, [&state](const ToolArgs &args) { return projectSave(state, args); },
            {QStringLiteral("path")}),
    };
}
