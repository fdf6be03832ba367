#pragma once

// Autosave and recovery: a dirty untitled project or single-file document holding a clip is
// copied into the profile's recovery file on a timer; at the next launch the copy is offered back
// (recoveryPending). A workspace project saves itself and is copied only when that save failed as
// the editor ends (keepRecoveryCopy). Autosave failures are
// silent: the copy is a safety net, never a reason to interrupt the user.
//
// Threads: main thread; the timer runs on the main loop for as long as the state lives.

#include <QCoroTask>
#include <QTimer>
#include <QUrl>

class AppState;

inline constexpr int autosaveIntervalMs = 30000;

// The state's autosave ticker, one of the editor's units (editor/EditorUnits.h), and
// idle until startAutosave().
struct AutosaveTimer
{
    explicit AutosaveTimer(AppState &state);

    QTimer timer;
};

// The recovery copy of this profile's unsaved work (creates its folder).
QUrl recoveryURL();
// Copies a dirty untitled project or document holding a clip into the recovery file.
void autosave(AppState &state);
// Copies any dirty project holding a clip into the recovery file, a workspace project too: the
// last resort when its own save failed. A gesture under way is settled first
// (DocumentState::settleLiveEdit), so the copy's changes are a step of the history.
void keepRecoveryCopy(AppState &state);
// Runs autosave() every `intervalMs` on the main loop for as long as the state lives.
void startAutosave(AppState &state, int intervalMs = autosaveIntervalMs);
// The timer startAutosave() runs; inactive before it ran.
QTimer &autosaveTimer(const AppState &state);
// Sets recoveryPending when a recovery copy exists.
void restoreSession(AppState &state);
// Opens the copy as an unsaved project at its old location; ends when the open has.
QCoro::Task<> restoreRecovery(AppState &state);
// Removes the copy and reopens the project last opened or saved, if its file is there.
QCoro::Task<> discardRecovery(AppState &state);
// Removes the copy, the origin beside it and the one the preferences remember.
void clearRecovery();
