/*
 * Builds LoadedAsset values from real media files. make() runs the ffmpeg command to produce a
 * file, and load() opens a file and copies its duration, tracks and sizes into the asset; the long
 * movie and sound go through both, while the filler starts from a fixture movie. If make() or
 * load() fails, it prints the reason and aborts the whole test process.
 */
#include "LoadedMedia.h"

#include "fixtures/MediaFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace loadedmedia {

namespace {

QString make(const QString &name, const QStringList &arguments)
{
    // Static, so the folder and the paths handed out last until the process exits, when
    // QTemporaryDir removes them.
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(name);
    if (QFileInfo::exists(path))
        return path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList {"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + arguments
                     + QStringList {path});
    // The wait is in milliseconds, two minutes at most, and also fails when ffmpeg could not be
    // started.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(name));
        std::abort();
    }
    return path;
}

const QStringList tone {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=30"};

} // namespace

// `kind` is recorded as the caller gives it and is not checked against the tracks found.
LoadedAsset load(const QString &path, MediaKind kind)
{
    const auto probed = av::Asset::open(path);
    if (!probed) {
        std::fprintf(stderr, "%s\n", qPrintable(probed.error().message));
        std::abort();
    }
    LoadedAsset asset;
    const QUrl location = QUrl::fromLocalFile(path);
    // Each call creates a new id, so loading one path twice gives two distinct assets.
    asset.media = MediaAsset {QUuid::createUuid(),
                              location,
                              location,
                              kind,
                              probed.value()->duration().seconds(),
                              QFileInfo(path).completeBaseName()};
    asset.avAsset = probed.value();
    asset.videoTrack = asset.avAsset->firstTrack(av::TrackType::video);
    asset.audioTrack = asset.avAsset->firstTrack(av::TrackType::audio);
    // A sound file has no video track and keeps the default sizes and transform.
    if (asset.videoTrack) {
        asset.displaySize = QSizeF(asset.videoTrack->displaySize());
        asset.rawNaturalSize = QSizeF(asset.videoTrack->naturalSize);
        asset.preferredTransform = asset.videoTrack->preferredTransform;
        asset.isHDR = asset.videoTrack->isHDR();
    }
    return asset;
}

LoadedAsset longMovie()
{
    // Only the path is kept between calls; the asset is probed afresh each time.
    static const QString path
        = make(QStringLiteral("long.mp4"),
               QStringList {"-f", "lavfi", "-i", "testsrc2=size=64x36:rate=5:duration=30"} + tone
                   + QStringList {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
                                  "aac", "-shortest"});
    return load(path);
}

LoadedAsset longSound()
{
    static const QString path = make(QStringLiteral("long.m4a"), tone + QStringList {"-c:a", "aac"});
    return load(path, MediaKind::audio);
}

LoadedAsset filler()
{
    const auto movie = av::Asset::open(fixtures::media(QStringLiteral("portrait.mp4")));
    return *LoadedAsset::filler(movie.value());
}

} // namespace loadedmedia
