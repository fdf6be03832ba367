#pragma once

// The steps of the unattended export that are plain values, apart from the task that drives them
// (AutomaticExport.cpp): the fixed "Auto edit", the export frame rate read from the launch
// environment, and the timeline lines printed with VISTREL_DEBUG.

#include "LaunchEnvironment.h"
#include "model/project/ClipTransform.h"
#include "model/project/Project.h"
#include "render/composition/BuiltComposition.h"

#include <QStringList>

#include <optional>

namespace Launch {

// Half size, a fifth of the canvas to the right and a quarter up: a picture in picture.
inline constexpr ClipTransform pictureInPicture {0.5, 0.2, -0.25, 0, 0, 0, 0};

inline constexpr int defaultExportFrameRate = 30;

// Splits at the smaller of 1.5 s and half the timeline, on the lowest video track first; with two
// or more video tracks, the top track's first clip takes the picture-in-picture framing.
Project autoEdited(Project project);

// VISTREL_AUTOEXPORT_FPS as a whole decimal integer (optional sign, digits only); 30 when missing,
// not such an integer or above what the composition's 32-bit timescale holds.
int exportFrameRate(const LaunchEnvironment &environment);

// One "track" line per track, then "videoTrackIDs" and "instructions" of the preview composition.
QStringList timelineDebugLines(const Project &project, const std::optional<BuiltComposition> &built);

} // namespace Launch
