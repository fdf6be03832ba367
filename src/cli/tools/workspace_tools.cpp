/*
 * Shows, describes and switches the workspace folder, and lists, adds and removes the media
 * folders whose files are used in place. Both tools read and change the shared workspace state
 * through its commands, and build their replies from that state after the change, so the answer
 * shows what now holds. Switching is a chain in which each step must succeed before the next: make
 * the folder, save the open project, switch. Removing a media folder is a chain too: it must be
 * listed, then be unused, consolidated or forced, and only then is it taken off the list.
 */
#include "WorkspaceTools.h"

#include "cli/Toolbox.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "model/Try.h"
#include "model/workspace/CanonicalPath.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/media/MediaFolderCommands.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Only joins the names; it doesn't look whether the guide exists.
QString guidePath(const QString &folder)
{
    return QDir(folder).filePath(Workspace::guideName);
}

// Expects the URL of the open workspace, which the caller has already checked for.
JSONValue summary(const AppState &state, const QUrl &workspace)
{
    const QString path = localPath(workspace);
    JSONValue::Array folders;
    for (const QUrl &folder : workspaceState(state).mediaFolders())
        folders.append(localPath(folder));
    // The about key is in the reply either way: without a description it holds an empty JSONValue,
    // so a reader can count on finding it.
    const std::optional<QString> &about = workspaceState(state).workspaceAbout();
    return JSONValue::object({
        {QStringLiteral("path"), path},
        {QStringLiteral("guide"), guidePath(path)},
        {QStringLiteral("projects"), qint64(workspaceState(state).workspaceProjects().size())},
        {QStringLiteral("mediaFolders"), std::move(folders)},
        {QStringLiteral("about"), about ? JSONValue(*about) : JSONValue()},
        {QStringLiteral("canvas"), Aspect::ratioLabel(workspaceState(state).workspaceCanvas())},
        {QStringLiteral("exists"), QFileInfo::exists(path)},
    });
}

// Sets the folder up and switches to it, the open workspace project saved first: a failed save
// stops the switch, so its unsaved changes are never left behind unreported.
Result<ToolResult> switchTo(AppState &state, const QUrl &folder)
{
    const QString path = localPath(folder);
    // Comes first so that a folder that can't be set up ends the call while the present workspace
    // is still open and nothing has been saved.
    TRY(Workspace::makeFolder(path));
    // Only an open project that Workspace::isProjectDocument accepts is saved here. With no
    // project open, or another kind of document, the switch goes straight on.
    const std::optional<QUrl> &project = documentState(state).projectURL();
    if (project && Workspace::isProjectDocument(*project))
        TRY(state.ports().workspace.saveProject(state));
    TRY(useWorkspace(state, folder, true));
    // Put together after the switch, so the project count is that of the new workspace and not of
    // the one just left.
    return ToolResult::json(
        JSONValue::object({
            {QStringLiteral("path"), path},
            {QStringLiteral("guide"), guidePath(path)},
            {QStringLiteral("projects"), qint64(workspaceState(state).workspaceProjects().size())},
        }),
        QStringLiteral("Workspace ready. Open Claude Code in that folder."));
}

Result<ToolResult> workspace(AppState &state, const ToolArgs &args)
{
    // A description belongs to an open workspace, so without one the call ends in the noWorkspace
    // error. Once it is set, a call without a path falls through to the summary below, which then
    // shows the new text.
    if (const std::optional<QString> about = args.string(QStringLiteral("about"))) {
        if (!workspaceState(state).workspaceURL())
            return noWorkspace();
        TRY(setWorkspaceAbout(state, *about));
    }
    const std::optional<QString> path = args.string(QStringLiteral("path"));
    if (!path) {
        // With no path the tool only reports. Having no workspace yet is an ordinary answer with a
        // hint on how to make one, not an error.
        if (const std::optional<QUrl> &open = workspaceState(state).workspaceURL())
            return ToolResult::json(summary(state, *open));
        return ToolResult {QStringLiteral("No workspace folder yet. Set one up with `workspace --path "
                                          "<folder>` or in the app."),
                           {},
                           false};
    }
    // Turns the given text into a folder URL; a path that can't be resolved ends the call before
    // anything is made or saved.
    TRY_LET(const QUrl folder, args.resolve(*path));
    return switchTo(state, folder);
}

// Describes one listed folder. A folder that has gone from the disk still gets an entry, with
// exists set to false, so the user can see what to remove.
JSONValue folderEntry(const QUrl &folder)
{
    const QDir dir(localPath(folder));
    JSONValue::Object entry {
        {QStringLiteral("path"), localPath(folder)},
        {QStringLiteral("exists"), QFileInfo::exists(dir.path())},
    };
    // A library is known by its library.db file alone. The two extra keys are added only then, so
    // an ordinary folder has no library key at all instead of library: false. The guide's path is
    // given without checking that the file is there.
    if (QFileInfo::exists(dir.filePath(QStringLiteral("library.db")))) {
        entry.insert(QStringLiteral("library"), true);
        entry.insert(QStringLiteral("guide"), dir.filePath(QStringLiteral("CLAUDE.md")));
    }
    return entry;
}

Result<void> addFolder(AppState &state, const ToolArgs &args, const QString &path)
{
    TRY_LET(const QUrl folder, args.resolve(path));
    // False for a missing path as well as for a plain file, so both get the same message. Unlike
    // the workspace folder, a media folder is never created here.
    if (!QFileInfo(localPath(folder)).isDir())
        return Error {localPath(folder) + QStringLiteral(" is not a folder.")};
    return addMediaFolder(state, folder);
}

// "1 video still uses 3 files from Footage. Pass --consolidate …".
QString stillUsed(const MediaFolderUsage &count, const QUrl &folder)
{
    // The video count sets both the noun and the verb: 1 and 3 give "1 video still uses 3 files",
    // 2 and 1 give "2 videos still use 1 file". The folder's name is filled in last, so a name
    // that happens to contain "%1" is not taken for another place to fill.
    return QStringLiteral("%1 video%2 still use%3 %4 file%5 from %6. Pass --consolidate to copy them into "
                          "the videos first, or --force to remove anyway.")
        .arg(count.videos)
        .arg(count.videos == 1 ? QString() : QStringLiteral("s"))
        .arg(count.videos == 1 ? QStringLiteral("s") : QString())
        .arg(count.files)
        .arg(count.files == 1 ? QString() : QStringLiteral("s"))
        .arg(QFileInfo(standardizedPath(folder)).fileName());
}

// Whether the folder may go: unused, consolidated first, or forced.
QCoro::Task<Result<void>> releaseFolder(AppState &state, const ToolArgs &args, const QUrl &folder)
{
    // Takes args and folder by reference although it is a coroutine. That works because
    // removeFolder awaits it at once and keeps both alive meanwhile; a caller that stored the task
    // for later would have to keep them alive itself.
    const MediaFolderUsage count = usage(state, folder);
    // A folder no video uses may go whatever the flags say, so they are not even read.
    if (count.videos < 1)
        co_return Result<void> {};
    // Looked at before force, so with both flags the files are copied first, and a failed copy
    // stops the removal in spite of force.
    if (args.flag(QStringLiteral("consolidate")).value_or(false))
        co_return co_await consolidate(state, folder);
    if (!args.flag(QStringLiteral("force")).value_or(false))
        co_return Error {stillUsed(count, folder)};
    co_return Result<void> {};
}

// Takes args and path by value, since both must last through the waits below.
QCoro::Task<Result<void>> removeFolder(AppState &state, ToolArgs args, QString path)
{
    CO_TRY_LET(const QUrl folder, args.resolve(path));
    const QList<QUrl> listed = workspaceState(state).mediaFolders();
    // Both sides go through standardizedPath, so a folder matches even when it is spelled
    // differently from the listed one, as long as the two standardize alike. The check comes
    // before releaseFolder so that no files are copied for a folder that isn't on the list.
    if (std::none_of(listed.begin(), listed.end(),
                     [&](const QUrl &known) { return standardizedPath(known) == standardizedPath(folder); }))
        co_return Error {localPath(folder) + QStringLiteral(" is not a media folder.")};
    // A refusal or a failed consolidation returns here and leaves the folder listed, so videos
    // don't lose a folder they still depend on.
    CO_TRY(co_await releaseFolder(state, args, folder));
    co_return removeMediaFolder(state, folder);
}

QCoro::Task<Result<ToolResult>> mediaFolders(AppState &state, ToolArgs args)
{
    // Needed even for a bare listing, since the folders belong to a workspace.
    if (!workspaceState(state).workspaceURL())
        co_return noWorkspace();
    // When one call gives both, the adding comes first. If it fails, nothing is removed; if the
    // removal then fails, the added folder stays.
    if (const std::optional<QString> add = args.string(QStringLiteral("add")))
        CO_TRY(addFolder(state, args, *add));
    if (const std::optional<QString> remove = args.string(QStringLiteral("remove")))
        CO_TRY(co_await removeFolder(state, args, *remove));
    // Read from the state after both changes, so the list is the one now in force, and a call with
    // no options just lists.
    JSONValue::Array entries;
    for (const QUrl &folder : workspaceState(state).mediaFolders())
        entries.append(folderEntry(folder));
    co_return ToolResult::json(entries);
}

} // namespace

namespace WorkspaceTools {

// No argument is required, which is what makes a bare call show the current workspace. The closure
// refers to state, so that must outlive the tool.
Tool workspaceTool(AppState &state)
{
    return Tool::leavingProject(Tool::immediate(
        QStringLiteral("workspace"),
        QStringLiteral("Show the workspace folder, or set one up at a path (projects/, settings/, cache/, "
                       "the generated guide, a starter CLAUDE.md, the permission rule) and switch to it. "
                       "The app refreshes it on every launch."),
        {{QStringLiteral("path"),
          ToolSchema::string(QStringLiteral("Folder to use as the workspace (created if missing). "
                                            "Omit to show the current one."))},
         {QStringLiteral("about"),
          ToolSchema::string(
              QStringLiteral("What gets made here, in a sentence. Sets the canvas new videos start with "
                             "and goes into the workspace's CLAUDE.md."))}},
        {}, [&state](const ToolArgs &args) { return workspace(state, args); }, {QStringLiteral("path")}));
}

// Written out field by field because consolidating has to be awaited, so run returns a task. The
// consolidate and force flags are read only while removing a folder that is in use; in other calls
// they have no effect.
Tool mediaFoldersTool(AppState &state)
{
    Tool tool {
        QStringLiteral("media_folders"),
        QStringLiteral("The workspace's media folders: files in them are used in place; files imported from "
                       "anywhere else are copied into the project's media/ folder. --add or --remove a "
                       "folder, or list them. A folder that is a Tessaline library is marked (library: "
                       "true, with its guide's path); adding a library's originals/ folder adds the "
                       "library. Removing a folder that videos still use is refused unless --consolidate "
                       "copies those files into the videos first, or --force leaves the references as "
                       "they are."),
        {{QStringLiteral("add"), ToolSchema::string(QStringLiteral("Folder to use in place from now on."))},
         {QStringLiteral("remove"), ToolSchema::string(QStringLiteral("Folder to stop using in place."))},
         {QStringLiteral("consolidate"),
          ToolSchema::flag(
              QStringLiteral("With --remove: copy the files videos use from it into those videos first."))},
         {QStringLiteral("force"),
          ToolSchema::flag(QStringLiteral("With --remove: remove even though videos still use it."))}},
        {},
        {},
        {}};
    // The arguments are moved into the coroutine's own parameter, so the task doesn't depend on
    // this lambda or its caller once it has started.
    tool.run = [&state](ToolArgs args) { return mediaFolders(state, std::move(args)); };
    tool.changesProject = false;
    return tool;
}

} // namespace WorkspaceTools
