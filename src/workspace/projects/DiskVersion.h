#pragma once

// The open workspace project as its file holds it, decoded the way both readers of a change made
// elsewhere need it: the read-back (ProjectReload.h), which imports what is new before it joins,
// and a save that finds the change first (ProjectSaving.h), which joins at once and probes later.
//
// Threads: baseOf and projectOf on any thread; the rest on the main thread, like the state.

#include "editor/files/DocumentMedia.h"
#include "editor/state/StatePointer.h"
#include "model/project/Project.h"
#include "model/project/ProjectDocument.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <optional>

class AppState;

namespace WorkspaceProject {

// The project that `known`, bytes the editor wrote or read, holds, decoded as a read of the file
// decodes it: where a change of the file started from. None for none or bytes that do not decode.
std::optional<Project> baseOf(const std::optional<QByteArray> &known);
// The document's project over `assets`: clips whose media is not among them left out, every
// track normalized.
Project projectOf(const ProjectDocument &document, const IDHash<MediaAsset> &assets);
// Keeps the editor's record of an id whose reference still names the same file.
KnownAsset knownAssets(StatePointer state);

// The document's media without importing any: the editor's record where it knows the file, the
// name's guess for the others, which `unknown` lists. None when a file is not media by its name.
struct GuessedMedia
{
    IDHash<MediaAsset> assets;
    QList<ProjectDocument::AssetRef> unknown;
};
std::optional<GuessedMedia> guessedMedia(AppState &state, const ProjectDocument &document,
                                         const QUrl &folder);

} // namespace WorkspaceProject
