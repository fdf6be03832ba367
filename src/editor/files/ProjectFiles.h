#pragma once

// The project file commands: new, open, save and save as, the unsaved-changes question and the
// single-file document writer. A project is untitled (no projectURL), a workspace project (a
// project.json that saves itself through the workspace) or a single-file document.
//
// Replacing the project (reset, open) clears the undo history and the selection, raises
// projectSession and leaves it clean. openDocument reads, decodes and imports the whole document
// before anything changes, so a failed open returns why and leaves the project, its history and its
// location as they were; openProject, the window's open, shows the document while its media are
// imported (ProjectOpen.cpp). Edits and other opens may run meanwhile, and the last open to replace
// the project keeps it. Questions and panels go through the dialog service; the flows that ask
// (save, save as, the unsaved-changes question) are the window's and raise a refusal as its alert.
//
// Threads: main thread; the tasks resume there. A document is read and decoded on the document
// thread (platform/process/DocumentPool.h), so the windows stay live while a large one opens.

#include "model/Result.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class AppState;

inline constexpr const char *documentExtension = "vsl";

// "Untitled", the workspace project's folder name, or the document's file name without its
// extension.
QString projectName(const AppState &state);
// The folder of a workspace project's project.json; none for the other kinds.
std::optional<QUrl> projectFolder(const AppState &state);
// A new workspace project, or the untitled project once the open one may go; true when a new
// project is open, and its window then comes to the front.
QCoro::Task<bool> newProject(AppState &state);
// The welcome window's New Video sheet; without a workspace the same as newProject().
QCoro::Task<bool> newVideo(AppState &state);
// An empty untitled project, without asking; the recovery copy goes with the old one.
void resetToUntitled(AppState &state);
// True when the caller may throw the open project away: saved, clean, or "Don’t Save". A gesture
// under way is settled first (DocumentState::settleLiveEdit), so a close is a step's boundary.
QCoro::Task<bool> confirmDiscardingChanges(AppState &state);
// The same, with the refusal of a workspace project with changes that could not be saved returned
// instead of raised as the window's alert, for callers that say themselves why they stopped.
QCoro::Task<Result<bool>> discardingChanges(AppState &state);
// The open panel; the project it opens comes to the front in its window.
QCoro::Task<> openProjectPanel(AppState &state);
// Reads the document, then makes it the open project at once, with each file's media as its name
// tells it until the imports end; `then` runs once the document is open that way, and a refusal is
// raised as the window's alert. A file that fails its import gives the earlier project back; a
// document naming a file that is not there opens only once every import succeeded, as
// openDocument does.
void openProject(AppState &state, const QUrl &url, std::function<void()> then = {});
// The open itself, for callers that wait for it: ok when the document replaced the project.
// heldOnOpeningNote() then says what reading it brought within range.
QCoro::Task<Result<void>> openDocument(AppState &state, QUrl url);
// "Some values in <name> were out of range and were brought within it (clip framing, text
// lengths). Saving keeps them so.", for the open project's document; none when it needed nothing.
// The window's open raises it as the alert once the document shows.
std::optional<QString> heldOnOpeningNote(const AppState &state);
QCoro::Task<bool> saveProject(AppState &state);
// The save panel, then a single-file document (for a workspace project, a copy of it); a place
// inside a media folder is refused (SaveLocations.h).
QCoro::Task<bool> saveProjectAs(AppState &state);
// Settles a gesture under way, writes the project as a single-file document with absolute media
// paths and adopts `url`; a failure says why and changes nothing else.
Result<void> write(AppState &state, const QUrl &url);
// Writes the project, its styles synced first, as a single-file document with absolute media paths
// at `url`; changes nothing else in the editor. Fails with the writer's sentence, or "Could not
// write <file name>: <system's reason>."
Result<void> writeCopy(AppState &state, const QUrl &url);
// Enters the document in the recent documents and "lastProjectPath", unless testing.
void noteOpened(AppState &state, const QUrl &url);
// The recent documents follow a document, or a folder of them, that moved to `to`; without `to`
// (moved to the trash) its entries go.
void noteMoved(AppState &state, const QUrl &from, const std::optional<QUrl> &to);
