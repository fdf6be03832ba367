#pragma once

// Runs a coroutine to its end on a nested event loop and gives its value, also for value types
// without a default constructor (QCoro::waitFor needs one).

#include <QCoroTask>

#include <optional>

template<class T>
T await(QCoro::Task<T> &&task)
{
    std::optional<T> result;
    auto run = [&]() -> QCoro::Task<> { result.emplace(co_await std::move(task)); };
    QCoro::waitFor(run());
    return std::move(*result);
}
