#pragma once

// The changed stretch of a track's sound laid again alone (SpanRelay.h), where the track plays on
// one lane and a whole laying would keep it there: each sound of the stretch, and the first one
// after it, starts where the lane is free. The lane of each new clip of the stretch is noted in
// `audioTrackIDs`; the earlier version's clips are the caller's to drop first.
//
// Threads: any; works on the values given.

#include "model/project/Track.h"
#include "render/composition/BuiltComposition.h"
#include "render/composition/SpanRelay.h"
#include "render/media/AssetStore.h"

// False where the whole track's sound must be laid again; the lane may then hold anything.
bool relaySoundStretch(BuiltComposition &built, const Track &before, const Track &after,
                       const SpanRelay::Stretch &stretch, const AssetStore &assets);
