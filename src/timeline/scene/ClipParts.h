#pragma once

// What a clip's record shows inside its box, besides posters and waves: the name label of texts
// and placeholders, the volume badge, the level line, and the rules they rest on (whether a clip
// carries sound, which colour an audio track's clips take). Each bitmap is redrawn only when its
// key changes. Main thread only.

#include "model/project/Project.h"
#include "timeline/scene/SceneRecords.h"

#include <optional>

class AssetStore;

namespace timeline {

// A new record for a clip on a track of `kind`, with its outline and handles shown when selected.
ClipLayers makeClipLayers(TrackKind kind, bool selected);
// The label of a box `width` × `height`, inset 12 from its edges past the trim handles: hidden at
// 24 points or narrower, else at most 240 wide.
void layoutLabelTile(ClipLayers &layers, const QString &label, double width, double height, double scale);
// The volume badge at (5, 4): shown for a clip with sound whose volume is not 100 %, in a box
// wider than 44 points.
void layoutBadge(ClipLayers &layers, const Clip &clip, const Track &track, double width, double scale,
                 const AssetStore *assets);
// The level line across a box: placed by the clip's volume, strong or faint, white at 100 %.
void layoutLevelLine(ClipLayers &layers, const Clip &clip, double width, double height, bool strong);

// How far below a box's top its level line runs: 3 points at 150 % and above, 3 above the bottom
// at 0 % and below, linear between.
double levelLineOffset(float volume, double height);

// Placeholders and texts never; any clip on an audio track; else media whose sound is loaded.
bool clipHasAudio(const Clip &clip, const Track &track, const AssetStore *assets);
// Whether a clip's level line shows at full strength: while the pointer is over the clip.
bool levelLineVisible(const QUuid &clipID, const std::optional<QUuid> &hoveredClip);
// The clip colour of the track at `trackIndex`: the audio palette by the audio tracks above it.
QColor audioColor(qsizetype trackIndex, const Project &project);

inline constexpr double levelLineFaint = 0.4;

} // namespace timeline
