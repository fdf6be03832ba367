#pragma once

// The clip family's edits of clips already on the timeline: slip, split, trim, move, remove, set
// and duplicate. Each reads the project of the moment and either refuses with the user's sentence,
// the project unchanged, or hands a whole new project to the editor's commit (or runs the editor's
// own command) as one named undo step, then looks the clip up again in what was committed.
//
// Threads: main thread; none waits, so no other call runs between the read and the commit.

#include "cli/Tool.h"
#include "cli/Toolbox.h"

class AppState;

namespace ClipEdits {

// The clip that "clip" names, on a track that is not locked.
Result<Toolbox::ClipRef> unlockedClip(const AppState &state, const ToolArgs &args);
// The clip and its track in the committed project; "Clip vanished." when it is gone.
Result<Toolbox::ClipRef> committedClip(const AppState &state, const QUuid &clipID);
JSONValue view(const AppState &state, const Toolbox::ClipRef &clip);
// A wanted timeline start: refused past the longest timeline, where a clip would never play.
Result<void> withinTimeline(const QString &name, double time);
// A time in the tools' sentences: 0:04.56, hundredths cut, not rounded.
QString timecode(double seconds);
// The "clip" parameter: "v1:2 or a clip id.".
JSONValue clipParameter();

Tool slipTool(AppState &state);
Tool splitTool(AppState &state);
Tool trimTool(AppState &state);
Tool moveTool(AppState &state);
Tool removeTool(AppState &state);
Tool setTool(AppState &state);
Tool duplicateTool(AppState &state);

} // namespace ClipEdits
