#pragma once

// The questions about the whole project that the window asks and then waits on: whether to restore
// the unsaved work a start found (recoveryPending, Autosave.h), and whether to save the changes of a
// project about to go (discardingChanges, ProjectFiles.h). Either answer may put another project in
// place of the open one, so while one waits the command line changes nothing of the project
// (Toolbox.h): an edit it reported made would be dropped by the answer without a word.
//
// Threads: main thread only, like the state; a question asked waits on the main loop.

#include "platform/dialogs/DialogService.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class AppState;

// "Restore unsaved work?": the title of the recovery question, as the window shows it.
QString recoveryQuestionTitle();

// Asks `question` through the dialog service, marked as a question about the whole project for as
// long as it waits; the index of the chosen button.
QCoro::Task<int> askAboutProject(AppState &state, AlertRequest question);

// The title of a question about the whole project the window waits on, the recovery question
// first; none when none waits.
std::optional<QString> waitingProjectQuestion(const AppState &state);
