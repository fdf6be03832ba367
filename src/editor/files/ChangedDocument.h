#pragma once

// A loose document written elsewhere since this editor read or wrote it (another editor, a sync
// tool, a person with a text editor). Saving over it would drop that change without a word, so
// the save waits for the person's yes, as for a newer version's file (NewerDocument.h): the window
// asks, and a save that cannot ask (the command line) is refused, saying what to do instead.
//
// The editor knows the file by its stamp (ProjectFileState::diskStamp): taken before the document
// is read and after every write, gone when another project replaces the open one.
//
// Threads: main thread.

#include "model/Result.h"

#include <QCoroTask>
#include <QUrl>

#include <optional>

class AppState;

// The refusal of a save over `url` while it is the open document's file and changed since; none
// when the save may go ahead.
std::optional<Error> changedFileRefusal(const AppState &state, const QUrl &url);
// Asks the person whether to save over the changed file; true on yes, or when there is nothing
// to ask.
QCoro::Task<bool> confirmSavingOverChanged(AppState &state);
// Notes the open document's file as it is now: this editor just read or wrote it.
void noteFileStamp(AppState &state);
