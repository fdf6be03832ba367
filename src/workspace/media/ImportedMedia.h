#pragma once

// The one step every import road takes before it opens a file: in a workspace project, a file
// from outside the workspace folder and its media folders is copied into the project's media/
// folder and the copy is imported instead; everywhere else the file is used where it lies.
//
// The imports reach this through the localize() seam (media/ImportCommands.h), filled by the
// program's wiring. It changes no editor state and records no undo step; an undo of the import
// leaves the copy in media/. It says whether it made the copy: an import the importer then refuses
// removes a copy made for it (media/ImportMediaCommand.h), never one that was there before.
//
// Threads: decided on the main thread from the workspace, media folders and project folder as
// they are when called; the copy runs on the copy pool while the caller waits, so the editor
// keeps running through a large copy.
//
// Failure: the copy's error, unchanged; the caller reports it and does not import the file.

#include "editor/ports/LocalFile.h"
#include "model/Result.h"

#include <QCoroTask>
#include <QUrl>

class AppState;

// The file to import in place of `file`: the file itself, or its copy in the open project.
QCoro::Task<Result<LocalFile>> localizeImport(AppState &state, QUrl file);

// Stages `file` into `project` on the copy pool and waits for it without blocking the loop.
QCoro::Task<Result<LocalFile>> stageInBackground(QUrl file, QUrl project);
