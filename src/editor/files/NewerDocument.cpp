/*
 * Keeps a mark on a project read from a newer format and holds back saves over that file while the
 * mark stands. Reading a document sets or clears the mark; a save then meets either a refusal or a
 * question. A yes clears the mark, so the question has to come before the write that checks for
 * the refusal.
 */
#include "editor/files/NewerDocument.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/ProjectFileState.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/SameFile.h"

namespace {

// A save names the newer file however its path is written: "./", "//", "a/../" or a linked folder.
bool namesOneFile(const QUrl &opened, const QUrl &target)
{
    if (opened.isLocalFile() && target.isLocalFile())
        return sameFile(localPath(opened), localPath(target));
    // sameFile() needs two local paths; other URLs have to match exactly.
    return opened == target;
}

} // namespace

void noteDocumentVersion(AppState &state, int version)
{
    // If this editor writes format N, a file of format N + 1 sets the mark, while N or N - 1
    // clears one left by an earlier document.
    projectFileState(state).newerFileVersion
        = version > ProjectDocument::currentVersion ? std::optional<int>(version) : std::nullopt;
}

std::optional<Error> newerFileRefusal(const AppState &state, const QUrl &url)
{
    const std::optional<QUrl> opened = documentState(state).projectURL();
    // All three must hold: a marked project, a file it came from, and a target that is that file.
    // A copy saved elsewhere passes.
    if (!projectFileState(state).newerFileVersion || !opened || !namesOneFile(*opened, url))
        return std::nullopt;
    return Error {
        QStringLiteral("%1 was saved by a newer version of Vistrel (format %2); saving over it with this "
                       "version would drop what only that version knows. Save a copy under another "
                       "name, or confirm the save in the window.")
            .arg(projectName(state))
            .arg(*projectFileState(state).newerFileVersion)};
}

QCoro::Task<bool> confirmSavingOverNewer(AppState &state)
{
    // No target is compared here, since the question concerns the open file itself.
    if (!projectFileState(state).newerFileVersion || !documentState(state).projectURL())
        co_return true;
    AlertRequest question;
    question.title = QStringLiteral("“") + projectName(state)
        + QStringLiteral("” was saved by a newer version of Vistrel.");
    question.message = QStringLiteral("Saving it with this version replaces the file and drops what only the "
                                      "newer version knows.");
    question.buttons = {QStringLiteral("Save Anyway"), QStringLiteral("Cancel")};
    question.cancelButton = 1;
    const int answer = co_await editorServices(state).dialogs().alert(question);
    if (answer != 0)
        co_return false;
    // Clearing the mark lets newerFileRefusal() pass in the write that follows, and later saves of
    // this project do not ask again.
    projectFileState(state).newerFileVersion.reset();
    co_return true;
}
