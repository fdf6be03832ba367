#pragma once

// Text clips for the text tests, on top of the caption editing fixture's editor state.

#include "subtitles/CaptionEditFixture.h"

inline Clip textClip(double start, double length, const QString &words, double x = 0.5, double y = 0.5)
{
    Clip clip = mediaClip(start, length, Clip::textAssetID);
    clip.text = TextOverlay {words, CaptionStyle::textPresets().first(), x, y};
    return clip;
}

inline const TextOverlay &overlayOf(const Project &project, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    return *project.tracks.at(at->track).clips.at(at->clip).text;
}
