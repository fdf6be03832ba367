#pragma once

// Waits up to 30 s for `spy` to catch its signal. A tool lookup that finds its answer at once ends
// inside the call that started it, so the signal may come before any wait begins.

#include <QSignalSpy>
#include <QTest>

inline bool caught(const QSignalSpy &spy)
{
    return QTest::qWaitFor([&] { return !spy.isEmpty(); }, 30000);
}
