#pragma once

// The prepared editing scenarios of the launch switches. Each is a task on the main thread that
// waits for the running imports, drives the ordinary edit commands and ends; nothing keeps or
// cancels it. Each holds the editor state weakly and stops at its next step once the state is
// gone. None writes to the log or ends the process.

#include "LaunchEnvironment.h"
#include "editor/state/StatePointer.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

class AppState;

namespace Launch {

// Lays `files` on a new free "Overlay" track at the top, from 1.0 s. The caller has already added
// the scenario's own 1 to importsInFlight; the scenario takes it away as its last step.
QCoro::Task<> bRollScenario(StatePointer state, QList<QUrl> files, LaunchEnvironment environment);
// A placeholder one second past the end of the video, with the playhead inside it.
QCoro::Task<> placeholderScenario(StatePointer state);
// A styled two-line text at 0.5 s.
QCoro::Task<> textScenario(StatePointer state);
// Subtitles of the first track with sound, with their third bar selected.
QCoro::Task<> subtitlesScenario(StatePointer state);
// Fills a new 10-second slot "Hook" with `file` (a shorter file fills the rest with a slot) and
// writes the first video track's clips and the duration to `reportPath`.
QCoro::Task<> replaceScenario(StatePointer state, QString file, QString reportPath);

} // namespace Launch
