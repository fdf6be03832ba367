#pragma once

// A two-way binding: how a control reads and writes the value it edits.

#include <functional>

template<class T>
struct Binding
{
    std::function<T()> get;
    std::function<void(const T &)> set;
};
