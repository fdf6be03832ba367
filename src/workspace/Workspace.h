#pragma once

// The workspace: one ordinary folder holding the user's projects (projects/<Name>/project.json),
// the shared settings files (settings/), caches (cache/frames, cache/transcripts, cache/reels), the
// marker file workspace.json with the workspace-wide settings, and the files generated for a
// coding assistant. Everything under `Workspace::` is a free function over that folder, keeping no
// state but what is on disk and in the preferences; the command units over the editor state
// create, open, attach and close workspaces, keep the state's copy of one, manage its media
// folders, and create, rename, copy, trash and import its projects. A project uses
// files inside the workspace and its media folders where they lie; any other imported file is
// copied into the project's media/ folder, so a project folder is complete by itself.
//
// Invariants: the marker is only ever changed by read-modify-write that keeps the keys it does not
// set, and is never replaced when it cannot be read as an object. Set-up never rewrites an existing
// marker. Readers fall back to defaults and never fail.
//
// Threads: everything runs on the caller's thread, which for the editor is the main thread; there is
// no locking, and the last writer of the marker wins. Outside edits reach the editor through the
// settings watcher (platform/files/FolderWatcher.h).
//
// Failure: set-up and the marker writers return the system's reason in a sentence naming the file;
// attaching at launch raises it as the window's alert; the project list and readers never fail.

#include "platform/preferences/RecentWorkspaces.h" // the recent workspaces
#include "workspace/assistant/AssistantFiles.h" // the guide, CLAUDE.md and the permission rules
#include "workspace/assistant/EditorGuide.h" // the how-to prose of the assistant's guide
#include "workspace/assistant/ShellWords.h" // paths as words of shell commands
#include "workspace/assistant/StarterInstructions.h" // the starter CLAUDE.md
#include "workspace/folder/ObjectFiles.h" // JSON object files read leniently
#include "workspace/folder/ProjectNames.h" // the name rule of projects and workspaces
#include "workspace/folder/RememberedWorkspace.h" // the workspace attached at launch
#include "workspace/folder/WorkspaceFolder.h" // layout, recognition, set-up
#include "workspace/folder/WorkspaceMarker.h" // the marker's keys, read and written
#include "workspace/media/ImportedMedia.h" // imported media copied into the open project
#include "workspace/media/LibraryLink.h" // Tessaline libraries as media folders
#include "workspace/media/MediaFolderCommands.h" // adding, removing and consolidating media folders
#include "workspace/media/MediaInPlace.h" // which files are used where they lie
#include "workspace/media/MediaStaging.h" // copying a file into a project's media/
#include "workspace/media/MediaUsage.h" // which saved projects use a folder, consolidating them
#include "workspace/projects/ProjectCopies.h" // duplicating projects, moving them to the Trash
#include "workspace/projects/ProjectCreation.h" // new projects and new videos
#include "workspace/projects/ProjectEntries.h" // the project list, unique names, default canvas
#include "workspace/projects/ProjectFolders.h" // where projects lie, which one is open
#include "workspace/projects/ProjectImport.h" // a project document copied in as a project
#include "workspace/projects/ProjectReload.h" // the project watcher and the read-back of project.json
#include "workspace/projects/ProjectRenaming.h" // new names for projects, the open one's media following
#include "workspace/projects/ProjectSaving.h" // saving the open project, its thumbnail, copies, opening a card
#include "workspace/state/WorkspaceCommands.h" // attaching and closing a workspace, its about text, revealing it
#include "workspace/state/WorkspaceCreation.h" // new workspaces
#include "workspace/state/WorkspaceOpening.h" // opening a folder as a workspace, reporting problems
#include "workspace/state/WorkspaceState.h" // the editor's copy of the workspace, one-time hints
