#pragma once

// Importing a template file: into a new project of the attached workspace, which then keeps the
// template as its template.json, or into the open project. Either way the template lands as one
// undo step, "Import Template"; a new project is saved at once, the open one is left to autosave.
//
// Invariants: every check (the file, its JSON, its values) comes before a project is made or
// touched, so a refused import leaves the project, its history and the workspace as they were, and
// a project is never half applied.
//
// Threads: main thread; the import waits for the unsaved-changes question of a new project and the
// panel waits for its answer, both resuming there.
//
// Failure: the refusal says why (TemplateFile::read's sentences, or what making or saving the
// project reported); a cancelled question gives none. The panel raises a refusal as the alert.

#include "Template.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

class AppState;

// Where an imported template goes.
enum class TemplateTarget { newProject, openProject };

struct ImportedTemplate
{
    // The open project's location afterwards: the new project's project.json, or the open
    // project's own, none for a project never saved.
    std::optional<QUrl> document;
    Template::Summary summary;

    bool operator==(const ImportedTemplate &) const = default;
};

// A new project is named `name` when given (even empty, which the name rule makes "Untitled"),
// else after the template, else after the file without its extension.
QCoro::Task<Result<std::optional<ImportedTemplate>>>
importTemplate(AppState &state, QUrl file, std::optional<QString> name, TemplateTarget target);

namespace TemplateImport {

// The open panel for one JSON file: with a workspace the file starts a new project, without one it
// joins the open project. Cancel does nothing. The menu's "Import Template…" command.
QCoro::Task<> panel(AppState &state);

} // namespace TemplateImport
