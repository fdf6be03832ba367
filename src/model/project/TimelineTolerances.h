#pragma once

// The time constants the editing rules and the commands share.

// The shortest piece a split, an overwrite, a replacement, an import or the audio clamp leaves.
inline constexpr double kShortestPiece = 0.1;

// The slack, in seconds, of the fit and adjacency tests: floating-point sums of clip times must
// not turn touching clips into overlapping ones.
inline constexpr double kTimeTolerance = 0.0005;

// The moment whose texts, caption bars and placeholder plates show over the frame at `time`: an
// edge up to kTimeTolerance after the time counts as passed. Frames fall on clip edges up to
// floating-point rounding; the preview, stills and exports all decide at this moment, so they
// agree on the frame where a text starts or ends.
inline constexpr double overlayMoment(double time)
{
    return time + kTimeTolerance;
}

// How much of a still image a clip may show: the length of the movie rendered from a photo.
inline constexpr double kImageSourceLength = 60;

// How long a placeholder or a text may last: nothing but this ends their source.
inline constexpr double kLongestGeneratedSource = 3600;

// The longest timeline a composition holds: nothing is placed beyond it, and nothing from outside
// (a template, a tool) may ask for a start past it.
inline constexpr double kMaximumTimelineDuration = 24 * 3600;
