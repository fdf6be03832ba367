#pragma once

// An editor state and the units of the libraries named, for a suite or a benchmark that makes a
// state of its own with ports of its choosing: `StateWith<EditorUnits, MediaUnits> owned(ports)`.
// The units are made after the state in the order named, and end in the reverse before it; its
// start-up finishes once the last is made, as the program's does (app/Session.h). Name them in the
// order of the libraries, as Session declares them.
//
// Threads: main thread; made once a Qt application exists.

#include "editor/StartUp.h"
#include "editor/state/AppState.h"

// Units of several libraries in one member, each made before the next and ending after it.
template<class... Units> struct UnitsInOrder
{
    explicit UnitsInOrder(AppState &) { }
};

template<class First, class... Rest> struct UnitsInOrder<First, Rest...>
{
    explicit UnitsInOrder(AppState &state)
        : first(state)
        , rest(state)
    {
    }

    First first;
    UnitsInOrder<Rest...> rest;
};

template<class... Units> class StateWith
{
public:
    // `ports` must outlive the state.
    explicit StateWith(const EditorPorts &ports)
        : m_state(ports)
        , m_units(m_state)
    {
        finishStartUp(m_state);
    }
    StateWith(const StateWith &) = delete;
    StateWith &operator=(const StateWith &) = delete;

    AppState &state() { return m_state; }
    const AppState &state() const { return m_state; }

private:
    AppState m_state;
    UnitsInOrder<Units...> m_units;
};
