#pragma once

// How a folder is recognised as a workspace: by the files only a workspace holds. The editor and
// the command-line client both ask, the client to place its images, so the rule lives here, below
// both. Recognition reads the disk but never fails.

#include <string>

namespace WorkspaceMarkers {

inline constexpr char markerName[] = "workspace.json";
// The marker's old name; set-up renames it.
inline constexpr char legacyMarkerName[] = "library.json";
// The generated guide for the coding assistant.
inline constexpr char guideName[] = "Vistrel.md";

// True when the folder holds workspace.json, library.json or Vistrel.md (any one suffices).
bool isWorkspace(const std::string &folder);

} // namespace WorkspaceMarkers
