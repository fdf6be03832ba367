#pragma once

// One export's work, run on a worker thread: the frames of the video composition and the mixed
// sound of the composition over a time range, encoded into a file (see Exporter.h). The frames are
// composed ahead on the compositor's threads and the sound mixed and encoded ahead on a thread of
// its own, so the worker only feeds the video encoder and writes the file. The session's flags are
// the only state shared with the main thread.

#include "platform/av/time/MediaTimeRange.h"
#include "render/export/Exporter.h"

#include <atomic>

struct Exporter::Session
{
    std::atomic<bool> cancelled = false;
    // The fraction written so far, 0 to 1.
    std::atomic<double> fraction = 0;
};

namespace exporting {

// The stretch to export: the range given (negative bounds raised to 0) within the composition, or
// the whole composition. An error when nothing of the composition lies in it.
Result<av::MediaTimeRange> exportRange(const BuiltComposition &composition,
                                       std::optional<Exporter::Range> range);

// Writes `range` of the composition into `path` (a file the caller owns and renames).
Result<void> write(const BuiltComposition &composition, const QString &path, const av::MediaTimeRange &range,
                   bool audioOnly, Exporter::Session &session);

} // namespace exporting
