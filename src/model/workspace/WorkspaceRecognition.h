#pragma once

// How a folder is recognised as a workspace, for the editor: the rule of
// model/plain/WorkspaceMarkers.h, which the command-line client follows too, with the marker names
// as QStrings.

#include "model/plain/WorkspaceMarkers.h"

#include <QString>
#include <QUrl>

namespace Workspace {

inline const QString markerName = QString::fromLatin1(WorkspaceMarkers::markerName);
inline const QString legacyMarkerName = QString::fromLatin1(WorkspaceMarkers::legacyMarkerName);
inline const QString guideName = QString::fromLatin1(WorkspaceMarkers::guideName);

// True when the folder holds workspace.json, library.json or Vistrel.md (any one suffices).
bool isWorkspace(const QUrl &folder);

} // namespace Workspace
