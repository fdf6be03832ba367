#pragma once

#include "model/project/MediaAsset.h"
#include "platform/av/media/Asset.h"

#include <QImage>
#include <QSizeF>
#include <QTransform>

#include <memory>
#include <optional>

// One opened media file of the project: the project's record of it, the probed asset, its first
// video and sound tracks and the geometry and colour facts that composition, previews and commands
// read, so no reader has to open or inspect the file again. A value: copies share the read-only
// `avAsset`; readers open their own decoders on it.
//
// By kind: a video has the file as `avAsset`, its video track and maybe a sound track; an audio
// file has only a sound track, zero sizes and the identity transform; a photo has its rendered
// still movie as `avAsset`, that movie's video track, no sound, the movie's frame size for both
// sizes, the identity transform and the 320-pixel `stillImage`.
struct LoadedAsset
{
    MediaAsset media;
    std::shared_ptr<const av::Asset> avAsset;
    std::optional<av::AssetTrack> videoTrack;
    std::optional<av::AssetTrack> audioTrack;
    // Zero, not Qt's invalid -1 x -1, until a picture gives them.
    QSizeF displaySize {0, 0};
    QSizeF rawNaturalSize {0, 0};
    QTransform preferredTransform;
    std::optional<QImage> stillImage;
    bool isHDR = false;

    // The filler made from the black movie: a fresh id, kind image, 60 s, named "Black". Nothing
    // when the movie has no video track.
    static std::optional<LoadedAsset> filler(std::shared_ptr<const av::Asset> blackMovie);
};
