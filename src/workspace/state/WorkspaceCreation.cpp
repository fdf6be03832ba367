/*
 * Turns a name, a parent folder and optional details into an attached workspace. The path is
 * checked for a person's files first, then the folder is made, set up and given its details, and
 * last it is handed to useWorkspace, which attaches and remembers it. Each step returns at its
 * first error, and createWorkspace passes on that error's message as the sentence to show.
 */
#include "workspace/state/WorkspaceCreation.h"

#include "editor/state/StateShell.h"
#include "model/json/EnumNames.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "workspace/assistant/StarterInstructions.h"
#include "workspace/folder/FolderListing.h"
#include "workspace/folder/ProjectNames.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/folder/WorkspaceMarker.h"
#include "workspace/projects/ProjectEntries.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Far more than a starter text; a bigger CLAUDE.md is the user's.
constexpr qint64 kMaxInstructionsBytes = qint64(1) << 20;

// False means the folder may be used. A listing that fails gives no names and counts as nothing
// visible, so trouble with such a folder shows up in the later steps instead.
bool holdsVisibleItems(const QString &path)
{
    if (!QFileInfo::exists(path) || Workspace::isWorkspace(QUrl::fromLocalFile(path)))
        return false;
    const std::optional<QStringList> names = Workspace::visibleNames(path);
    return names && !names->isEmpty();
}

// CLAUDE.md takes the about line while it is the untouched starter text.
Result<void> updateStarterInstructions(const QString &folder, const QString &name, const QString &about)
{
    const QString path = QDir(folder).filePath(Workspace::assistantInstructionsName);
    // A file that could not be read, or one that differs by a single byte from the starter text
    // for this name, is left alone and counts as success. An adopted workspace whose CLAUDE.md
    // already has an about line therefore keeps that line, and the new text goes into the marker
    // only.
    const std::optional<QByteArray> current = RegularFile::read(path, kMaxInstructionsBytes);
    if (!current || *current != Workspace::starterClaude(name, std::nullopt).toUtf8())
        return {};
    if (Result<void> written = AtomicFile::write(path, Workspace::starterClaude(name, about).toUtf8());
        !written)
        return Error {QStringLiteral("Could not write %1: %2").arg(path, written.error().message)};
    return {};
}

Result<void> storeAbout(const QUrl &workspace, const QString &about)
{
    // Changes two keys through updateMarker and does not touch the others, which is how an adopted
    // workspace keeps its own.
    return Workspace::updateMarker(workspace, [&](JSONValue::Object &marker) {
        marker.insert(QStringLiteral("about"), about);
        marker.insert(QStringLiteral("canvas"), rawValue(Workspace::defaultCanvas(about)));
    });
}

// Steps 3 to 6 of making the workspace: the folder, its set-up, the about text, the media folders.
Result<void> makeWorkspace(AppState &state, const QString &path, const QString &name, const QString &about,
                           const QList<QUrl> &mediaFolders)
{
    const QUrl folder = QUrl::fromLocalFile(path);
    if (Result<void> made = Workspace::makeFolder(path); !made)
        return made;
    if (Result<void> setUp = Workspace::setUp(folder, state); !setUp)
        return setUp;
    // Has to follow set-up: a CLAUDE.md not there yet would read as none, and the about line would
    // be skipped without an error. An empty text skips both writes, so an adopted workspace keeps
    // its earlier about text.
    if (!about.isEmpty()) {
        if (Result<void> stored = storeAbout(folder, about); !stored)
            return stored;
        if (Result<void> updated = updateStarterInstructions(path, name, about); !updated)
            return updated;
    }
    // An empty list means no choice was made, and media folders already set are not replaced by
    // nothing.
    if (!mediaFolders.isEmpty())
        return Workspace::setMediaFolders(mediaFolders, folder);
    return {};
}

} // namespace

QUrl defaultWorkspaceParent()
{
    QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // Qt gives an empty string when it cannot determine the location; joined as it is, the path
    // would be relative to the current directory.
    if (movies.isEmpty())
        movies = QDir::homePath();
    return QUrl::fromLocalFile(QDir(movies).filePath(QStringLiteral("Vistrel")));
}

void createWorkspacePanel(AppState &state)
{
    if (ApplicationShell *delegate = applicationShell(state))
        delegate->showWelcome();
    // Set even when there is no application shell to show the window.
    workspaceState(state).newWorkspaceSheet.set(true);
}

std::optional<QString> createWorkspace(AppState &state, const QString &name, const QUrl &parent,
                                       const QString &about, const QList<QUrl> &mediaFolders)
{
    const QString cleaned = Workspace::cleanName(name);
    // The cleaned name, not the typed one, names the folder, the starter text and the refusal.
    // With parent /home/me/Videos/Vistrel and cleaned name Trip the path is
    // /home/me/Videos/Vistrel/Trip.
    const QString path = QDir(localPath(parent)).filePath(cleaned);
    if (holdsVisibleItems(path))
        return QStringLiteral(
                   "A folder named “%1” is already there and isn't a workspace. Pick another name or place.")
            .arg(cleaned);
    if (const Result<void> made = makeWorkspace(state, path, cleaned, about.trimmed(), mediaFolders); !made)
        return made.error().message;
    // useWorkspace runs set-up on this folder a second time, so set-up has to accept a folder it
    // has already prepared.
    if (const Result<void> attached = useWorkspace(state, QUrl::fromLocalFile(path), true); !attached)
        return attached.error().message;
    return std::nullopt;
}
