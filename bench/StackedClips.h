#pragma once

// Documents of many clips that a fitted timeline shows all at once: `count` clips of 8 s on four
// free tracks (video and audio by turns), their starts spread evenly over the first 22 s so that
// each track's clips overlap in one 30 s stretch, drawn from four 10 s 640 x 360 H.264 movies with
// AAC sound made once with ffmpeg in the benchmark's folder. A 3-clip document of the same length
// fits the view to the same scale.

#include "ReelMedia.h"
#include "model/project/ProjectDocument.h"

#include <QFile>
#include <QUuid>

#include <cstdio>

inline QStringList stackMovies(const QString &folder)
{
    QDir().mkpath(folder);
    QStringList movies;
    for (int i = 1; i <= 4; ++i) {
        // Absolute: the documents name their media by the path, read from their own folder.
        const QString movie = QDir(folder).absoluteFilePath(QStringLiteral("stack-movie-%1.mp4").arg(i));
        if (!QFileInfo::exists(movie)
            && !shell(
                QStringLiteral("ffmpeg -v error -y -f lavfi -i testsrc2=size=640x360:rate=30:duration=10 "
                               "-f lavfi -i sine=frequency=%1:sample_rate=48000:duration=10 -vf hue=h=%2 "
                               "-c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest '%3'")
                    .arg(200 * i)
                    .arg(60 * i)
                    .arg(movie)))
            qFatal("ffmpeg could not make the movies");
        movies.append(movie);
    }
    return movies;
}

inline Project stackedClips(const QStringList &movies, int count)
{
    Project project;
    QList<QUuid> assetIDs;
    for (const QString &movie : movies) {
        MediaAsset asset;
        asset.id = QUuid::createUuid();
        asset.url = asset.playbackURL = QUrl::fromLocalFile(movie);
        asset.duration = 10;
        asset.displayName = QFileInfo(movie).fileName();
        project.assets.insert(asset.id, asset);
        assetIDs.append(asset.id);
    }
    constexpr int trackCount = 4;
    constexpr double length = 8, spread = 22;
    const int perTrack = count / trackCount;
    for (int t = 0; t < trackCount; ++t) {
        Track track;
        track.id = QUuid::createUuid();
        track.kind = t % 2 ? TrackKind::audio : TrackKind::video;
        track.name = QStringLiteral("Track %1").arg(t + 1);
        track.isMagnetic = false;
        for (int c = 0; c < perTrack; ++c) {
            Clip clip;
            clip.id = QUuid::createUuid();
            clip.assetID = assetIDs.at((t + c) % assetIDs.size());
            clip.timelineStart = perTrack > 1 ? spread * c / (perTrack - 1) : 0;
            clip.sourceStart = 0.37 * (c % 5);
            clip.sourceEnd = clip.sourceStart + length;
            track.clips.append(clip);
        }
        project.tracks.append(track);
    }
    return project;
}

// Writes the document of `count` stacked clips (3: a short project of the same length) into
// `folder` once and returns its path.
inline QString stackDocument(const QString &folder, int count)
{
    const QString path = QDir(folder).filePath(QStringLiteral("stack-%1.vsl").arg(count));
    if (QFileInfo::exists(path))
        return path;
    Project project = stackedClips(stackMovies(folder), count == 3 ? 4 : count);
    if (count == 3) {
        // One clip a track, the first ending where the stack ends.
        project.tracks[0].clips[0].timelineStart = 22;
        project.tracks.removeLast();
    }
    const Result<QByteArray> bytes = ProjectDocument(project, std::nullopt).data();
    QFile file(path + QStringLiteral(".part"));
    if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    QFile::rename(path + QStringLiteral(".part"), path);
    return path;
}
