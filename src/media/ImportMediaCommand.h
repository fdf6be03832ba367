#pragma once

// Bringing one file into the project as media. Every import loads its file the same way: a file
// the importer would refuse by its name or kind is refused before anything is copied, then it
// becomes the file the project should reference (localize(): its copy in a workspace project),
// then the importer loads it under a fresh identifier. A file the importer refuses leaves no copy
// behind: one made for this load is removed again, one that was there before stays. The window's import then
// places the media (ImportCommands.h); importMedia() registers it without placing it, for the command line's
// media_import and for clip_add and clip_replace given a path.
//
// Threads: main thread; the copy and the media's loading run elsewhere while a call waits, and
// the project is read afresh after the waits, so edits made meanwhile stay.

#include "model/Result.h"
#include "model/project/MediaAsset.h"

#include <QCoroTask>
#include <QUrl>

class AppState;

// What a load does with a file the project already holds at the location it would reference.
enum class KnownFile { loadedAgain, reused };

// The media of `file`, nothing committed. With KnownFile::reused, the project's asset at the
// location the file is referenced by is answered without loading it again. Passes on the copy's and
// the importer's sentences. Once the state is gone during the copy it stops, with a refusal that
// nobody is left to read.
QCoro::Task<Result<MediaAsset>> loadMedia(AppState &state, QUrl file, KnownFile known);

// The project's asset for `file`, registering it first as one "Import Media" step without a
// rebuild. A file the project knows (at the same location with "." and ".." removed, as given or
// as localized) is answered with its asset, and nothing is committed. Refuses a missing file; a
// refusal leaves the project as it was. Counts no import in flight.
QCoro::Task<Result<MediaAsset>> importMedia(AppState &state, QUrl file);
