/*
 * Compares the open document's file on disk with the stamp kept in the state, so that a save can
 * stop before it replaces a change made elsewhere. One test serves two callers: a refusal for a
 * writer that cannot ask, and an alert that waits for an answer. A yes takes a fresh stamp, and
 * the refusal check that write() makes afterwards then lets the save through.
 */
#include "editor/files/ChangedDocument.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/ProjectFileState.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/FileStamp.h"
#include "platform/files/SameFile.h"

namespace {

// True when `url` names the open document's file and that file is no longer as this editor left
// it; a file that is gone is not: saving brings it back and drops nothing.
bool changedSince(const AppState &state, const QUrl &url)
{
    const std::optional<QUrl> &opened = documentState(state).projectURL();
    const std::optional<FileStamp> &known = projectFileState(state).diskStamp;
    // With no stamp there is nothing to compare, and a save to another file cannot drop this one's
    // changes, so both count as unchanged.
    if (!known || !opened || !opened->isLocalFile() || !url.isLocalFile()
        || !sameFile(localPath(*opened), localPath(url)))
        return false;
    const std::optional<FileStamp> now = FileStamp::of(localPath(url));
    return now && *now != *known;
}

} // namespace

std::optional<Error> changedFileRefusal(const AppState &state, const QUrl &url)
{
    if (!changedSince(state, url))
        return std::nullopt;
    return Error {QStringLiteral("%1 changed on disk since this editor opened or saved it; saving over it "
                                 "would drop those changes. Save a copy under another name, or confirm the "
                                 "save in the window.")
                      .arg(projectName(state))};
}

QCoro::Task<bool> confirmSavingOverChanged(AppState &state)
{
    const std::optional<QUrl> opened = documentState(state).projectURL();
    if (!opened || !changedSince(state, *opened))
        co_return true;
    AlertRequest question;
    question.title = QStringLiteral("“%1” changed on disk since you opened it.").arg(projectName(state));
    question.message = QStringLiteral("Saving replaces the file and drops the changes made to it elsewhere.");
    question.buttons = {QStringLiteral("Save Anyway"), QStringLiteral("Cancel")};
    question.cancelButton = 1;
    const int answer = co_await editorServices(state).dialogs().alert(question);
    // The answer is a button's index: only 0, Save Anyway, goes on.
    if (answer != 0)
        co_return false;
    // The new stamp stands for the version the person agreed to replace. With the old one,
    // changedFileRefusal() would refuse the save just confirmed.
    noteFileStamp(state);
    co_return true;
}

void noteFileStamp(AppState &state)
{
    const std::optional<QUrl> &opened = documentState(state).projectURL();
    // An untitled or non-local project clears the stamp, which makes changedSince() answer false.
    projectFileState(state).diskStamp
        = opened && opened->isLocalFile() ? FileStamp::of(localPath(*opened)) : std::nullopt;
}
