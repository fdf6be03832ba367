#pragma once

// The reference timeline of bench/export, shared by the benchmarks that export or play it: 60 s
// at 1080 x 1920 over the media bench/export makes (portrait.mp4, landscape.mp4, music.m4a,
// voice.m4a, black.mp4): a portrait clip and a fitted landscape clip, the landscape clip at half
// size and 80 % opacity from 20 to 30 s, music ducked under two voice clips, a caption bar every
// 2 s. A file that cannot be probed ends the program.

#include "model/project/Project.h"
#include "render/composition/CompositionBuilder.h"
#include "render/media/AssetStore.h"
#include "render/media/LoadedAsset.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace reference {

inline LoadedAsset load(const QString &path, MediaKind kind)
{
    const auto probed = av::Asset::open(path);
    if (!probed) {
        std::fprintf(stderr, "%s\n", qPrintable(probed.error().message));
        std::exit(1);
    }
    LoadedAsset asset;
    const QUrl location = QUrl::fromLocalFile(path);
    asset.media = MediaAsset {QUuid::createUuid(),
                              location,
                              location,
                              kind,
                              probed.value()->duration().seconds(),
                              QFileInfo(path).completeBaseName()};
    asset.avAsset = probed.value();
    asset.videoTrack = asset.avAsset->firstTrack(av::TrackType::video);
    asset.audioTrack = asset.avAsset->firstTrack(av::TrackType::audio);
    if (asset.videoTrack) {
        asset.displaySize = QSizeF(asset.videoTrack->displaySize());
        asset.rawNaturalSize = QSizeF(asset.videoTrack->naturalSize);
        asset.preferredTransform = asset.videoTrack->preferredTransform;
    }
    return asset;
}

inline Clip clip(const QUuid &assetID, double start, double length)
{
    Clip made;
    made.id = QUuid::createUuid();
    made.assetID = assetID;
    made.timelineStart = start;
    made.sourceEnd = length;
    return made;
}

inline Track track(TrackKind kind, ClipList clips)
{
    Track made;
    made.id = QUuid::createUuid();
    made.kind = kind;
    made.clips = std::move(clips);
    return made;
}

} // namespace reference

// The timeline over the media in `folder`, its files loaded into `assets`; nothing without the
// black filler movie.
inline std::optional<Project> referenceTimeline(const QString &folder, AssetStore &assets)
{
    using namespace reference;
    const QDir media(folder);
    Project project;
    const auto add = [&](const QString &name, MediaKind kind) {
        const LoadedAsset asset = load(media.filePath(name), kind);
        assets.insert(asset);
        project.assets.insert(asset.media.id, asset.media);
        return asset.media.id;
    };
    const auto black = av::Asset::open(media.filePath(QStringLiteral("black.mp4")));
    if (!black)
        return std::nullopt;
    assets.setFiller(*LoadedAsset::filler(black.value()));
    const QUuid portrait = add(QStringLiteral("portrait.mp4"), MediaKind::video);
    const QUuid landscape = add(QStringLiteral("landscape.mp4"), MediaKind::video);
    const QUuid music = add(QStringLiteral("music.m4a"), MediaKind::audio);
    const QUuid voice = add(QStringLiteral("voice.m4a"), MediaKind::audio);

    Clip inset = clip(landscape, 20, 10);
    inset.transform.scale = 0.5;
    Track picture = track(TrackKind::video, {inset});
    picture.opacity = 0.8;
    Track musicTrack = track(TrackKind::audio, {clip(music, 0, 60)});
    musicTrack.ducks = true;
    project.tracks = {picture, track(TrackKind::video, {clip(portrait, 0, 30), clip(landscape, 30, 30)}),
                      track(TrackKind::audio, {clip(voice, 5, 20), clip(voice, 35, 20)}), musicTrack};
    SubtitleData captions;
    for (int bar = 0; bar < 30; ++bar)
        captions.bars.append(CaptionBar {QUuid::createUuid(),
                                         bar * 2.0,
                                         bar * 2.0 + 2,
                                         QStringLiteral("Caption number %1").arg(bar + 1),
                                         {}});
    project.addSubtitleTrack(captions);
    return project;
}

// The reference timeline built at 1080 x 1920, 30 fps, with or without its captions burned in;
// nothing when it has nothing to build.
inline std::optional<BuiltComposition> referenceBuild(const QString &folder, AssetStore &assets,
                                                      bool captions)
{
    const std::optional<Project> project = referenceTimeline(folder, assets);
    if (!project)
        return std::nullopt;
    return CompositionBuilder::build(*project, assets, {QSizeF(1080, 1920), 30, false, captions});
}
