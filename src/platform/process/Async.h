#pragma once

// Coroutines on the main thread. Every "wait" of the editor is a QCoro::Task awaited on the
// thread's event loop: the loop keeps running while a task is suspended, and the task resumes on
// the thread that started it.

#include <QCoroTask>

#include <chrono>

namespace Async {

// Suspends the calling coroutine for the given time without blocking the event loop.
QCoro::Task<> delay(std::chrono::milliseconds duration);

// Starts a task nobody awaits; it runs to its end on the calling thread's loop.
void detach(QCoro::Task<> &&task);

} // namespace Async
