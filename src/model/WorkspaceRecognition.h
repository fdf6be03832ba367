#pragma once

// How a folder is recognised as a workspace: by the files only a workspace holds. The editor and
// the command-line client both ask, the client to place its images, so the rule lives below both.
// Recognition reads the disk but never fails.

#include <QString>
#include <QUrl>

namespace Workspace {

inline const QString markerName = QStringLiteral("workspace.json");
// The marker's old name; set-up renames it.
inline const QString legacyMarkerName = QStringLiteral("library.json");
// The generated guide for the coding assistant.
inline const QString guideName = QStringLiteral("Vistrel.md");

// True when the folder holds workspace.json, library.json or Vistrel.md (any one suffices).
bool isWorkspace(const QUrl &folder);

} // namespace Workspace
