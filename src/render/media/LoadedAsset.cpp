/*
 * Builds the entry for the black movie, with both sizes taken from its video track's natural size;
 * `blackMovie` must not be null, as it is read at once.
 */
#include "render/media/LoadedAsset.h"

#include <QUrl>

std::optional<LoadedAsset> LoadedAsset::filler(std::shared_ptr<const av::Asset> blackMovie)
{
    const std::optional<av::AssetTrack> video = blackMovie->firstTrack(av::TrackType::video);
    if (!video)
        return std::nullopt;
    const QUrl location = QUrl::fromLocalFile(blackMovie->path());
    LoadedAsset filler;
    filler.media
        = MediaAsset {QUuid::createUuid(), location, location, MediaKind::image, 60, QStringLiteral("Black")};
    // Moved only here, after the track and the path have been read from it.
    filler.avAsset = std::move(blackMovie);
    filler.videoTrack = video;
    filler.displaySize = QSizeF(video->naturalSize);
    filler.rawNaturalSize = QSizeF(video->naturalSize);
    return filler;
}
