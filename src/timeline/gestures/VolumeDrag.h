#pragma once

// Dragging a clip's level line: the line follows the pointer over the row's travel (its height
// less 6 points), up for louder, the whole travel spanning 0 to kMaxClipVolume (model/project/Levels.h);
// a level within 0.06 of 100 % lands on exactly 100 %. Computed from the level and the pointer's y
// at the press, so a step depends only on where the pointer is now. Pure; any thread.

namespace timeline {

namespace VolumeDrag {

inline constexpr double unitySnap = 0.06;

// The level for a pointer at `y` after a press at `startY` on a line at `original`.
float draggedVolume(float original, double startY, double y, double rowHeight);

} // namespace VolumeDrag

} // namespace timeline
