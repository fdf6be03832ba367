#pragma once

// A two-way binding: how a control reads and writes the value it edits. A control reads `get` when
// made and on refresh(), and writes through `set` on each change the person makes.

#include <functional>

template<class T>
struct Binding
{
    std::function<T()> get;
    std::function<void(const T &)> set;
};
