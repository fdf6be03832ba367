#pragma once

// The changed stretch of one track's mix written again alone. On a track whose sound plays on one
// lane, with its levels, the solo state and the ducking as they were, each clip's volume changes
// start within the clip, so the changes of the clips two versions share stay where they are: only
// those from the stretch's start (SpanRelay.h) to the first unchanged clip's start are written
// again, after checking that they are the earlier clips' own and nothing else.
//
// Threads: any; works on the values given.

#include "model/project/Track.h"
#include "render/composition/BuiltComposition.h"
#include "render/composition/CompositionBuilder.h"
#include "render/media/AssetStore.h"

// Brings the lane of `now` in `mix` from `was` to `now`, with `built` already laid for `now`;
// false, changing nothing, where the track's whole mix must be written.
bool remixStretch(av::AudioMix &mix, const Track &was, const Track &now, const BuiltComposition &built,
                  const AssetStore &assets, const QList<CompositionBuilder::DuckRange> &duckRanges,
                  bool anySolo);
