#pragma once

#include "editor/state/StatePointer.h"
// The launch switches: environment variables that start the editor with media on the timeline, a
// prepared editing scenario, or an unattended export that ends the process. The environment is
// read once, while the editor state is created; later changes are never seen.
//
// Every scenario is a task on the main thread that waits for the running imports through
// ImportState::importsInFlight and then drives the ordinary edit commands, so its changes are
// ordinary undo steps and its refusals are reported as those commands report them.

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

class AppState;

// Variable name to value, as read at launch.
using LaunchEnvironment = QHash<QString, QString>;

namespace Launch {

LaunchEnvironment readEnvironment();

// Reads the launch switches once and starts the work of each one that is set: the program port's
// launch call (ProgramServices.h), made while the state is being created.
void handleLaunchEnvironment(AppState &state);

// The value split at every ","; empty pieces are dropped, the others are file paths exactly as
// written (no trimming), relative to the current folder.
QList<QUrl> fileURLs(const QString &value);

// 0.3 s once, then every 0.1 s until no import runs. Returns at once when the state is gone.
QCoro::Task<> waitForImports(StatePointer state);

// Waits for the imports, applies the "Auto edit", exports to `output` and ends the process with
// 0 (exported), 1 (the export failed) or 2 (nothing to export).
QCoro::Task<> automaticExport(StatePointer state, LaunchEnvironment environment, QString output);

} // namespace Launch
