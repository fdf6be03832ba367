#pragma once

// A clip's level and framing. The window's level slider and framing controls change the selected
// clip on the live routes (media/clips/ClipCommands.h) as "Clip Volume" and "Transform Clip"; the
// timeline's level line commits the level it was dragged to as one "Adjust Volume" step, and the
// command line's clip_set sets both at once as one "Adjust Clip" step. The rules are here once: the clip's
// track must be unlocked, a text keeps its own look (the text commands change it), and framing applies only
// to clips on video tracks. The level is kept within 0...1.5 and the framing within ClipTransform::clamp()'s
// limits. A refusal leaves the project as it was.
//
// Threads: main thread for the command; the rules are plain functions over values.

#include "model/Result.h"
#include "model/project/ClipTransform.h"
#include "model/project/Project.h"

#include <QUuid>

#include <optional>

class AppState;

struct ClipAdjustment
{
    QUuid clipID;
    // Each value given replaces the clip's own.
    std::optional<float> volume;
    std::optional<ClipTransform> transform;
};

// Whether the clip may take the adjustment, in the order the refusals are checked; a clip that is
// not in the project may.
Result<void> mayAdjust(const Project &project, const ClipAdjustment &adjustment);
// The project with the adjustment made; as it is for a clip that is not in it.
Result<Project> adjustedProject(Project project, const ClipAdjustment &adjustment);
// Commits adjustedProject() as one step named `stepName` by the caller ("Adjust Volume" for the
// timeline's level line, "Adjust Clip" for clip_set); an adjustment that changes nothing commits
// nothing.
Result<void> adjustClip(AppState &state, const ClipAdjustment &adjustment, const QString &stepName);
