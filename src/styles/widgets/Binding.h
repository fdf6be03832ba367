#pragma once

// A two-way binding: how a control reads and writes the value it edits.
//
// Every control of this library that takes a Binding reads it when made, writes through `set` on
// each change the person makes, and has refresh(), which reads `get` again and updates the control
// without calling `set`: the owner calls it when the edited value changed elsewhere. A control
// never keeps its own copy of the value, so the owner's store stays the one truth.
//
// Threads: main thread; both functions are called synchronously from the control's handlers.

#include <functional>

template<class T> struct Binding
{
    std::function<T()> get;
    std::function<void(const T &)> set;
};
