#pragma once

// The editor's calls up the layers. The editor never includes a library above it; where start-up
// or a project file command must reach one (the launch switches, the workspace, the voiceover), it calls a
// slot of this table, which the program fills once (wireProgram() in src/app) before the first editor state
// exists. The workspace's guide reaches the command line's tool catalogue, a layer above it, the same way. A
// slot left empty does what the editor did before that library existed: the launch switches are not read, no
// workspace is reattached or attached, an export leaves the workspace unread and shows no one-time hint, the
// workspace project seams report that nothing was saved, copied, created, imported, renamed or watched
// (WorkspaceProjectSeams.h), a reset leaves the voiceover alone, imported media is used where it lies, and
// the guide lists no commands. The state's media (its preview, importer and style stores) lie above the
// editor too and reach it through the media slots (MediaSeams.h), which their library fills
// (wireMedia() in src/media); while those are empty a state has no preview and imports nothing.
//
// Threads: filled on the main thread before any state exists and only read afterwards; every slot
// is called on the main thread with the state it is about.

#include "LocalFile.h"
#include "model/MediaAsset.h"
#include "model/Result.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

class AppState;

struct EditorHooks
{
    // Start-up: reads the launch switches once and starts the work of each one that is set.
    std::function<void(AppState &)> handleLaunchEnvironment;
    // Start-up of a run a person started: reopens the remembered workspace.
    std::function<void(AppState &)> attachWorkspaceAtLaunch;
    // Start-up: runs work that the program's first window does not need (the black filler, whose
    // probe loads FFmpeg, and the style fonts) once that window has been shown; work still waiting
    // when the program ends is dropped. Empty: the work runs at once.
    std::function<void(std::function<void()>)> afterFirstWindow;
    // The attached workspace as the project file commands and the export read it: its folder,
    // its media folders, its New Video sheet, and whether a one-time hint was shown there.
    std::function<std::optional<QUrl>(const AppState &)> attachedWorkspace;
    std::function<QList<QUrl>(const AppState &)> workspaceMediaFolders;
    std::function<void(AppState &)> showNewVideoSheet;
    std::function<bool(const AppState &, const QString &)> hintSeen;
    // After an export: re-reads the attached workspace, and records a one-time hint as shown.
    std::function<void(AppState &)> refreshWorkspace;
    std::function<void(AppState &, const QString &)> markSeen;
    // The workspace project seams; their contracts are those of WorkspaceProjectSeams.h.
    std::function<Result<bool>(AppState &)> saveWorkspaceProject;
    std::function<Result<bool>(AppState &, const QUrl &)> exportProjectCopy;
    std::function<QCoro::Task<Result<std::optional<QUrl>>>(AppState &, QString)> createProject;
    std::function<QCoro::Task<std::optional<QUrl>>(AppState &, QUrl)> importProjectFile;
    std::function<Result<void>(AppState &, const QString &)> renameCurrentProject;
    std::function<void(AppState &)> startProjectWatcher;
    std::function<void(AppState &)> stopProjectWatcher;
    // A project reset: ends the voiceover's count-in and take (recording/RecordingCommands.h).
    std::function<void(AppState &)> endRecording;
    // Every import road: the file to import in place of the given one (media/ImportCommands.h).
    std::function<QCoro::Task<Result<LocalFile>>(AppState &, QUrl)> localize;
    // The workspace guide's commands section: the help of every tool of a catalogue built over the
    // state, separated by blank lines. Empty: the guide has no commands to list.
    std::function<QString(AppState &)> toolCommandsHelp;
    // The media slots; their contracts are those of MediaSeams.h.
    std::function<void(AppState &)> startMedia;
    std::function<void(AppState &, std::optional<double>)> rebuildPreview;
    std::function<void(AppState &)> refreshLiveAudio;
    std::function<void(AppState &)> refreshLivePicture;
    std::function<double(const AppState &)> playheadTime;
    std::function<void(AppState &, double)> movePlayhead;
    std::function<void(AppState &)> stopPlayback;
    std::function<Result<MediaAsset>(const QUrl &, const QUuid &)> namedAsset;
    std::function<QCoro::Task<Result<MediaAsset>>(AppState &, QUrl, QUuid)> importAsset;
    std::function<void(AppState &)> syncStyles;
};

// The process's one table.
EditorHooks &editorHooks();
