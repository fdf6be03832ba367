#pragma once

// The clip the range sheet edits and the file it slides over, read from the live editor state at
// every use and never kept: an edit elsewhere while the sheet is open (the clip removed, its file
// forgotten, its track locked) shows at the next look. And the sheet's one edit, applyRange().
//
// Failure: a missing clip or asset is an answer, not an error: no piece, or a piece without a file
// (no duration, nothing to slide). applyRange() leaves refusals to slipClip(), which changes
// nothing for a clip on a locked track or a start within 0.0005 s of the current one.
//
// Threads: main thread, like the state.

#include "RangeGeometry.h"
#include "model/project/Clip.h"
#include "model/project/MediaAsset.h"

#include <optional>

class AppState;

struct RangePiece
{
    Clip clip;
    // The project's record of the clip's file; none when the project does not know it.
    std::optional<MediaAsset> asset;
    // The loaded picture's width over its height, 16/9 without a height, 9/16 when the file or
    // its loaded form is missing.
    double aspect = RangeGeometry::missingAspect;

    bool isVideo() const { return asset && asset->kind == MediaKind::video; }
    // The file's duration (0 without a file) and the clip's length.
    RangeGeometry::Span span() const;
};

// The clip that rangeEditClip names, wherever it is in the project; none when nothing is named or
// no track holds it.
std::optional<RangePiece> rangePiece(const AppState &state);

// Whether "Done" has anything to apply: a clip, with its file, whose source start lies 0.0005 s or
// more from `start`.
bool rangeMoved(const std::optional<RangePiece> &piece, double start);

// Slips the clip that rangeEditClip names to `start` as one "Edit Range" step when it moves, then
// closes the sheet: rangeEditClip is empty afterwards in every case.
void applyRange(AppState &state, double start);
