// A workspace project's project.json changed on disk, read back as the project watcher reads it
// (WorkspaceProject::reloadFromDisk) into an editor state that has the project "Trip" open and
// unsaved edits. A file that does not decode is reported with the one sentence and leaves the
// project, its history and its dirty flag alone. One that decodes becomes the project once its
// media is imported (files that cannot be are left out with their clips), as one undoable step
// when that changed it, and leaves the project clean.
#include "FuzzTarget.h"
#include "ReloadSession.h"
#include "editor/state/AppState.h"
#include "editor/state/ProjectFileState.h"
#include "model/project/ProjectDocument.h"
#include "platform/UndoManager.h"
#include "workspace/projects/ProjectReload.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

const QString kInvalid
    = QStringLiteral("Trip's project.json on disk is not a valid project; the app keeps its own copy.");

struct OpenProject
{
    QTemporaryDir scratch;
    QString document = scratch.filePath(QStringLiteral("projects/Trip/project.json"));
    ReloadSession session;
    AppState &state = session.state();

    OpenProject()
    {
        QDir().mkpath(QFileInfo(document).path());
        state.projectURL.set(QUrl::fromLocalFile(document));
    }
};

// Runs the event loop until the read-back finished, or for at most 30 s: a niced fuzzer may wait
// seconds for a core, and libFuzzer's own limit (60 s) names a hang. The file is read on the
// document thread, so even its refusal comes from the loop.
bool readBack(const std::function<bool()> &finished)
{
    QTimer wake;
    wake.start(50);
    const QDeadlineTimer deadline(30000);
    while (!finished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return finished();
}

std::optional<QString> brokenProject(const Project &project)
{
    for (const Track &track : project.tracks) {
        for (const Clip &clip : track.clips) {
            if (!clip.placeholderName && !clip.text && !project.assets.contains(clip.assetID))
                return QStringLiteral("a clip of media that was left out stayed");
        }
    }
    return std::nullopt;
}

// Made on the first input and kept for the next ones; `finishProjectReload` ends it.
OpenProject *openProject = nullptr;

} // namespace

std::optional<QString> fuzz::projectReload(const QByteArray &input)
{
    if (!openProject)
        openProject = new OpenProject;
    AppState &state = openProject->state;
    state.undoManager().removeAllActions();
    state.errorMessage.set(std::nullopt);
    state.isDirty.set(true);
    projectFileState(state).lastWrittenProject.reset();
    const Project before = state.project();
    if (!putInput(openProject->document, input))
        return QStringLiteral("project.json could not be written for the test");

    WorkspaceProject::reloadFromDisk(state);
    if (!ProjectDocument::read(input)) {
        if (!readBack([&] { return state.errorMessage().has_value(); }) || state.errorMessage() != kInvalid)
            return QStringLiteral("an invalid file was not reported with its sentence");
        if (!(state.project() == before) || !state.isDirty() || state.undoManager().canUndo())
            return QStringLiteral("an invalid file changed the project, its history or its dirty flag");
        return std::nullopt;
    }
    // A read-back leaves the project clean; a document the state already holds (the same input
    // twice) finishes without an undo step.
    if (!readBack([&] { return !state.isDirty(); }))
        return QStringLiteral("a valid file was not read back within 30 s");
    if (!(state.project() == before) && !state.undoManager().canUndo())
        return QStringLiteral("a read-back changed the project without an undo step");
    return brokenProject(state.project());
}

// The editor state's destructor waits for its player's compositor threads.
void fuzz::finishProjectReload()
{
    delete std::exchange(openProject, nullptr);
}
