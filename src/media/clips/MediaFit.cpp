/*
 * Refuses media whose kind clashes with a track's. mediaFitsTrack() tests two pairs, a photo on an
 * audio track and sound on a video track, and lets other pairs through. The arrival only chooses
 * the wording of the refusal, never whether there is one.
 */
#include "media/clips/MediaFit.h"

namespace {

Error photoOnAudio(const MediaAsset &asset, MediaArrival arrival)
{
    switch (arrival) {
    case MediaArrival::added:
        return {asset.displayName + QStringLiteral(" is a photo; put it on a video track.")};
    case MediaArrival::moved:
        return {QStringLiteral("A photo cannot go on an audio track.")};
    case MediaArrival::replacing:
        return {QStringLiteral("A photo cannot replace an audio clip.")};
    }
    // Reached only for a value outside the listed cases. With no default label, compilers can warn
    // when a new arrival is left unhandled.
    return {};
}

Error soundOnVideo(const MediaAsset &asset, MediaArrival arrival)
{
    switch (arrival) {
    case MediaArrival::added:
        return {asset.displayName + QStringLiteral(" is audio; put it on an audio track.")};
    case MediaArrival::moved:
        return {asset.displayName + QStringLiteral(" is audio; it cannot go on a video track.")};
    case MediaArrival::replacing:
        return {asset.displayName + QStringLiteral(" is audio; it cannot replace a video clip.")};
    }
    return {};
}

} // namespace

Result<void> mediaFitsTrack(const MediaAsset &asset, TrackKind kind, MediaArrival arrival)
{
    if (kind == TrackKind::audio && asset.kind == MediaKind::image)
        return photoOnAudio(asset, arrival);
    if (kind == TrackKind::video && asset.kind == MediaKind::audio)
        return soundOnVideo(asset, arrival);
    return {};
}
