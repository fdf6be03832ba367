#pragma once

// What one clip lays on the composition, as ranges for av::insertTimeRanges(): its picture (its
// media's, or the filler's black in chunks for a slot) and its sound, cut at the timeline's end.
// The whole build and the relay of a changed stretch (SpanRelay.h) lay clips through these alone,
// so the two lay the same pieces.
//
// Threads: any; reads the store given.

#include "model/project/Clip.h"
#include "platform/av/composition/TrackInsertions.h"
#include "render/media/AssetStore.h"

#include <QList>

#include <optional>

namespace ClipPieces {

using Insertions = QList<av::TimeRangeInsertion>;

// A sound lane is free for a clip that starts at most this long before the lane's last end.
inline constexpr double laneTolerance = 0.001;

// The filler movie once it is ready to lay; none before.
const LoadedAsset *usableFiller(const AssetStore &assets);
// The clip's picture within `duration` seconds of timeline, added to `insertions`: nothing for
// missing media, or for a slot while the filler is not ready.
void addPicture(Insertions &insertions, const Clip &clip, double duration, const AssetStore &assets);
// `length` seconds of black from `start`, as chunks of the filler movie.
void addFiller(Insertions &insertions, const LoadedAsset &filler, double start, double length);

// The clip's sound within `duration` seconds of timeline; none when it has none long enough.
struct Sound
{
    const LoadedAsset *asset = nullptr;
    double length = 0;
};
std::optional<Sound> soundOf(const Clip &clip, double duration, const AssetStore &assets);
// The range `sound` lays for `clip`.
av::TimeRangeInsertion soundPiece(const Clip &clip, const Sound &sound);

} // namespace ClipPieces
