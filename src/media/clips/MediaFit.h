#pragma once

// Which media may play on which kind of track, the one rule of it on every road that brings a file
// to a track: a photo has no sound, so it never goes on an audio track; a sound file has no
// picture, so it never goes on a video track; a movie may stand in for sound. The refusal names
// the way the file arrives (added, moved there as a clip, or replacing a clip there), since each
// says what to do instead in its own words.
//
// Threads: any; a plain function over values.

#include "model/Result.h"
#include "model/project/MediaAsset.h"
#include "model/project/Track.h"

enum class MediaArrival { added, moved, replacing };

Result<void> mediaFitsTrack(const MediaAsset &asset, TrackKind kind, MediaArrival arrival);
