#pragma once

// The loudest a clip's or a track's level goes: 150 %. Every road that sets a level keeps to it
// (the command line's tools, the inspector's sliders, the reader of a document), and the timeline
// draws a clip's level line and waveform over 0 to it.

#include <QString>

#include <algorithm>
#include <cmath>

inline constexpr float kMaxClipVolume = 1.5f;
inline constexpr float kMaxTrackVolume = 1.5f;

// `volume` within 0 to `loudest`; what is not a number is silence.
inline float heldLevel(float volume, float loudest = kMaxClipVolume)
{
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, loudest);
}

// "0 to 1.5", the words for a level's range in the tools' descriptions and refusals.
inline QString levelRangeWords(float loudest)
{
    return QStringLiteral("0 to ") + QString::number(loudest);
}
