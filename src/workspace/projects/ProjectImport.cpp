/*
 * Copies a project document into a new project folder of the attached workspace and opens the
 * copy. importFile gets the folder path from newProjectFolder, then hands plain strings to
 * copyDocument on the document thread, so the worker never touches the editor state. Back on the
 * main thread it raises a failure as an alert, or refreshes the list and starts the opening.
 */
#include "workspace/projects/ProjectImport.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "model/Try.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/process/DocumentPool.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/projects/ProjectFolders.h"
#include "workspace/state/WorkspaceState.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

namespace {

Result<QByteArray> readDocument(const QString &path)
{
    // The read is tried first and the path is examined only after it failed, to choose the
    // message: a folder gives "It is not a file.", while a regular file that yields no bytes falls
    // through to the last one.
    if (std::optional<QByteArray> bytes = RegularFile::read(path, ProjectDocument::maxBytes))
        return std::move(*bytes);
    const QFileInfo file(path);
    if (!file.exists())
        return Error {QStringLiteral("The file is not there.")};
    if (!file.isFile())
        return Error {QStringLiteral("It is not a file.")};
    return Error {QStringLiteral("The file cannot be read.")};
}

// Reads, decodes and writes the document into the new folder; on the document thread.
Result<void> copyDocument(const QString &source, const QString &folder, const QString &target)
{
    // Each step returns its error at once, so makeFolder is reached only with a decoded document
    // in hand.
    TRY_LET(const QByteArray bytes, readDocument(source));
    TRY_LET(const ProjectDocument document, ProjectDocument::read(bytes));
    if (Result<void> made = Workspace::makeFolder(folder); !made)
        return made;
    const Result<QByteArray> encoded = document.data();
    return encoded ? AtomicFile::write(target, *encoded) : Result<void>(encoded.error());
}

} // namespace

namespace WorkspaceProject {

QCoro::Task<std::optional<QUrl>> importFile(AppState &state, QUrl url)
{
    // Checked before newProjectFolder, so nobody is asked about unsaved changes for an import that
    // has nowhere to go.
    if (!workspaceState(state).workspaceURL())
        co_return std::nullopt;
    const QString source = localPath(url);
    // Only the last suffix is dropped: "Trip.final.vsl" proposes the name "Trip.final".
    const Result<std::optional<QString>> named
        = co_await newProjectFolder(state, QFileInfo(source).completeBaseName());
    if (!named) {
        showRefusal(state, named.error());
        co_return std::nullopt;
    }
    const std::optional<QString> folder = *named;
    // No folder without an error means the question was cancelled or the workspace or state went,
    // so no alert is raised.
    if (!folder)
        co_return std::nullopt;
    const QString target = QDir(*folder).filePath(QStringLiteral("project.json"));
    const StatePointer self(&state);
    // The future is named: GCC 12 destroys temporaries of an awaited expression twice.
    QFuture<Result<void>> copying
        = QtConcurrent::run(&documentPool(), &copyDocument, source, *folder, target);
    const Result<void> copied = co_await copying;
    // The copy is not cancelled when the state goes: a finished one stays in the workspace,
    // unopened.
    if (!self)
        co_return std::nullopt;
    if (!copied) {
        showRefusal(state,
                    Error {QStringLiteral("Could not import %1: %2")
                               .arg(QFileInfo(source).fileName(), copied.error().message)});
        co_return std::nullopt;
    }
    refreshWorkspace(state);
    // The opening is not awaited here, so its callback may run after the state is gone and holds a
    // StatePointer instead of a reference.
    openProject(state, QUrl::fromLocalFile(target), [editor = StatePointer(&state)] {
        if (editor)
            bringUpProjectWindow(*editor);
    });
    co_return QUrl::fromLocalFile(target);
}

} // namespace WorkspaceProject
