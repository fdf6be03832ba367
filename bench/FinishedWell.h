#pragma once

// A benchmark's child process awaited: true when it ran to its end with status 0. A child that
// crashed, was killed or failed has made the section's figures meaningless, and the benchmark
// must then end non-zero itself.

#include <QProcess>

inline bool finishedWell(QProcess &child)
{
    child.waitForFinished(-1);
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}
