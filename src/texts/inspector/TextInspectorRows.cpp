/*
 * Settles which text the inspector shows, even when the clip is gone or carries none, and answers
 * two small questions for its widgets.
 */
#include "TextInspectorRows.h"

#include <cmath>

TextOverlay inspectedOverlay(const Project &project, const Clip &handedIn)
{
    if (const std::optional<Project::ClipLocation> at = project.locate(handedIn.id)) {
        const Clip &live = project.tracks.at(at->track).clips.at(at->clip);
        if (live.text)
            return *live.text;
    }
    if (handedIn.text)
        return *handedIn.text;
    return TextOverlay {QString(), CaptionStyle::textPresets().first(), 0.5, 0.5};
}

bool isCentred(const TextOverlay &overlay)
{
    // The bound is strict and per axis: 0.5004 counts as centred, 0.5006 does not.
    return std::abs(overlay.x - 0.5) < 0.0005 && std::abs(overlay.y - 0.5) < 0.0005;
}

QString textLockBanner(const QString &trackName)
{
    return trackName + QStringLiteral(" is locked. Unlock it to edit this text.");
}
