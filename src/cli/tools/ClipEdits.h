#pragma once

// The clip family's tools beyond importing and adding media: placeholders, replacement, and the
// edits of clips already on the timeline (slip, split, trim, move, remove, set and duplicate).
// Each reads its arguments and runs the editor's command that the window's menus and the
// timeline's gestures and the inspector run (placeholders, replacement, slip, split, trim, move,
// remove, set and duplicate), each one named undo step; a refusal carries the command's sentence and leaves
// the project unchanged. Each then looks the clip up again in what was committed.
//
// Threads: main thread. Only a replacement by path waits (for its import); the others run whole,
// so no other call runs between their read and their commit.

#include "cli/Tool.h"
#include "cli/Toolbox.h"
#include "editor/commands/TimelineLimits.h"

class AppState;

namespace ClipEdits {

// The clip that "clip" names, and the same on a track that is not locked: the check for the
// commands that do not refuse a locked track in the command line's words themselves.
Result<Toolbox::ClipRef> namedClip(const AppState &state, const ToolArgs &args);
Result<Toolbox::ClipRef> unlockedClip(const AppState &state, const ToolArgs &args);
// The clip and its track in the committed project; "Clip vanished." when it is gone.
Result<Toolbox::ClipRef> committedClip(const AppState &state, const QUuid &clipID);
JSONValue view(const AppState &state, const Toolbox::ClipRef &clip);
// The media a call names: a path, imported first, wins over an asset reference.
QCoro::Task<Result<MediaAsset>> mediaOf(AppState &state, const ToolArgs &args);
// The answer of an add: the clip just committed (its command selected it), its view after the
// placement note;
// `missing` when the clip is not in the committed project.
Result<ToolResult> placedReply(AppState &state, const QUuid &clipID, double wanted, const QString &missing);
// The "duration" of a placeholder or a text, nothing when absent: 0.1 to 3600 seconds.
Result<std::optional<double>> generatedLength(const ToolArgs &args);
// A time in the tools' sentences: 0:04.56, hundredths cut, not rounded.
QString timecode(double seconds);
// The "clip" parameter: "v1:2 or a clip id.".
JSONValue clipParameter();

Tool placeholderTool(AppState &state);
Tool replaceTool(AppState &state);
Tool slipTool(AppState &state);
Tool splitTool(AppState &state);
Tool trimTool(AppState &state);
Tool moveTool(AppState &state);
Tool removeTool(AppState &state);
Tool setTool(AppState &state);
Tool duplicateTool(AppState &state);

} // namespace ClipEdits
