#pragma once

// Where the editor may put what it writes out of the project (a document saved under another
// name, an exported movie or sound, a copy of a media file). The workspace's media folders and
// the open project's own media/ folder hold the files the videos are made from: a file saved
// there would be taken for source media, so such a place is refused before anything is written.
//
// Threads: main thread; each call looks at the disk to resolve links.

#include "model/Result.h"

#include <QString>

class AppState;

// Refused when `path` lies in a media folder of the open workspace or in the open project's media/
// folder.
Result<void> outsideMediaFolders(const AppState &state, const QString &path);
