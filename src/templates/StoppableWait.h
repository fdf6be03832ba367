#pragma once

// A wait that a stop request cuts short: the sleep between the polls of an uploaded video. It runs
// on the awaiting thread's event loop; the stop may come from any thread and ends the wait at once.

#include <QCoroTask>

#include <chrono>
#include <stop_token>

// True when the whole `length` passed, false when a stop request (also one made before) ended it.
QCoro::Task<bool> waitUnlessStopped(std::chrono::milliseconds length, std::stop_token stop);
