/*
 * Makes one short movie with ffmpeg, builds a project document whose clips all cut from it, and
 * writes that document to disk. The movie comes first: its path goes into the document as the
 * single asset reference, and each clip points to it by that asset's id. Nothing here checks the
 * path when the document is built, so a caller has to stop on the empty path that stands for a
 * failed movie.
 */
#pragma once

// The large documents the command-line and launch benchmarks open: `clips` two-second pieces of
// one 10 s 360 x 640 movie with sound made by ffmpeg, 2.5 s apart, spread over `tracks` tracks
// (video and audio by turns).

#include "model/project/ProjectDocument.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>

inline bool makeClipMovie(const QString &path)
{
    QProcess ffmpeg;
    // -y lets ffmpeg replace an existing file without asking, and -g 30 at 30 frames a second puts
    // keyframes at most one second apart.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList {QStringLiteral("-loglevel"),
                              QStringLiteral("error"),
                              QStringLiteral("-y"),
                              QStringLiteral("-f"),
                              QStringLiteral("lavfi"),
                              QStringLiteral("-i"),
                              QStringLiteral("testsrc2=s=360x640:r=30:d=10"),
                              QStringLiteral("-f"),
                              QStringLiteral("lavfi"),
                              QStringLiteral("-i"),
                              QStringLiteral("sine=f=440:d=10"),
                              QStringLiteral("-c:v"),
                              QStringLiteral("libx264"),
                              QStringLiteral("-g"),
                              QStringLiteral("30"),
                              QStringLiteral("-pix_fmt"),
                              QStringLiteral("yuv420p"),
                              QStringLiteral("-c:a"),
                              QStringLiteral("aac"),
                              QStringLiteral("-shortest"),
                              path});
    // The wait is in milliseconds, two minutes in all; it also gives false when ffmpeg could not
    // be started.
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

// movie.mp4 in `folder`, made by makeClipMovie; empty, having said so, when ffmpeg could not.
inline QString clipMovieIn(const QTemporaryDir &folder)
{
    const QString movie = folder.filePath(QStringLiteral("movie.mp4"));
    if (makeClipMovie(movie))
        return movie;
    std::fprintf(stderr, "ffmpeg could not make the movie\n");
    return {};
}

// The division rounds down, so 10 clips on 4 tracks make 2 on each, 8 in all. With no tracks the
// loop never runs, and the division by zero is not reached.
inline ProjectDocument clipGridDocument(const QString &movie, int clips, int tracks)
{
    ProjectDocument document;
    const QUuid asset = QUuid::createUuid();
    document.assetRefs.append({asset, movie, std::nullopt});
    for (int t = 0; t < tracks; ++t) {
        Track track;
        track.id = QUuid::createUuid();
        track.kind = t % 2 ? TrackKind::audio : TrackKind::video;
        // Numbers count per kind: tracks 0 to 3 become Video 1, Audio 1, Video 2, Audio 2.
        track.name = QStringLiteral("%1 %2")
                         .arg(t % 2 ? QStringLiteral("Audio") : QStringLiteral("Video"))
                         .arg(t / 2 + 1);
        for (int c = 0; c < clips / tracks; ++c) {
            Clip clip;
            clip.id = QUuid::createUuid();
            clip.assetID = asset;
            // The third clip starts at 5 s.
            clip.timelineStart = c * 2.5;
            clip.sourceStart = 0.25;
            clip.sourceEnd = 2.25;
            track.clips.append(clip);
        }
        document.project.tracks.append(track);
    }
    return document;
}

inline bool writeClipGridDocument(const QString &path, const QString &movie, int clips, int tracks)
{
    const Result<QByteArray> bytes = clipGridDocument(movie, clips, tracks).data();
    QFile file(path);
    // The order matters: a document that could not be turned into bytes fails before the file is
    // opened and truncated. A short write counts as failure too.
    return bytes && file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size();
}
