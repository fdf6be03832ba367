/*
 * Holds the rules for renaming the current video from a typed draft. canRename() decides, and
 * rename() asks it again before it acts, so both work from the same trimmed name.
 */
#include "workspace/windows/VideoSheetRules.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "model/workspace/WorkspacePaths.h"
#include "workspace/projects/ProjectRenaming.h"

namespace VideoSheet {

bool isWorkspaceProject(const std::optional<QUrl> &projectURL)
{
    return projectURL && Workspace::isProjectDocument(*projectURL);
}

// Strips only spaces and tabs, so a line break stays. For " My film " the ends stop at 1 and 8,
// giving the 7 characters between; an all-blank draft gives an empty string.
QString trimmedDraft(const QString &draft)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype first = 0;
    qsizetype last = draft.size();
    while (first < last && blank(draft.at(first)))
        ++first;
    while (last > first && blank(draft.at(last - 1)))
        --last;
    return draft.sliced(first, last - first);
}

bool canRename(bool workspaceProject, const QString &draft, const QString &currentName)
{
    const QString trimmed = trimmedDraft(draft);
    return workspaceProject && !trimmed.isEmpty() && trimmed != currentName;
}

QString nameNote(bool workspaceProject)
{
    return workspaceProject ? QStringLiteral("Renaming moves the video's folder in the workspace.")
                            : QStringLiteral("Save the project into a workspace to name it here.");
}

Result<void> rename(AppState &state, const QString &draft)
{
    // A blank or unchanged name, or a project outside a workspace, counts as success with nothing
    // done.
    if (!canRename(isWorkspaceProject(documentState(state).projectURL()), draft, projectName(state)))
        return {};
    return WorkspaceProject::renameCurrent(state, trimmedDraft(draft));
}

} // namespace VideoSheet
