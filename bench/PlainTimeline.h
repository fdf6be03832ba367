#pragma once

// The plain timeline of bench/export: the 60-second portrait clip of the reference media alone,
// picture and sound, at 1080 x 1920, 30 fps, with nothing over it. The export then only decodes,
// copies and encodes, so its memory and time compare with ffmpeg's plain transcode of the file.

#include "ReferenceTimeline.h"

// The plain timeline over the media in `folder`, its file loaded into `assets`; nothing without
// the black filler movie.
inline std::optional<BuiltComposition> plainBuild(const QString &folder, AssetStore &assets)
{
    using namespace reference;
    const QDir media(folder);
    const auto black = av::Asset::open(media.filePath(QStringLiteral("black.mp4")));
    if (!black)
        return std::nullopt;
    assets.setFiller(*LoadedAsset::filler(black.value()));
    const LoadedAsset portrait = load(media.filePath(QStringLiteral("portrait.mp4")), MediaKind::video);
    assets.insert(portrait);
    Project project;
    project.assets.insert(portrait.media.id, portrait.media);
    project.tracks = {track(TrackKind::video, {clip(portrait.media.id, 0, 60)})};
    return CompositionBuilder::build(project, assets, {QSizeF(1080, 1920), 30, false, false});
}
