#pragma once

// The harness waits for states it reads, never for a time: this long before a wait counts as a
// hang, which is a finding of its own. Generous, since a sanitizer build on a loaded two-core
// machine decodes slowly.

#include <QTest>

namespace harness {

inline constexpr int kHangMs = 20000;

template<class Condition> bool waitFor(Condition condition)
{
    return QTest::qWaitFor(condition, kHangMs);
}

} // namespace harness
