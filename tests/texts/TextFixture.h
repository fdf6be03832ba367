#pragma once

// The texts of the text tests, on top of the editor fixture's state.

#include "fixtures/EditorFixture.h"

// The words in the first text preset's look, at (x, y) of the canvas.
inline TextOverlay textOverlay(const QString &words, double x = 0.5, double y = 0.5)
{
    return TextOverlay {words, CaptionStyle::textPresets().first(), x, y};
}

inline const TextOverlay &overlayOf(const Project &project, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    return *project.tracks.at(at->track).clips.at(at->clip).text;
}
