#pragma once

// The part of the workspace guide that explains the editor itself: fixed Markdown prose, the same
// in every state and every workspace, so an assistant reads one description of how tracks, clips,
// text and captions behave wherever it meets it. The guide file carries it under its heading "## How
// the editor works", and the command line's `guide` answers with it, byte for byte.

#include <QString>

namespace Workspace {

// An opening paragraph and nine "###" sections; no trailing newline.
const QString &howTheEditorWorks();

} // namespace Workspace
