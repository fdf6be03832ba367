#pragma once

// The movie the picture-tool benchmarks ask frames of: 60 s of 1080 x 1920 H.264 at 30 fps with a
// keyframe every second and a 440 Hz tone, made once with Debian's ffmpeg into the benchmark's
// folder and found there by later runs. A smoke run (SmokeRun.h) makes it 4 s long.

#include "SmokeRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

// The movie's length in seconds.
inline int framesMovieSeconds()
{
    return smokeOr(4, 60);
}

// The movie's path in `folder`; empty when ffmpeg could not make it.
inline QString framesMovie(const QString &folder)
{
    QDir().mkpath(folder);
    const QString seconds = QString::number(framesMovieSeconds());
    const QString path = QDir(folder).filePath(QStringLiteral("frames-1080x1920-%1s.mp4").arg(seconds));
    if (QFileInfo::exists(path))
        return path;
    const int status = QProcess::execute(QStringLiteral("ffmpeg"),
                                         {"-hide_banner",
                                          "-loglevel",
                                          "error",
                                          "-nostdin",
                                          "-y",
                                          "-f",
                                          "lavfi",
                                          "-i",
                                          "testsrc2=size=1080x1920:rate=30:duration=" + seconds,
                                          "-f",
                                          "lavfi",
                                          "-i",
                                          "sine=frequency=440:sample_rate=48000:duration=" + seconds,
                                          "-c:v",
                                          "libx264",
                                          "-preset",
                                          "veryfast",
                                          "-g",
                                          "30",
                                          "-pix_fmt",
                                          "yuv420p",
                                          "-c:a",
                                          "aac",
                                          "-shortest",
                                          path + ".part.mp4"});
    if (status != 0 || !QFile::rename(path + ".part.mp4", path))
        return QString();
    return path;
}
