#pragma once

// The view family's tools: a still of the timeline, a labelled sheet of many stills, and the export
// of the piece to an MP4. The family lists its tools in this order: frame, contact-sheet, then the
// tools that steer what the editor shows (playhead, selection, window, history), then export.
//
// None changes the project or registers an undo step. Each waits on the main thread while pictures
// are composed or the file is written, and reads the project afresh after the wait; meanwhile other
// calls and the user's edits run. Pictures go back as PNG bytes in the reply; the tools themselves
// write no file but the export's.
//
// Failure: an argument that cannot be read, a size or count out of bounds and an empty piece are
// refused before anything is drawn or written. Sizes and counts are clamped or range-checked as
// numbers before they become integers, so a huge value never overflows.

#include "cli/Tool.h"

#include <optional>

class AppState;

namespace ViewTools {

// `value` rounded half away from zero, then clamped to lower…upper; `fallback` when absent.
int wholeWithin(std::optional<double> value, int fallback, int lower, int upper);
// The "out" parameter of the picture tools: declared for the help, read by the client alone.
JSONValue outParameter();
// The "start" and "end" times as given, read in that order; each absent one is none.
struct GivenSpan
{
    std::optional<double> start;
    std::optional<double> end;
};
Result<GivenSpan> givenSpan(const AppState &state, const ToolArgs &args);
// The piece's length: the longer of the video and the sound.
double pieceLength(const AppState &state);

Tool frameTool(AppState &state);
Tool contactSheetTool(AppState &state);
Tool exportTool(AppState &state);

} // namespace ViewTools
