#pragma once

// The editor's calls up the layers, as three named interfaces. The editor never includes a library
// above it; where its commands, start-up or a project file command must reach one, it calls the
// port the state was made with (AppState(const EditorPorts &)):
// - MediaPort: the state's media (the preview, the importer, the style stores), in src/media;
//   the editor calls it as state.ports().media.rebuildPreview(state), ...;
// - WorkspacePort: the attached workspace, its projects and where imports land, in src/workspace;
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

#include "editor/files/LocalFile.h"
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

// The attached workspace as the project file commands, the export and the imports reach it; the
// project calls' contracts are those of WorkspaceProjectSeams.h.
class WorkspacePort
{
public:
    virtual ~WorkspacePort() = default;

    virtual std::optional<QUrl> attachedWorkspace(const AppState &state) = 0;
    virtual QList<QUrl> mediaFolders(const AppState &state) = 0;
    virtual void showNewVideoSheet(AppState &state) = 0;
    // Whether the workspace has shown the one-time hint; true without one.
    virtual bool hintSeen(const AppState &state, const QString &hint) = 0;
    // After an export: re-reads the attached workspace, and records a one-time hint as shown.
    virtual void refresh(AppState &state) = 0;
    virtual void markSeen(AppState &state, const QString &hint) = 0;
    virtual Result<bool> saveProject(AppState &state) = 0;
    virtual Result<bool> exportProjectCopy(AppState &state, const QUrl &url) = 0;
    virtual QCoro::Task<Result<std::optional<QUrl>>> createProject(AppState &state, QString name) = 0;
    virtual QCoro::Task<std::optional<QUrl>> importProjectFile(AppState &state, QUrl url) = 0;
    virtual Result<void> renameCurrentProject(AppState &state, const QString &name) = 0;
    virtual void startProjectWatcher(AppState &state) = 0;
    virtual void stopProjectWatcher(AppState &state) = 0;
    // Every import road: the file to import in place of the given one (media/ImportCommands.h).
    virtual QCoro::Task<Result<LocalFile>> localize(AppState &state, QUrl file) = 0;
};

// What only the whole program knows.
class ProgramPort
{
public:
    virtual ~ProgramPort() = default;

    // Start-up: reads the launch switches once and starts the work of each one that is set.
    virtual void handleLaunchEnvironment(AppState &state) = 0;
    // Start-up of a run a person started: reopens the remembered workspace.
    virtual void attachWorkspaceAtLaunch(AppState &state) = 0;
    // Runs `work` once the program's first window has shown (the black filler, whose probe loads
    // FFmpeg, and the style fonts wait so); work still waiting when the program ends is dropped.
    virtual void afterFirstWindow(std::function<void()> work) = 0;
    // A project reset: ends the voiceover's count-in and take (recording/RecordingCommands.h).
    virtual void endRecording(AppState &state) = 0;
    // The workspace guide's commands section: the help of every tool of a catalogue built over the
    // state, separated by blank lines.
    virtual QString toolCommandsHelp(AppState &state) = 0;
};

// The editor alone: what the workspace and program ports do while no library above fills them
// (see above); the media's is MediaPort's own.
class NoWorkspace : public WorkspacePort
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

class NoProgram : public ProgramPort
{
public:
    void handleLaunchEnvironment(AppState &state) override;
    void attachWorkspaceAtLaunch(AppState &state) override;
    void afterFirstWindow(std::function<void()> work) override;
    void endRecording(AppState &state) override;
    QString toolCommandsHelp(AppState &state) override;
};

// The ports one state is made with.
struct EditorPorts
{
    MediaPort &media;
    WorkspacePort &workspace;
    ProgramPort &program;

    // The "none" ports (a plain MediaPort is the "none" media); they keep nothing, so every state
    // may share them.
    static EditorPorts none();
};
