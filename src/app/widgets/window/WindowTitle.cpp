/*
 * Composes title and subtitle afresh from the document state on each call; nothing is cached or
 * watched here, so the caller must ask again after a change.
 */
#include "app/widgets/window/WindowTitle.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "model/workspace/WorkspacePaths.h"

QString windowSubtitle(const AppState &state)
{
    const bool dirty = documentState(state).isDirty();
    const auto &url = documentState(state).projectURL();
    // A project without a URL falls through to the "Edited" or empty case below.
    if (url && Workspace::isProjectDocument(*url))
        return dirty ? QStringLiteral("Saving…") : QStringLiteral("In workspace");
    return dirty ? QStringLiteral("Edited") : QString();
}

QString windowTitle(const AppState &state)
{
    const QString subtitle = windowSubtitle(state);
    const QString title
        = subtitle.isEmpty() ? projectName(state) : projectName(state) + QStringLiteral(" — ") + subtitle;
    // Qt reads "[*]" in a title as the modified mark; doubled, it shows as written.
    return QString(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
