#pragma once

// New projects of the attached workspace: a folder projects/<Name>/ holding a project.json, made,
// saved once, watched and opened, and a new video, which is such a project with a canvas and a
// brief set in one undo step. Names go through the name rule (ProjectNames.h) and take a number
// when a listed project has them in any case.
//
// Invariants: the open project goes only once the unsaved-changes question allows it and the
// folder exists; after that the editor holds the new project even when its first save fails.
//
// Threads: main thread; the tasks wait for the unsaved-changes question and resume there.
//
// Failure: without a workspace "Set up a workspace folder first."; a folder that cannot be made
// or a save that fails says why, and so does an open workspace project with changes that could not
// be saved first: "The project was not created: <its project.json> could not be saved first."
// and the save's sentence. A cancelled question returns none, without a refusal.

#include "model/Result.h"
#include "model/project/AspectPreset.h"
#include "templates/BuiltInStructure.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

class AppState;

namespace WorkspaceProject {

// A new, empty project of the workspace's canvas, saved, watched, remembered and shown in the
// project window; its project.json, none when the question was cancelled, or the refusal. The
// first project ever made records hadVideos in the marker. The editor's createProject seam.
QCoro::Task<Result<std::optional<QUrl>>> create(AppState &state, QString name);

} // namespace WorkspaceProject

// create() of the name (when it is only spaces the structure's title, else "Untitled"), then the
// canvas and the brief (trimmed; none when empty) as one undo step, saved. With a structure its
// template, named after the project and with the brief as its notes when there is one, is applied
// in that step ("New Video from Structure") and kept as template.json, and the first picture slot
// is selected; without one the step is "New Video".
QCoro::Task<Result<std::optional<QUrl>>>
createVideo(AppState &state, QString name, QString brief, AspectPreset canvas,
            std::optional<BuiltInStructure> structure = std::nullopt);
