/*
 * Brings a template file into a new or the open project, with a panel in front of it.
 * importTemplate() reads the file, makes a project if the target asks for one, applies the plan to
 * a copy and commits that copy as one edit. Results come in three kinds: an imported template, an
 * empty optional when nothing was imported, or an error. Both coroutines must check that the state
 * still exists after waiting.
 */
#include "TemplateImport.h"

#include "TemplateFile.h"
#include "editor/files/ProjectFiles.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "media/StyleStores.h"
#include "model/Try.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/dialogs/DialogService.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QCoro::Task<Result<std::optional<ImportedTemplate>>>
importTemplate(AppState &state, QUrl file, std::optional<QString> name, TemplateTarget target)
{
    // Read before createProject(), so a file that cannot be read makes no project.
    CO_TRY_LET(const Template plan, TemplateFile::read(file));
    if (target == TemplateTarget::newProject) {
        const StatePointer self(&state);
        // The complete base name drops the last extension alone: "reel.v2.json" gives "reel.v2".
        const QString projectName
            = name.value_or(plan.name.value_or(QFileInfo(localPath(file)).completeBaseName()));
        CO_TRY_LET(const std::optional<QUrl> created,
                   co_await state.ports().workspace.createProject(state, projectName));
        // No project was made, or the state went away during the wait; this is a success without a
        // value, so it carries no refusal text.
        if (!created || !self)
            co_return std::optional<ImportedTemplate>();
    }
    // Taken after the wait, so it is the new project's document when one was made.
    Project next = documentState(state).project();
    const Template::Summary summary = plan.apply(next, textStyles(state));
    documentState(state).commitEdit(next, u"Import Template"_s);
    if (target == TemplateTarget::newProject && projectFolder(state)) {
        TemplateFile::keep(state, plan);
        CO_TRY(state.ports().workspace.saveProject(state));
    }
    co_return std::optional(ImportedTemplate {documentState(state).projectURL(), summary});
}

namespace TemplateImport {

QCoro::Task<> panel(AppState &state)
{
    OpenPanelRequest request;
    request.message = state.ports().workspace.attachedWorkspace(state)
        ? u"Start a project from a template file."_s
        : u"Add the template's placeholders and texts to the open project."_s;
    request.extensions = {u"json"_s};
    const StatePointer self(&state);
    const QStringList chosen = co_await editorServices(state).dialogs().chooseFiles(request);
    if (!self || chosen.isEmpty())
        co_return;
    // The workspace is read again: it may have been closed while the panel was open.
    const TemplateTarget target = state.ports().workspace.attachedWorkspace(state)
        ? TemplateTarget::newProject
        : TemplateTarget::openProject;
    const Result<std::optional<ImportedTemplate>> imported
        = co_await importTemplate(state, QUrl::fromLocalFile(chosen.first()), std::nullopt, target);
    // The import may have waited too, so the state is checked again before the alert uses it.
    if (self)
        showRefusal(state, imported);
}

} // namespace TemplateImport
