#pragma once

// A project file that a newer version of the editor wrote. Reading it keeps what this version
// knows (an unknown key is ignored), so writing it back would drop the rest without a word. A save
// over that file therefore waits for the person's yes: the window asks before it saves, and a save
// that cannot ask (the command line, the debounced save of a workspace project) is refused with a
// sentence that says why and what to do instead. Saving a copy elsewhere never asks.
//
// The mark is newerFileVersion (ProjectFileState.h): set when such a file is read in, gone when another
// project replaces it, when the person says yes, or once the file was saved by this version.
//
// Threads: main thread.

#include "model/Result.h"

#include <QCoroTask>
#include <QUrl>

#include <optional>

class AppState;

// Marks the open project as read from a file of format `version`, when that is newer than this
// editor writes; an older or equal version clears the mark.
void noteDocumentVersion(AppState &state, int version);
// The refusal of a save over `url` while it is the newer file the project was read from; none when
// the save may go ahead.
std::optional<Error> newerFileRefusal(const AppState &state, const QUrl &url);
// Asks the person whether to save over the newer file; true, and the mark gone, on yes, or when
// there is nothing to ask.
QCoro::Task<bool> confirmSavingOverNewer(AppState &state);
