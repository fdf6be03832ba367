#pragma once

// The one road by which media files enter the timeline, and the open panels that feed it. Every
// file lands as one step of its own, in the order given: placed by its kind after the previous file
// of that kind, or filling the clip the target names after the replacement question. importsInFlight
// counts the accepted files until each has landed or failed.
//
// Each file reads the project as it is once its media is ready, so edits made meanwhile stay. A
// file whose target track has gone is dropped; one whose target track is locked goes to the
// preferred track of its kind; files still waiting when another project is opened are dropped with
// a message. Failures of single files are raised as the window's alert and the others go on.
//
// Threads: main thread; media is probed on the probe pool while the import waits.

#include "editor/commands/DropTarget.h"
#include "editor/ports/LocalFile.h"
#include "model/Result.h"

#include <QCoroTask>
#include <QList>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppState;

// The open panels. The files are imported at the playhead, or into the chosen clip; a cancelled
// panel does nothing.
void importMediaPanel(AppState &state);
void addMusicPanel(AppState &state);
// Refused for a clip on a locked track.
Result<void> replaceClipPanel(AppState &state, const QUuid &clipID);
// Keeps the files whose kind is known, counts them in importsInFlight and imports them one after
// the other in a task of their own; returns at once.
void importFiles(AppState &state, const QList<QUrl> &files,
                 const std::optional<DropTarget> &target = std::nullopt);
// The file the open project should reference: the file itself, or its copy in the project.
QCoro::Task<Result<LocalFile>> localize(AppState &state, QUrl file);
