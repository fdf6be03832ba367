#pragma once

// The editor's calls up the layers, as three named interfaces. The editor never includes a library
// above it; where its commands, start-up or a project file command must reach one, it calls the
// port the state was made with (AppState(const EditorPorts &)):
// - MediaPort: the state's media (the preview, the importer, the style stores), in src/media;
//   the editor calls it as state.ports().media.rebuildPreview(state), ...;
// - WorkspacePort: the attached workspace, its projects and where imports land, in src/workspace;
//   called as state.ports().workspace.saveProject(state), ...;
// - ProgramPort: what only the whole program knows (the launch switches, the first window, the
//   voiceover, the command-line tools), in src/app.
// The ports make no units: a state's owner makes those (StateUnits.h). The program's composition
// root (app/Session.h) makes the real ports and hands them to its state; a state that needs none
// of them gets the "none" ports (EditorPorts::none()), which do what the editor does alone: no
// preview or importer (nothing is built or shown, the playhead stays at 0, style copies stay as
// the tracks carry them, an import is refused), no workspace (nothing is saved, copied, created,
// imported, renamed or watched; an export leaves the workspace unread and shows no one-time hint;
// imported media is used where it lies), and no program (the launch switches are not read, no
// workspace is reattached, work meant for after the first window runs at once, a reset leaves
// the voiceover alone, the guide lists no commands).
//
// Ownership: the state keeps references; the ports outlive every state made with them.
// Threads: every call is made on the main thread with the state it is about.

#include "editor/ports/LocalFile.h"
#include "model/Result.h"
#include "model/project/MediaAsset.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

class AppState;

// The state's media. Its own answers are those of the editor alone, the "none" media: nothing is
// built or shown, the playhead stays at 0, style copies stay as the tracks carry them, and an
// import is refused. The media library's port (media/MediaServices.h) answers for real.
class MediaPort
{
public:
    virtual ~MediaPort() = default;

    // Builds the preview composition of the open project and loads it into the player; the
    // playhead goes to `seekTo` when given.
    virtual void rebuildPreview(AppState &state, std::optional<double> seekTo = std::nullopt);
    // Swaps the loaded item's audio mix for one of the open project, without a rebuild.
    virtual void refreshLiveAudio(AppState &state);
    // Swaps the loaded item's video composition for one of the open project and, while paused,
    // draws the frame again.
    virtual void refreshLivePicture(AppState &state);
    // The player's time, exact also while it plays.
    virtual double playheadTime(const AppState &state);
    // Moves the player and the shown playhead to `time`; playing goes on from there.
    virtual void movePlayhead(AppState &state, double time);
    // Ends a free run and pauses.
    virtual void stopPlayback(AppState &state);
    // What an import of `file` under `id` knows before opening it (its kind and display name by
    // the file's name, no duration), or the importer's refusal. Reads no contents.
    virtual Result<MediaAsset> namedAsset(const QUrl &file, const QUuid &id);
    // Imports `file` under `id` into the state's asset store; the asset, or the importer's refusal.
    virtual QCoro::Task<Result<MediaAsset>> importAsset(AppState &state, QUrl file, QUuid id);
    // Refreshes the subtitles tracks' style copies from the caption style store, as a plain
    // assignment: no step, not dirty.
    virtual void syncStyles(AppState &state);
};

// The attached workspace as the project file commands, the export and the imports reach it. Its
// own answers are those of the editor alone, the "none" workspace: nothing is saved, copied,
// created, imported, renamed or watched; an export leaves the workspace unread and shows no
// one-time hint; imported media is used where it lies. The workspace library's port
// (workspace/state/WorkspaceServices.h) answers for real.
class WorkspacePort
{
public:
    virtual ~WorkspacePort() = default;

    // The attached workspace's folder; none without one.
    virtual std::optional<QUrl> attachedWorkspace(const AppState &state);
    // The attached workspace's media folders; none without a workspace.
    virtual QList<QUrl> mediaFolders(const AppState &state);
    // Opens the attached workspace's New Video sheet.
    virtual void showNewVideoSheet(AppState &state);
    // Whether the attached workspace has shown the one-time hint (markSeen()); true without the
    // workspace, which is the only place the hints are shown.
    virtual bool hintSeen(const AppState &state, const QString &hint);
    // After an export: re-reads the attached workspace, and records a one-time hint as shown.
    virtual void refresh(AppState &state);
    virtual void markSeen(AppState &state, const QString &hint);
    // Saves the open workspace project at once, a gesture under way settled first (its changes are
    // written either way): true when saved, false when nothing was saved and nothing needs saying,
    // or the refusal saying why it could not be saved.
    virtual Result<bool> saveProject(AppState &state);
    // Writes the open workspace project as a single-file document at `url`: true when written,
    // false when nothing was written, or the refusal saying why.
    virtual Result<bool> exportProjectCopy(AppState &state, const QUrl &url);
    // A new project of the attached workspace, opened; its project.json, none when the question was
    // cancelled, or the refusal.
    virtual QCoro::Task<Result<std::optional<QUrl>>> createProject(AppState &state, QString name);
    // Copies a single-file document into the attached workspace as a project and opens it.
    virtual QCoro::Task<std::optional<QUrl>> importProjectFile(AppState &state, QUrl url);
    // Renames the open workspace project's folder to `name`; any other project keeps its name. A
    // refused rename says why.
    virtual Result<void> renameCurrentProject(AppState &state, const QString &name);
    // Watch and stop watching the open workspace project's file for changes made elsewhere.
    virtual void startProjectWatcher(AppState &state);
    virtual void stopProjectWatcher(AppState &state);
    // Every import road: the file to import in place of the given one (media/ImportCommands.h).
    virtual QCoro::Task<Result<LocalFile>> localize(AppState &state, QUrl file);
};

// "Set up a workspace folder first.": what asks for a workspace says so while none is attached.
Error noWorkspace();

// What only the whole program knows. Its own answers are those of the editor alone: the launch
// switches are not read, no workspace is reattached, work meant for after the first window runs at
// once, a reset leaves the voiceover alone, the guide lists no commands. The program's port
// (app/ProgramServices.h) answers for real.
class ProgramPort
{
public:
    virtual ~ProgramPort() = default;

    // Start-up: reads the launch switches once and starts the work of each one that is set.
    virtual void handleLaunchEnvironment(AppState &state);
    // Start-up of a run a person started: reopens the remembered workspace.
    virtual void attachWorkspaceAtLaunch(AppState &state);
    // Runs `work` once the program's first window has shown (the black filler, whose probe loads
    // FFmpeg, and the style fonts wait so); work still waiting when the program ends is dropped.
    virtual void afterFirstWindow(std::function<void()> work);
    // A project reset: ends the voiceover's count-in and take (recording/RecordingCommands.h).
    virtual void endRecording(AppState &state);
    // The workspace guide's commands section: the help of every tool of a catalogue built over the
    // state, separated by blank lines.
    virtual QString toolCommandsHelp(AppState &state);
};

// The ports one state is made with.
struct EditorPorts
{
    MediaPort &media;
    WorkspacePort &workspace;
    ProgramPort &program;

    // The "none" ports: a plain port of each kind; they keep nothing, so every state may share them.
    static EditorPorts none();
};
