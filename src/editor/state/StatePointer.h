#pragma once

// A pointer to the editor state that turns null when the state goes, as QPointer<AppState> does,
// for a unit that knows AppState only by its declaration: work that waits (a coroutine, a queued
// call) keeps one and checks it before it touches the state again.
//
// Threads: main thread only, like the state.

#include <QObject>
#include <QPointer>

class AppState;

class StatePointer
{
public:
    StatePointer() = default;
    StatePointer(AppState *state);

    AppState *data() const { return m_alive ? m_state : nullptr; }
    operator AppState *() const { return data(); }
    AppState &operator*() const { return *data(); }
    AppState *operator->() const { return data(); }

private:
    // The state as a QObject; the plain pointer is only read while this one is set.
    QPointer<QObject> m_alive;
    AppState *m_state = nullptr;
};
