#pragma once

// The reel the cloning benchmarks work on: 60 s of 1080 x 1920 VP9 picture and Opus sound, as a
// downloader brings it, made once with ffmpeg into the benchmark's folder (3 s in a smoke run,
// SmokeRun.h).

#include "FinishedWell.h"
#include "SmokeRun.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <cstdio>

// Runs `command` under /bin/sh; false, with its error output printed, when it fails.
inline bool shell(const QString &command)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (finishedWell(process))
        return true;
    std::fprintf(stderr, "failed: %s\n%s", qPrintable(command), process.readAllStandardError().constData());
    return false;
}

inline QString makeReel(const QString &folder)
{
    const QString reel
        = QDir(folder).filePath(QStringLiteral("reel-vp9-1080x1920-%1s.webm").arg(smokeOr(3, 60)));
    if (QFileInfo::exists(reel))
        return reel;
    QDir().mkpath(folder);
    std::printf("making %s\n", qPrintable(reel));
    shell(QStringLiteral(
              "ffmpeg -v error -y -f lavfi -i testsrc2=size=1080x1920:rate=30:duration=%2 -f lavfi -i "
              "sine=frequency=440:sample_rate=48000:duration=%2 -c:v libvpx-vp9 -deadline realtime "
              "-cpu-used 8 -row-mt 1 -b:v 4M -c:a libopus -shortest '%1'")
              .arg(reel)
              .arg(smokeOr(3, 60)));
    return reel;
}
