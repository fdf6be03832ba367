#pragma once

// Opens and edits in one order. An open reads its document and imports its media before it
// replaces the project, and edits may come meanwhile; none of them is confirmed and then dropped.
// - The command line's tools wait for every open under way (afterOpens), so a tool sent after
//   project-open, however soon, applies to the opened project, and opens run one after another.
// - An edit made in the window meanwhile lands on the project still open; before the open
//   replaces a project that changed since the open began (OpenInFlight::mayReplace), a workspace
//   project is saved, and a loose one stops the open and stays with its edits.
//
// Threads: main thread only, like the state.

#include "editor/state/StatePointer.h"
#include "model/Result.h"

#include <QCoroTask>
#include <QUrl>

class AppState;

// One open under way, from its start to the end of the coroutine that holds it.
class OpenInFlight
{
public:
    OpenInFlight(AppState &state, QUrl opening);
    ~OpenInFlight();
    OpenInFlight(const OpenInFlight &) = delete;
    OpenInFlight &operator=(const OpenInFlight &) = delete;

    // Ok when the open project may be replaced now: unedited since the open began, clean, or a
    // workspace project saved just now; else why it stays.
    Result<void> mayReplace() const;

private:
    StatePointer m_state;
    QUrl m_opening;
    quint64 m_edits = 0;
};

// Returns once no open is under way; at once when none is.
QCoro::Task<> afterOpens(AppState &state);
